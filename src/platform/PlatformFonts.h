#pragma once

#include <QFont>
#include <QString>

// The fonts named by the names the Mac program used, mapped onto the fonts
// installed here: "アニト-Ｌ等幅" → IPAGothic (monospaced: a full-width
// character is exactly two half-width ones), "Osaka" → IPAPGothic,
// "ヒラギノ明朝 Pro W3" → IPAMincho, "Helvetica" and "Verdana" → DejaVu Sans.
// Any other name is used as it is.
namespace PlatformFonts {

QString family(const QString &platformName);

// The font at a pixel size (sizes in this program are pixels on screen).
QFont font(const QString &platformName, double pixelSize, bool bold = false);

} // namespace PlatformFonts
