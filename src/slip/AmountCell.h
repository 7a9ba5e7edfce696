#pragma once

#include <QString>

// The amount columns' text: what typing an amount leaves in a cell. A cell
// shows an amount with thousands separators, right-justified in 13
// MacJapanese bytes.
namespace AmountCell {

// Typed text is read by Amount::parseTyped (full-width digits and signs count
// as half-width ones).
//
// The cell text for typed text when the cell is left by a click or an arrow:
// text that is no amount gives the formatted 0.
QString onLeave(const QString &typed);
// The cell text for typed text confirmed by Return or Enter, or at the check
// before a save: 0 and text that is no amount give the empty text.
QString onReturn(const QString &typed);
// True when typed may stand in an amount cell's edit field: an amount, or
// the start of one, that fits the cell whole once formatted. Letters, a
// decimal point and an amount too long for the cell are refused.
bool fits(const QString &typed);

} // namespace AmountCell
