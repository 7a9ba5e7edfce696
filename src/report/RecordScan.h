#pragma once

#include "slip/Amount.h"
#include "storage/MonthRecords.h"
#include "storage/SlipRecord.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

// What the reports share to read a month file fast: the fixed places of a
// well-formed record's fields, amounts read straight from their bytes, the
// walk over a month's records with each one's day and row, and the accounts
// of the record sides. Both reports read every record of many months, so
// nothing here decodes text that a figure does not need.
namespace RecordScan {

// Where each field's text starts in a well-formed record (after its length byte).
inline constexpr int kDateAt = 1;
inline constexpr int kDebitAmountAt = kDateAt + SlipRecord::DateWidth + 1;
inline constexpr int kDebitNumberAt = kDebitAmountAt + SlipRecord::AmountWidth + 1;
inline constexpr int kDebitTitleAt = kDebitNumberAt + SlipRecord::NumberWidth + 1;
inline constexpr int kDescriptionAt = kDebitTitleAt + SlipRecord::TitleWidth + 1;
inline constexpr int kMarkAt = kDescriptionAt + SlipRecord::DescriptionWidth + 1;
inline constexpr int kCreditNumberAt = kMarkAt + SlipRecord::MarkWidth + 1;
inline constexpr int kCreditTitleAt = kCreditNumberAt + SlipRecord::NumberWidth + 1;
inline constexpr int kCreditAmountAt = kCreditTitleAt + SlipRecord::TitleWidth + 1;
// A side's account: its number, the title's length byte and the title, 17
// bytes back to back.
inline constexpr int kSideKeyBytes = SlipRecord::NumberWidth + 1 + SlipRecord::TitleWidth;
static_assert(kDebitNumberAt + kSideKeyBytes == kDebitTitleAt + SlipRecord::TitleWidth);
static_assert(kCreditNumberAt + kSideKeyBytes == kCreditTitleAt + SlipRecord::TitleWidth);

enum class Side { Debit, Credit };

inline const char *sideKey(const char *record, Side side)
{
    return record + (side == Side::Debit ? kDebitNumberAt : kCreditNumberAt);
}

// The amount of an amount field as Amount::ofCell reads its text. The bytes
// of MacJapanese below 0x80 are ASCII's (0x5C aside, which is no digit), and
// a double-byte character stops the number as its first byte does, so the
// bytes give what the decoded text gives.
inline Amount amountAt(const char *field)
{
    int i = 0;
    constexpr int n = SlipRecord::AmountWidth;
    while (i < n && (field[i] == ' ' || field[i] == ','))
        ++i;
    bool negative = false;
    if (i < n && (field[i] == '-' || field[i] == '+')) {
        negative = field[i] == '-';
        ++i;
    }
    qint64 magnitude = 0;
    for (; i < n; ++i) {
        const char c = field[i];
        if (c == ',')
            continue;
        if (c < '0' || c > '9')
            break;
        magnitude = magnitude * 10 + (c - '0');
    }
    if (i + 1 < n && field[i] == '.' && field[i + 1] >= '5' && field[i + 1] <= '9')
        ++magnitude;
    return Amount(negative ? -magnitude : magnitude);
}

// The accounts of record sides, each side told by its number (trimmed) or,
// when it has none, by its title: the way a user reads "101 現金". A side
// with neither has no account (-1). Keys already seen are found by their raw
// 17 bytes without decoding anything.
class SideAccounts
{
public:
    struct Account
    {
        QString number; // trimmed; empty when the side carries no number
        QString title;  // as stored in the latest record read
    };

    SideAccounts();

    // The account of one side of the well-formed record at record.
    int accountOf(const char *record, Side side)
    {
        const char *key = sideKey(record, side);
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, key, 8);
        std::memcpy(&b, key + 8, 8);
        const auto c = std::uint8_t(key[16]);
        for (std::size_t slot = firstSlot(a, b, c);; slot = (slot + 1) & (m_slots.size() - 1)) {
            const Slot &s = m_slots[slot];
            if (!s.used)
                return resolve(key, slot);
            if (s.a == a && s.b == b && s.c == c) {
                if (s.account >= 0 && m_latestVariant[std::size_t(s.account)] != s.variant)
                    takeTitle(s);
                return s.account;
            }
        }
    }

    const Account &account(int id) const { return m_accounts.at(id); }
    // The account of number (trimmed) or, with an empty number, of title;
    // -1 when no side read so far had it.
    int find(const QString &number, const QString &title) const;

private:
    struct Slot
    {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::uint8_t c = 0;
        bool used = false;
        int account = -1;
        int variant = -1; // this key's place in m_variantTitles
    };

    // Where a key's search starts among m_slots (a power of two long).
    std::size_t firstSlot(std::uint64_t a, std::uint64_t b, std::uint8_t c) const
    {
        return std::size_t(((a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ c) >> 40) & (m_slots.size() - 1);
    }
    int resolve(const char *key, std::size_t slot);
    void takeTitle(const Slot &slot);
    void grow();

    std::vector<Slot> m_slots;
    int m_used = 0;
    QList<Account> m_accounts;
    std::vector<int> m_latestVariant; // per account: the variant whose title it shows
    QList<QString> m_variantTitles;
    QHash<QString, int> m_byIdentity;
};

// "読めなかった記録は集計に入っていません。": what a report says after a
// file it could not read.
QString notCounted();

// A month file walked record by record.
struct MonthWalk
{
    // The first record that is not well-formed, and how many are not.
    MonthRecords::Fault fault;
    int damagedRecords = 0;
    // Well-formed records whose date is no day of the file's month; they
    // are passed over. dates lists each such date once, as stored.
    int outsideMonth = 0;
    QStringList outsideDates;

    // What the reports say of the month when it was not read whole: the
    // sentences naming the file, empty when every record was read.
    QStringList problems(const QDate &month) const;
};

// Where a record stands in its slip.
struct RecordPlace
{
    int day;       // of the file's month
    int dateIndex; // the date's place among the month's dates, in order of first appearance
    int row;       // the record's row in the slip of its date, from 1
};

// Walks the records of one month file in file order, the file's bytes
// handed over in pieces as they are read (each piece a whole number of
// records, but the last), and calls visit(record, place) for every
// well-formed record dated in the month. A record is looked at while its
// piece is still in the processor's cache.
template <typename Visit>
class MonthWalker
{
public:
    MonthWalker(const QDate &month, Visit &visit) : m_month(month), m_visit(visit) {}

    void walk(QByteArrayView piece)
    {
        const char *data = piece.data();
        const qsizetype size = piece.size();
        for (qsizetype at = 0; at < size; at += SlipRecord::Size) {
            ++m_number;
            const char *record = data + at;
            const SlipRecord::Shape shape = SlipRecord::shapeAt(QByteArrayView(record, size - at));
            if (shape != SlipRecord::Shape::WellFormed) {
                ++m_walk.damagedRecords;
                if (!m_walk.fault.found())
                    m_walk.fault = MonthRecords::Fault{m_number, shape == SlipRecord::Shape::Cut};
                continue;
            }
            if (m_current < 0 || std::memcmp(m_dates[m_current].bytes, record + kDateAt, SlipRecord::DateWidth) != 0)
                findDate(record);
            DateSeen &seen = m_dates[m_current];
            ++seen.rows;
            if (seen.day == 0) {
                ++m_walk.outsideMonth;
                continue;
            }
            m_visit(record, RecordPlace{seen.day, m_current, seen.rows});
        }
    }

    const MonthWalk &result() const { return m_walk; }

private:
    struct DateSeen
    {
        char bytes[SlipRecord::DateWidth];
        int day;  // 0 when the date is no day of the month
        int rows; // records of the date so far
    };

    // A date's last two bytes (the day's digits) pick its slot among
    // m_bySlot; dates that share a slot are found by looking at them all.
    static int slotOf(const char *record)
    {
        return ((unsigned char)record[kDateAt + 8] << 4 ^ (unsigned char)record[kDateAt + 9]) & 0xFF;
    }

    void findDate(const char *record)
    {
        const int slot = slotOf(record);
        const int guess = m_bySlot[slot];
        if (guess >= 0 && std::memcmp(m_dates[guess].bytes, record + kDateAt, SlipRecord::DateWidth) == 0) {
            m_current = guess;
            return;
        }
        for (int i = 0; i < int(m_dates.size()); ++i) {
            if (std::memcmp(m_dates[i].bytes, record + kDateAt, SlipRecord::DateWidth) == 0) {
                m_current = i;
                m_bySlot[slot] = i;
                return;
            }
        }
        DateSeen seen;
        std::memcpy(seen.bytes, record + kDateAt, SlipRecord::DateWidth);
        const QString text = SlipRecord::textAt(QByteArrayView(record, SlipRecord::Size), SlipRecord::Field::Date);
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy/MM/dd"));
        const bool inMonth = date.isValid() && date.year() == m_month.year() && date.month() == m_month.month();
        seen.day = inMonth ? date.day() : 0;
        seen.rows = 0;
        if (!inMonth)
            m_walk.outsideDates.append(text);
        m_dates.push_back(seen);
        m_current = int(m_dates.size()) - 1;
        m_bySlot[slot] = m_current;
    }

    QDate m_month;
    Visit &m_visit;
    MonthWalk m_walk;
    std::vector<DateSeen> m_dates;
    std::array<int, 256> m_bySlot = filled(-1);
    int m_current = -1;

    static constexpr std::array<int, 256> filled(int value)
    {
        std::array<int, 256> table{};
        table.fill(value);
        return table;
    }
    int m_number = 0;
};

} // namespace RecordScan
