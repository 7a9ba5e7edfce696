#pragma once

#include "platform/Surface.h"

#include <QFont>

class QPainter;

// A Surface over an open QPainter (a widget, an image, a printer or a PDF).
// The painter is the caller's; it must stay open while this is used.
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
    QPainter *m_painter;
    int m_width;
    int m_height;
    QColor m_color;
    QString m_fontName;
    double m_fontSize = 12;
    bool m_bold = false;
    QFont m_font;
};
