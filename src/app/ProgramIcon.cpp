#include "app/ProgramIcon.h"

#include <QImageReader>
#include <QPixmap>

namespace ProgramIcon {

QString drawnFile(int size) { return QStringLiteral(":/icons/ledgerpine-%1.png").arg(size); }

QIcon make(const QString &scalableFile)
{
    // An icon of pixmaps, not the SVG icon engine's: that engine keeps one
    // added pixmap only and draws every other size from the SVG, which
    // blurs the small sizes that the PNGs keep crisp.
    QIcon icon;
    for (const int size : kDrawnSizes)
        icon.addFile(drawnFile(size), QSize(size, size));
    for (const int size : kScaledSizes) {
        QImageReader reader(scalableFile);
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace ProgramIcon
