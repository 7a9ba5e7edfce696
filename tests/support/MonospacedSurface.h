#pragma once

#include "platform/MacJapanese.h"
#include "platform/RecordingSurface.h"

// A recording surface with the metrics of a monospaced Japanese font such as
// the one the table prints in, so that the test needs no font database: a
// character of two MacJapanese bytes is as wide as the size, one of a single
// byte half as wide, and the line height is 1.25 times the size.
class MonospacedSurface : public RecordingSurface
{
public:
    using RecordingSurface::RecordingSurface;

    void setFont(const QString &platformName, double pixelSize) override
    {
        m_size = pixelSize;
        RecordingSurface::setFont(platformName, pixelSize);
    }
    double textWidth(const QString &text) const override
    {
        return MacJapanese::byteLength(text) * m_size / 2;
    }
    double textHeight() const override { return m_size * 1.25; }

private:
    double m_size = 12;
};
