#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

// The drawing surface that every control and the print engine paint on.
// Coordinates are whole pixels (points on the printer). One colour, the fore
// colour, serves for lines, outlines, fills and text, as on the platform the
// system was designed for. Fonts are named by their platform names
// ("アニト-Ｌ等幅", "Osaka", ...) and sized in pixels.
class Surface
{
public:
    virtual ~Surface() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void setColor(const QColor &color) = 0;
    virtual void setFont(const QString &platformName, double pixelSize) = 0;
    virtual void setBold(bool bold) = 0;

    // A one-pixel line from (x1, y1) to (x2, y2), both ends included.
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // The outline of the w × h rectangle at (x, y): columns x..x+w-1, rows y..y+h-1.
    virtual void drawRect(int x, int y, int w, int h) = 0;
    virtual void fillRect(int x, int y, int w, int h) = 0;
    // Text with its left end at x and its baseline at y.
    virtual void drawText(const QString &text, int x, int baseline) = 0;
    // Copies source of image, unscaled, with its top left corner at (x, y).
    virtual void drawImage(int x, int y, const QImage &image, const QRect &source) = 0;

    // Metrics of the current font, in pixels.
    virtual double textWidth(const QString &text) const = 0;
    virtual double textHeight() const = 0;
    virtual double textAscent() const = 0;
};
