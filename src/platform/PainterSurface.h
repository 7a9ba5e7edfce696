#pragma once

#include "platform/Surface.h"

#include <QFont>
#include <QTransform>

class QPainter;

// A Surface over an open QPainter (a widget, an image, a printer or a PDF).
// The painter is the caller's; it must stay open while this is used, and its
// transformation must not change meanwhile.
//
// On a screen or image whose pixels are not whole multiples of the surface's
// (a device pixel ratio of 1.5), each surface pixel covers one or two device
// pixels. There lines, outlines and fills are laid on whole device pixels
// alike: a line takes the first device pixel of its surface pixel, a fill the
// device pixels of its surface pixels, so that a fill beside a line never
// covers it. Elsewhere (ratios 1 and 2, printers, PDFs) the painter draws
// them as they are.
class PainterSurface : public Surface
{
public:
    PainterSurface(QPainter *painter, int width, int height);

    int width() const override;
    int height() const override;
    void setColor(const QColor &color) override;
    void setFont(const QString &platformName, double pixelSize) override;
    void setBold(bool bold) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    void drawRect(int x, int y, int w, int h) override;
    void fillRect(int x, int y, int w, int h) override;
    void drawText(const QString &text, int x, int baseline) override;
    void drawImage(int x, int y, const QImage &image, const QRect &source) override;
    double textWidth(const QString &text) const override;
    double textHeight() const override;
    double textAscent() const override;

private:
    // The first device pixel of the surface pixel that starts at v (x or y).
    int deviceX(int x) const;
    int deviceY(int y) const;
    // Fills device pixels (x1..x2−1, y1..y2−1) with the colour.
    void fillDevicePixels(int x1, int y1, int x2, int y2);

    QPainter *m_painter;
    // Surface to device coordinates and back, while m_onDevicePixels.
    bool m_onDevicePixels = false;
    QTransform m_toDevice;
    QTransform m_fromDevice;
    int m_width;
    int m_height;
    QColor m_color;
    QString m_fontName;
    double m_fontSize = 12;
    bool m_bold = false;
    QFont m_font;
};
