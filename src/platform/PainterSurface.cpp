#include "platform/PainterSurface.h"

#include "platform/MacJapanese.h"
#include "platform/PlatformFonts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

bool isWhole(double v) { return std::abs(v - std::round(v)) < 1e-9; }

// A screen or an image: devices of pixels, where a line that falls between
// two pixels is drawn on one of them and may vanish under a fill. Printers,
// PDFs and pictures keep what is drawn as shapes.
bool hasPixels(const QPaintDevice *device)
{
    const int type = device ? device->devType() : 0;
    return type == QInternal::Widget || type == QInternal::Image || type == QInternal::Pixmap;
}

// The device pixel whose left (upper) edge is nearest v, as the painter rounds
// the edges of a fill.
int nearestEdge(double v) { return int(std::floor(v + 0.5)); }

} // namespace

PainterSurface::PainterSurface(QPainter *painter, int width, int height)
    : m_painter(painter), m_width(width), m_height(height), m_color(Qt::black)
{
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_font = PlatformFonts::font(QStringLiteral("アニト-Ｌ等幅"), m_fontSize);
    m_painter->setFont(m_font);
    m_painter->setPen(QPen(m_color, 0));
    // At a whole ratio every surface pixel starts on a device pixel and a
    // cosmetic pen lands there; at 1.5 a column line between two device
    // pixels was drawn on the one the next cell's fill then covered.
    const QTransform toDevice = m_painter->deviceTransform();
    m_onDevicePixels = hasPixels(m_painter->device()) && toDevice.type() <= QTransform::TxScale
                       && !(isWhole(toDevice.m11()) && isWhole(toDevice.m22()) && isWhole(toDevice.dx())
                            && isWhole(toDevice.dy()));
    if (m_onDevicePixels) {
        m_toDevice = toDevice;
        m_fromDevice = toDevice.inverted();
    }
}

int PainterSurface::deviceX(int x) const { return nearestEdge(m_toDevice.m11() * x + m_toDevice.dx()); }

int PainterSurface::deviceY(int y) const { return nearestEdge(m_toDevice.m22() * y + m_toDevice.dy()); }

void PainterSurface::fillDevicePixels(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    // The edges map back onto whole device pixels, where the painter's
    // rounding cannot move them.
    m_painter->fillRect(m_fromDevice.mapRect(QRectF(QPointF(x1, y1), QPointF(x2, y2))), m_color);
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
    if (!m_onDevicePixels || (x1 != x2 && y1 != y2)) {
        m_painter->drawLine(x1, y1, x2, y2);
        return;
    }
    // One device pixel across, running over the whole surface pixels of both
    // ends, so that lines meet at their corners.
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (x1 == x2) {
        const int x = deviceX(x1);
        fillDevicePixels(x, deviceY(top), x + 1, std::max(deviceY(bottom + 1), deviceY(top) + 1));
    } else {
        const int y = deviceY(y1);
        fillDevicePixels(deviceX(left), y, std::max(deviceX(right + 1), deviceX(left) + 1), y + 1);
    }
}

void PainterSurface::drawRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    if (m_onDevicePixels) {
        drawLine(x, y, x + w - 1, y);
        drawLine(x, y + h - 1, x + w - 1, y + h - 1);
        drawLine(x, y, x, y + h - 1);
        drawLine(x + w - 1, y, x + w - 1, y + h - 1);
        return;
    }
    // A cosmetic pen outlines x..x+w; the surface's outline covers x..x+w-1.
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(x, y, w - 1, h - 1);
}

void PainterSurface::fillRect(int x, int y, int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    if (m_onDevicePixels)
        fillDevicePixels(deviceX(x), deviceY(y), deviceX(x + w), deviceY(y + h));
    else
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
