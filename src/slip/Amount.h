#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// An amount of money in whole yen. Amounts reach totals and files as this
// integer, never through floating point or through the text on screen.
class Amount
{
public:
    constexpr Amount() = default;
    constexpr explicit Amount(qint64 yen) : m_yen(yen) {}

    constexpr qint64 yen() const { return m_yen; }
    constexpr bool isZero() const { return m_yen == 0; }

    // The largest amount whose cell text, with its thousands separators,
    // still fits an amount cell (13 MacJapanese bytes): 9,999,999,999; a
    // negative one fits down to -999,999,999.
    static bool fitsCell(Amount amount);

    // What a user may type into an amount cell: blanks around it, an
    // optional leading minus, then digits with or without commas. Full-width
    // digits, commas, minus signs and blanks (what a Japanese input method
    // types) count as their half-width forms. Empty text is 0. Anything else
    // (a letter, a decimal point, a sign elsewhere) and an amount too large
    // for the cell is no amount: nullopt.
    static std::optional<Amount> parseTyped(QStringView text);

    // True when text could still become an amount by typing more: a typed
    // amount, or a lone minus sign. What the amount cells let typing leave.
    static bool isTypingOf(QStringView text);

    // The amount a stored cell holds: its blanks and thousands separators
    // dropped, then an optional sign and digits; decimals (never written by
    // this program, possible in a file from elsewhere) round half away from
    // zero, and text after the number is ignored. 0 when the cell holds no
    // number. Every total, the check and printing read cells through this.
    static Amount ofCell(QStringView text);

    // "-1,234,567": a minus sign for negative amounts, digits grouped by
    // three. Zero is "0".
    QString formatted() const;
    // formatted() right-justified in an amount cell's 13 bytes: the text an
    // amount cell stores.
    QString cellText() const;

    friend constexpr Amount operator+(Amount a, Amount b) { return Amount(a.m_yen + b.m_yen); }
    friend constexpr Amount operator-(Amount a, Amount b) { return Amount(a.m_yen - b.m_yen); }
    constexpr Amount &operator+=(Amount other)
    {
        m_yen += other.m_yen;
        return *this;
    }
    friend constexpr bool operator==(Amount a, Amount b) = default;
    friend constexpr auto operator<=>(Amount a, Amount b) = default;

private:
    qint64 m_yen = 0;
};
