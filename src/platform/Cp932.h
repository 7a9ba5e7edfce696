#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>

// CP932 (Windows-31J), the Shift_JIS of Japanese Windows: the encoding of files
// written for programs there (a 弥生 import). Qt 6.4 without ICU has no codec
// for it, so the C library's iconv does the conversion; what iconv leaves to
// judgement is decided here, so that the bytes do not depend on its version:
//
// - MacJapanese decodes some codes to other code points than Windows does for
//   the same characters (0x8160 is U+301C WAVE DASH here, U+FF5E on Windows):
//   those are written as the Windows code of the character, never refused.
// - Apple's transcoding hints (U+F860..U+F87F, which mark a glyph variant or
//   several characters drawn as one) carry no text: they are left out, and
//   the characters they mark are written as themselves.
// - The user-defined area (U+E000..U+F8FF) is refused although iconv gives
//   it codes: a user-defined character is a glyph of the machine that made
//   it, and another machine shows something else or nothing under its code.
//
// One encoder keeps one iconv descriptor open and remembers the code iconv
// gave each character it has met (CP932 codes each character on its own), so
// that iconv runs once per distinct character: make one per file, not per
// text.
class Cp932Encoder
{
public:
    Cp932Encoder();
    ~Cp932Encoder();
    Cp932Encoder(const Cp932Encoder &) = delete;
    Cp932Encoder &operator=(const Cp932Encoder &) = delete;

    // False when the C library has no CP932 converter: nothing can be encoded.
    bool isAvailable() const;

    // Appends the CP932 bytes of text to out. A character CP932 cannot hold
    // is written as one "?" and appended to *missing, when given, once per
    // occurrence. Returns true when every character had a code (false too
    // when the encoder is not available, and then nothing is appended).
    bool append(QStringView text, QByteArray &out, QString *missing = nullptr);

    // The most bytes a UTF-16 unit of text becomes.
    static constexpr qsizetype kMaxBytesPerUnit = 2;

    // The same bytes written at to, which has room for kMaxBytesPerUnit
    // bytes for each unit of text, for a writer that keeps its own buffer;
    // returns where they end. *whole, when given, turns false when a
    // character had no code. The encoder must be available.
    char *encode(QStringView text, char *to, QString *missing = nullptr, bool *whole = nullptr);

    // The code point whose CP932 code is the Windows code of the character c
    // decodes to in MacJapanese; c itself when there is no other.
    static char32_t windowsEquivalent(char32_t c);

private:
    // What becomes of unit, kept in m_codes: asks iconv when unit is met for
    // the first time.
    quint16 codeOf(char16_t unit);

    void *m_descriptor; // iconv_t; (iconv_t)-1 when not available
    // By UTF-16 unit: what Cp932.cpp's kUnknown ... kLeftOut and coded() say.
    std::unique_ptr<quint16[]> m_codes;
};
