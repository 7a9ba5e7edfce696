// Renders the program's SVG icon at the larger sizes that menus and software
// centres take as pixels (the small ones are drawn by hand: draw-icons).
//   render-icon <svg> <dir> <size>...   writes <dir>/ledgerpine-<size>.png
// It reads the SVG through Qt's SVG image plugin, the same that draws the
// icon inside the program.

#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: render-icon <svg> <dir> <size>...\n");
        return 2;
    }
    const QString svg = args.at(1);
    const QDir dir(args.at(2));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "render-icon: cannot make %s\n", qPrintable(dir.path()));
        return 1;
    }
    for (const QString &sizeText : args.mid(3)) {
        bool isNumber = false;
        const int size = sizeText.toInt(&isNumber);
        if (!isNumber || size <= 0) {
            std::fprintf(stderr, "render-icon: %s is not a size in pixels\n", qPrintable(sizeText));
            return 2;
        }
        QImageReader reader(svg, "svg");
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read();
        if (image.isNull()) {
            std::fprintf(stderr, "render-icon: cannot read %s: %s (is Qt's SVG plugin installed?)\n", qPrintable(svg),
                         qPrintable(reader.errorString()));
            return 1;
        }
        const QString out = dir.filePath(QStringLiteral("ledgerpine-%1.png").arg(size));
        if (!image.convertToFormat(QImage::Format_ARGB32).save(out, "png")) {
            std::fprintf(stderr, "render-icon: cannot write %s\n", qPrintable(out));
            return 1;
        }
    }
    return 0;
}
