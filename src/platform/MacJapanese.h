#pragma once

#include <QByteArray>
#include <QString>

// The MacJapanese encoding (Apple's Shift-JIS family) in which every file of the
// system stores its text. Complete and exact: every byte sequence that decodes
// encodes back to the same bytes.
namespace MacJapanese {

// Bytes of s. Characters that MacJapanese cannot hold are left out and *ok is
// set to false (true otherwise); callers refuse such text where it is typed.
QByteArray encode(const QString &s, bool *ok = nullptr);

// Text of bytes. A byte sequence that is not valid MacJapanese (a lead byte cut
// off at the end, an undefined code) decodes to U+FFFD for each bad byte; never fails.
QString decode(const QByteArray &bytes);
// The same for the size bytes at data, which the caller keeps owning; no copy
// of them is made. A size of 0 or less gives an empty text.
QString decode(const char *data, qsizetype size);

// True when every character of s has a MacJapanese code.
bool canEncode(const QString &s);

// Number of MacJapanese bytes of s (characters without a code count 0).
int byteLength(const QString &s);

// The bytes [from, from + count) of s's MacJapanese form, decoded again. A cut
// through a double-byte character decodes to U+FFFD for the stray byte.
QString byteMid(const QString &s, int from, int count = -1);

// The longest leading part of s whose MacJapanese form is at most maxBytes
// bytes, never splitting a character.
QString leftBytes(const QString &s, int maxBytes);

// s as this program draws it on screen and paper: without Apple's
// transcoding hints and variant tags (U+F860–U+F87F). Some codes decode to
// a hint and the characters it joins (0x85AB is U+F862 "XIII", the Roman
// numeral a Mac draws as one glyph); no font here has a glyph for the hint,
// which would show as an empty box, and the characters read alone.
QString shownText(const QString &s);

} // namespace MacJapanese
