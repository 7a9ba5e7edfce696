/*
 * Maps a platform font name onto an installed family by exact string comparison, then builds a
 * QFont at a whole pixel size with the requested boldness.
 */
#include "platform/PlatformFonts.h"

namespace PlatformFonts {

QString family(const QString &platformName)
{
    if (platformName == QStringLiteral("アニト-Ｌ等幅"))
        return QStringLiteral("IPAGothic");
    if (platformName == QStringLiteral("Osaka"))
        return QStringLiteral("IPAPGothic");
    if (platformName == QStringLiteral("ヒラギノ明朝 Pro W3"))
        return QStringLiteral("IPAMincho");
    if (platformName == QStringLiteral("Helvetica") || platformName == QStringLiteral("Verdana"))
        return QStringLiteral("DejaVu Sans");
    // Unmatched names, the empty one included, pass through unchanged as the family.
    return platformName;
}

QFont font(const QString &platformName, double pixelSize, bool bold)
{
    // The size set below is clamped to 1, so 0.4 rounds to 0 and becomes 1.
    QFont f(family(platformName));
    // Fractional sizes (21.6 for the calendar's weekday names) round to whole pixels.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

} // namespace PlatformFonts
