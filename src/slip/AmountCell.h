#pragma once

#include <QString>

// The amount columns' text: what typing an amount leaves in a cell. A cell
// shows an amount with thousands separators, right-justified in 13
// MacJapanese bytes.
namespace AmountCell {

// The cell text for typed text when the cell is left by a click or an arrow:
// text that is no amount gives the formatted 0.
QString onLeave(const QString &typed);
// The cell text for typed text confirmed by Return or Enter, or at the check
// before a save: 0 and text that is no amount give the empty text.
QString onReturn(const QString &typed);
// True when the amount that typed reads as fits the cell whole once
// formatted; a longer one would lose its leading digits.
bool fits(const QString &typed);

} // namespace AmountCell
