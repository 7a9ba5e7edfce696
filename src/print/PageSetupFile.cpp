/*
 * Writes and reads the page setup as UTF-8 key-value lines behind a fixed first line. parse
 * accepts the keys in any order, lets a later line of the same key win, and ignores blank lines
 * and unknown keys. It rejects the whole text on any bad value or missing required key. load falls
 * back to the defaults on any failure, and save goes through FileOps::AtomicWriter.
 */
#include "print/PageSetupFile.h"

#include "platform/DataPath.h"
#include "platform/FileOps.h"

#include <QFile>
#include <QList>
#include <QPageSize>

namespace {
// parse trims the first line before comparing it with this, so trailing spaces or a carriage
// return still match.
const QByteArray kFirstLine("ledgerpine-page-setup 1");
// A file larger than this is not a page setup of this program.
constexpr qint64 kLargestFile = 4096;

// The standard page size whose key ("A4", "Letter"...) is key; nothing for another text.
std::optional<QPageSize> pageSizeOf(const QString &key)
{
    // A linear scan over every id up to LastPageSize; the key comparison is exact and
    // case-sensitive, so "a4" finds nothing.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto sizeId = QPageSize::PageSizeId(id);
        if (QPageSize::key(sizeId) == key)
            return QPageSize(sizeId);
    }
    return std::nullopt;
}

QByteArray orientationName(QPageLayout::Orientation orientation)
{
    return orientation == QPageLayout::Landscape ? QByteArray("landscape") : QByteArray("portrait");
}
} // namespace

// A4 portrait with 10 mm on every side, used by PageSetup's member initialiser and whenever load
// finds no readable file.
QPageLayout PageSetup::defaultLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

namespace PageSetupFile {

QString fileName() { return QStringLiteral("プリンター設定"); }

QByteArray format(const PageSetup &setup)
{
    // Margins are written in millimetres whatever unit the layout holds, the unit parse reads them
    // back in.
    const QMarginsF m = setup.layout.margins(QPageLayout::Millimeter);
    QByteArray text = kFirstLine + '\n';
    text += "paper " + setup.layout.pageSize().key().toUtf8() + '\n';
    text += "orientation " + orientationName(setup.layout.orientation()) + '\n';
    // QByteArray::number writes doubles with six significant digits by default, so 12.3456789 mm
    // is saved as 12.3457.
    text += "margins-mm " + QByteArray::number(m.left()) + ' ' + QByteArray::number(m.top()) + ' '
        + QByteArray::number(m.right()) + ' ' + QByteArray::number(m.bottom()) + '\n';
    // An empty printer name still writes "printer " with a trailing space, which parse trims back
    // to empty.
    text += "printer " + setup.printerName.toUtf8() + '\n';
    return text;
}

std::optional<PageSetup> parse(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    // Empty text has no first line to match, so an empty file is rejected here.
    if (lines.value(0).trimmed() != kFirstLine)
        return std::nullopt;
    std::optional<QPageSize> size;
    std::optional<QPageLayout::Orientation> orientation;
    std::optional<QMarginsF> margins;
    QString printer;
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype space = line.indexOf(' ');
        // A line with no space is taken whole as the key with an empty value, so a bare
        // "orientation" line is rejected.
        const QByteArray key = space < 0 ? line.trimmed() : line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1).trimmed();
        if (key == "paper") {
            // A paper key with no matching standard size rejects the whole file rather than
            // falling back to A4.
            size = pageSizeOf(QString::fromUtf8(value));
            if (!size)
                return std::nullopt;
        } else if (key == "orientation") {
            if (value != "portrait" && value != "landscape")
                return std::nullopt;
            orientation = value == "landscape" ? QPageLayout::Landscape : QPageLayout::Portrait;
        } else if (key == "margins-mm") {
            // The value is split on single spaces, so "10  10 10 10" gives five fields and is
            // rejected.
            const QList<QByteArray> numbers = value.split(' ');
            if (numbers.size() != 4)
                return std::nullopt;
            double mm[4];
            for (int i = 0; i < 4; ++i) {
                bool ok = false;
                mm[i] = numbers.at(i).toDouble(&ok);
                // Each margin must lie within 0 to 100 mm inclusive; "10 10 10 -1" is rejected.
                if (!ok || mm[i] < 0 || mm[i] > 100)
                    return std::nullopt;
            }
            margins = QMarginsF(mm[0], mm[1], mm[2], mm[3]);
        } else if (key == "printer") {
            // The printer line is optional; without it the name stays empty.
            printer = QString::fromUtf8(value);
        }
    }
    // Paper, orientation and margins are all required; printer is the only optional key.
    if (!size || !orientation || !margins)
        return std::nullopt;
    PageSetup setup;
    setup.layout = QPageLayout(*size, *orientation, *margins, QPageLayout::Millimeter);
    setup.printerName = printer;
    return setup;
}

LoadResult load(const QString &dataFolder)
{
    LoadResult result;
    QFile file(DataPath::resolve(dataFolder, fileName()));
    // A file that cannot be opened or is over 4096 bytes is not read; the result keeps the default
    // setup with fromFile false.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestFile)
        return result;
    // A foreign or damaged file is left untouched on disk; only save replaces it.
    if (const std::optional<PageSetup> setup = parse(file.readAll())) {
        result.setup = *setup;
        result.fromFile = true;
    }
    return result;
}

QString save(const QString &dataFolder, const PageSetup &setup)
{
    FileOps::AtomicWriter writer(DataPath::resolve(dataFolder, fileName()));
    // Both open and commit failures return the writer's own error text.
    if (!writer.open())
        return writer.error();
    writer.device()->write(format(setup));
    if (!writer.commit())
        return writer.error();
    return QString();
}

} // namespace PageSetupFile
