#pragma once

#include <QByteArrayView>

#include <memory>

class Cp932Encoder;

// The CP932 bytes of a CSV field straight from the MacJapanese bytes a month
// file stores, code by code, so that exporting a year makes no text of its
// fields. What a code becomes is worked out the first time it is met, by
// the rule a field's text goes through: MacJapanese::decode of the code,
// then Cp932Encoder. Both work a code (a character) at a time, so a field
// made of codes this table vouches for comes out as decoding it whole and
// encoding its text would make it, by construction.
//
// The table vouches for a code only when that holds and the text needs
// nothing of the CSV writer. It refuses a code that is not one whole valid
// code on its own (a cut or undefined code decodes to a replacement, and
// its neighbours decide how many), a code whose text CP932 lacks (the
// writer reports those characters, in order, with the rest of the row's),
// and a code whose text holds a comma, a double quote, CR or LF (the field
// is quoted). For such a field the caller decodes it and encodes its text.
class MacJapaneseToCp932
{
public:
    // encoder (available) works out each code's bytes the first time; it
    // must outlive this table.
    explicit MacJapaneseToCp932(Cp932Encoder &encoder);
    ~MacJapaneseToCp932();
    MacJapaneseToCp932(const MacJapaneseToCp932 &) = delete;
    MacJapaneseToCp932 &operator=(const MacJapaneseToCp932 &) = delete;

    // The most room write takes for each stored byte: a code's CP932 bytes
    // are copied in one move of this many, and a code of more bytes is
    // refused.
    static constexpr qsizetype kRoomPerByte = 7;

    // Writes the CP932 bytes of the MacJapanese bytes stored at to, which
    // has room for kRoomPerByte bytes per stored byte; returns where they
    // end. nullptr when the table cannot vouch for a code of stored: then
    // what was written at to means nothing.
    char *write(QByteArrayView stored, char *to);

private:
    struct Code;
    // What the code (a single byte, or lead << 8 | trail) becomes, worked
    // out and kept.
    const Code &learn(unsigned code);

    Cp932Encoder &m_encoder;
    // By code; most of it is never met, and stays unknown.
    std::unique_ptr<Code[]> m_codes;
};
