#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

// What a field's MacJapanese bytes must hold for their folded text
// (SearchFold) to contain a given folded text: one of the codes whose folded
// text gives its rarest character, the one that the fewest codes give
// (SearchFold::codesFor). Looking for those codes among the bytes costs a few
// instructions where folding the field costs hundreds, and rules out most
// fields that cannot match: a text search folds only the fields that hold one.
// (Looking for the codes of every character costs more than the folds it
// spares: the fold of a field that holds the rarest one is cheap beside it.)
class TextCodes
{
public:
    // Bytes looked at together, as one window that takes in the fields.
    static constexpr qsizetype WindowBytes = 48;

    // folded: the text in the form SearchFold::text gives.
    explicit TextCodes(const QString &folded);

    // False when there are no codes to look for: the text is empty or holds
    // only replacement characters, which any bytes that are not valid
    // MacJapanese give.
    bool any() const { return m_any; }

    // Where the WindowBytes bytes at window hold the first byte of a code:
    // bit i for window[i]. For mayHold, computed once for all the fields of
    // a window.
    quint64 startsIn(const char *window) const;

    // False when the field of width bytes at window[offset] (inside the
    // window: offset + width <= WindowBytes) holds none of the codes, so that its folded text cannot
    // contain the text; starts is startsIn(window). A code found across a
    // character boundary counts: true only means the field must be folded
    // to tell. Only when any().
    bool mayHold(const char *window, qsizetype offset, qsizetype width, quint64 starts) const;

private:
    bool m_any = false;
    QByteArray m_firstBytes;                 // each once
    std::array<bool, 0x100> m_startsWith{};  // by first byte, where bytes are looked at one by one
    std::array<bool, 0x100> m_singleByte{};  // the codes of one byte
    std::vector<quint16> m_doubleByte;       // first byte << 8 | second, in order
};
