#include "platform/PainterSurface.h"

#include "platform/MacJapanese.h"
#include "platform/PlatformFonts.h"

#include <QFontMetricsF>
#include <QPainter>

PainterSurface::PainterSurface(QPainter *painter, int width, int height)
    : m_painter(painter), m_width(width), m_height(height), m_color(Qt::black)
{
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_font = PlatformFonts::font(QStringLiteral("アニト-Ｌ等幅"), m_fontSize);
    m_painter->setFont(m_font);
    m_painter->setPen(QPen(m_color, 0));
}

int PainterSurface::width() const { return m_width; }
int PainterSurface::height() const { return m_height; }

void PainterSurface::setColor(const QColor &color)
{
    m_color = color;
    m_painter->setPen(QPen(m_color, 0));
}

void PainterSurface::setFont(const QString &platformName, double pixelSize)
{
    m_fontName = platformName;
    m_fontSize = pixelSize;
    m_font = PlatformFonts::font(platformName, pixelSize, m_bold);
    m_painter->setFont(m_font);
}

void PainterSurface::setBold(bool bold)
{
    m_bold = bold;
    m_font.setBold(bold);
    m_painter->setFont(m_font);
}

void PainterSurface::drawLine(int x1, int y1, int x2, int y2)
{
    m_painter->drawLine(x1, y1, x2, y2);
}

void PainterSurface::drawRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    // A cosmetic pen outlines x..x+w; the surface's outline covers x..x+w-1.
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(x, y, w - 1, h - 1);
}

void PainterSurface::fillRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    m_painter->fillRect(x, y, w, h, m_color);
}

void PainterSurface::drawText(const QString &text, int x, int baseline)
{
    m_painter->drawText(QPointF(x, baseline), MacJapanese::shownText(text));
}

void PainterSurface::drawImage(int x, int y, const QImage &image, const QRect &source)
{
    m_painter->drawImage(QPoint(x, y), image, source);
}

double PainterSurface::textWidth(const QString &text) const
{
    return QFontMetricsF(m_font, m_painter->device()).horizontalAdvance(MacJapanese::shownText(text));
}

double PainterSurface::textHeight() const
{
    return QFontMetricsF(m_font, m_painter->device()).height();
}

double PainterSurface::textAscent() const
{
    return QFontMetricsF(m_font, m_painter->device()).ascent();
}
