// Draws the program's small icons by hand, one drawing per size, so that each
// stays crisp where a scaled-down desktop/ledgerpine.svg would blur: every
// edge, rule and branch sits on whole pixels.
//   draw-icons <dir>           writes <dir>/ledgerpine-16.png, -24, -32 and -48
//   draw-icons --check <dir>   fails unless the PNGs in <dir> hold exactly
//                              what this program draws (a test runs this)
// The drawings follow the SVG: a slip ruled in green with a light green band
// at its top, a column rule, a few strokes of writing, and a pine at its
// lower right corner.

#include <QColor>
#include <QDir>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRect>
#include <QString>

#include <cstdio>

namespace {

const QColor kEdge(0x2f, 0x6b, 0x3a);
const QColor kBand(0xc4, 0xf5, 0xc4);
const QColor kPaper(0xfb, 0xfd, 0xf7);
const QColor kWriting(0x1f, 0x4d, 0x2a);
const QColor kUpperBranches(0x2e, 0x7d, 0x32);
const QColor kLowerBranches(0x1b, 0x5e, 0x20);
const QColor kTrunk(0x6d, 0x4c, 0x41);

// One tier of the pine: rows from top on, each a run of whole pixels centred
// on the tree's axis, its half width growing evenly from first to last.
struct Tier
{
    int top;
    int rows;
    int firstHalf;
    int lastHalf;
};

// Everything in whole pixels from the image's top left corner.
struct Drawing
{
    int size;
    QRect paper;        // the slip, its edge included
    int edge;           // thickness of the slip's edge
    int bandRule;       // top row of the rule under the band
    int bandRuleRows;   // its thickness
    int columnRule;     // column of the rule between the two halves
    QList<int> rowRules;
    QList<QRect> writing;
    int axis;           // the pine's axis lies between columns axis − 1 and axis
    Tier upper;
    Tier lower;
    QRect trunk;
};

const QList<Drawing> &drawings()
{
    static const QList<Drawing> all = {
        {16, QRect(1, 1, 12, 14), 1, 4, 1, 7, {7, 10}, {QRect(3, 5, 3, 1), QRect(3, 11, 3, 1)},
         13, {7, 3, 1, 3}, {10, 3, 2, 3}, QRect(12, 13, 2, 3)},
        {24, QRect(2, 2, 18, 20), 1, 6, 1, 11, {10, 14, 18},
         {QRect(5, 8, 5, 1), QRect(13, 12, 4, 1), QRect(5, 16, 4, 1)},
         20, {11, 6, 1, 4}, {15, 6, 2, 4}, QRect(19, 21, 2, 2)},
        {32, QRect(3, 2, 24, 28), 1, 7, 1, 15, {11, 15, 19, 23},
         {QRect(7, 9, 6, 1), QRect(17, 13, 6, 1), QRect(9, 17, 4, 1), QRect(18, 21, 4, 1)},
         26, {15, 8, 1, 5}, {19, 9, 1, 6}, QRect(25, 28, 2, 3)},
        {48, QRect(5, 3, 35, 42), 2, 10, 2, 22, {17, 23, 29, 35},
         {QRect(10, 14, 10, 2), QRect(25, 20, 10, 2), QRect(13, 26, 7, 2), QRect(28, 32, 7, 2)},
         39, {22, 13, 1, 8}, {28, 14, 1, 8}, QRect(37, 42, 4, 4)},
    };
    return all;
}

void drawTier(QPainter &painter, int axis, const Tier &tier, const QColor &colour)
{
    for (int i = 0; i < tier.rows; ++i) {
        const int half =
            tier.rows > 1 ? tier.firstHalf + (tier.lastHalf - tier.firstHalf) * i / (tier.rows - 1) : tier.firstHalf;
        painter.fillRect(axis - half, tier.top + i, 2 * half, 1, colour);
    }
}

QImage draw(const Drawing &d)
{
    QImage image(d.size, d.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QRect inner = d.paper.adjusted(d.edge, d.edge, -d.edge, -d.edge);
    painter.fillRect(d.paper, kEdge);
    painter.fillRect(inner, kPaper);
    painter.fillRect(QRect(inner.left(), inner.top(), inner.width(), d.bandRule - inner.top()), kBand);
    painter.fillRect(QRect(inner.left(), d.bandRule, inner.width(), d.bandRuleRows), kEdge);
    const int belowBand = d.bandRule + d.bandRuleRows;
    painter.fillRect(QRect(d.columnRule, belowBand, 1, inner.bottom() + 1 - belowBand), kEdge);
    for (const int y : d.rowRules)
        painter.fillRect(QRect(inner.left(), y, inner.width(), 1), kEdge);
    for (const QRect &stroke : d.writing)
        painter.fillRect(stroke, kWriting);
    // The slip's corners are rounded by one pixel, as the SVG's are.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QPoint corner : {d.paper.topLeft(), d.paper.topRight(), d.paper.bottomLeft(), d.paper.bottomRight()})
        painter.fillRect(QRect(corner, QSize(1, 1)), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

    drawTier(painter, d.axis, d.upper, kUpperBranches);
    drawTier(painter, d.axis, d.lower, kLowerBranches);
    painter.fillRect(d.trunk, kTrunk);
    painter.end();
    return image;
}

QString fileIn(const QString &dir, int size) { return QStringLiteral("%1/ledgerpine-%2.png").arg(dir).arg(size); }

int fail(const QString &message)
{
    std::fprintf(stderr, "draw-icons: %s\n", message.toUtf8().constData());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    const bool check = argc == 3 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--check");
    if (argc != 2 && !check)
        return fail(QStringLiteral("usage: draw-icons <dir> | draw-icons --check <dir>"));
    const QString dir = QString::fromLocal8Bit(argv[argc - 1]);

    int faults = 0;
    for (const Drawing &d : drawings()) {
        const QImage drawn = draw(d);
        const QString file = fileIn(dir, d.size);
        if (check) {
            const QImage kept(file);
            if (kept.isNull())
                faults += fail(QStringLiteral("%1 is missing or unreadable").arg(file));
            else if (kept.convertToFormat(QImage::Format_ARGB32) != drawn)
                faults += fail(QStringLiteral("%1 differs from its drawing: run draw-icons %2").arg(file, dir));
        } else if (!QDir().mkpath(dir) || !drawn.save(file, "PNG")) {
            faults += fail(QStringLiteral("cannot write %1").arg(file));
        }
    }
    return faults == 0 ? 0 : 1;
}
