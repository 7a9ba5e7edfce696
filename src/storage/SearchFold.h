#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVarLengthArray>

// The form in which searches compare text: NFKC (full-width ASCII and
// half-width katakana to their usual forms), case-folded, blanks removed, so
// that "ＡＢＣ１" and "abc1" fold alike, and so do "売上" and "売　上".
//
// A search looks at the same few fields of a great many records; folding
// their MacJapanese bytes straight through a table of every code spares
// decoding them into strings and normalising those one by one.
namespace SearchFold {

// text in the folded form.
QString text(const QString &text);

// Folded UTF-16 units; a field of a record fits without the heap.
using Units = QVarLengthArray<char16_t, 160>;

// The folded form of MacJapanese bytes, exactly text(MacJapanese::decode(bytes)),
// into out (whatever it held is replaced), through a table of every code built
// once per process. False, with out left in no particular state, for bytes
// the table does not fold on its own (a byte sequence that is not valid
// MacJapanese, a code whose folded form could merge with its neighbours'
// in ways the table does not follow): the caller decodes and folds those with
// text(). Blanks at either end of a field need no trimming first.
bool bytes(QByteArrayView bytes, Units &out);

// Every MacJapanese code (one or two bytes) that bytes must hold somewhere
// for text(MacJapanese::decode(bytes)) to contain c: the codes whose folded
// text contains c and, when c is a character with a mark, the codes whose
// folded text holds a mark. Empty when c is the replacement character, which any
// byte sequence that is not valid MacJapanese gives.
QList<QByteArray> codesFor(char16_t c);

} // namespace SearchFold
