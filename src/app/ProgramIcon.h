#pragma once

#include <QIcon>
#include <QList>
#include <QString>

// The program's icon, built into the binary: the PNGs drawn by hand at 16,
// 24, 32 and 48 pixels (desktop/ledgerpine-N.png, from tools/draw-icons),
// and larger sizes drawn from desktop/ledgerpine.svg.
namespace ProgramIcon {

// The sizes drawn by hand, in pixels.
inline const QList<int> kDrawnSizes = {16, 24, 32, 48};
// The sizes drawn from the SVG, in pixels.
inline const QList<int> kScaledSizes = {64, 128};

// The resource paths of the hand-drawn PNG of size pixels and of the SVG.
QString drawnFile(int size);
inline const QString kScalableFile = QStringLiteral(":/icons/ledgerpine.svg");

// An icon holding each hand-drawn PNG as it is, and the SVG in kScaledSizes
// when the SVG can be read (Qt's SVG image plug-in, Debian's libqt6svg6);
// without the plug-in it holds the PNGs alone. scalableFile is the SVG to
// read.
QIcon make(const QString &scalableFile = kScalableFile);

} // namespace ProgramIcon
