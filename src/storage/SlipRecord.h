#pragma once

#include "slip/SlipLayout.h"
#include "slip/SlipRow.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstring>
#include <optional>

// The slip record of slip files and output-slip files: counted strings (one
// length byte, then that many MacJapanese bytes) back to back, 160 bytes. The
// date (10 bytes) comes first, then the eight row fields, then a 37-byte tail:
// either the department tail (department code 2, filler of 31 blanks, record
// end CR) or the blank tail (34 blanks, record end CR).
struct SlipRecord
{
    enum class Tail { Department, Blank };

    // Text widths in MacJapanese bytes; each field takes one byte more.
    static constexpr int DateWidth = SlipLayout::kDateBytes;
    static constexpr int AmountWidth = SlipLayout::kAmountFieldBytes;
    static constexpr int NumberWidth = SlipLayout::kNumberBytes;
    static constexpr int TitleWidth = SlipLayout::kTitleBytes;
    static constexpr int DescriptionWidth = SlipLayout::kDescriptionBytes;
    static constexpr int MarkWidth = SlipLayout::kMarkBytes;
    static constexpr int DepartmentWidth = 2;
    static constexpr int FillerWidth = 31;
    static constexpr int BlankFillerWidth = 34;
    // Width of an amount in the slip grid.
    static constexpr int GridAmountWidth = SlipLayout::kAmountBytes;

    // Bytes of a record, of its date field, and of the rest after the date.
    static constexpr qsizetype Size = 160;
    static constexpr qsizetype DateSize = DateWidth + 1;
    static constexpr qsizetype RestSize = Size - DateSize;

    // Field texts, MacJapanese bytes. After parse() each holds exactly its
    // width, untrimmed; toBytes() right-justifies whatever they hold.
    QByteArray date;
    QByteArray debitAmount;
    QByteArray debitNumber;
    QByteArray debitTitle;
    QByteArray description;
    QByteArray mark;
    QByteArray creditNumber;
    QByteArray creditTitle;
    QByteArray creditAmount;
    Tail tail = Tail::Department;
    // Department code; only the department tail carries it.
    QByteArray department = QByteArrayLiteral("1");

    enum class Shape {
        WellFormed, // every counted string has its width and one of the two tails follows
        Cut,        // the bytes end before the record does, and what is there fits the form
        Malformed   // a length byte that the form does not allow
    };

    // The shape of the record that starts at bytes[0] (bytes may run on past it).
    static Shape shapeAt(QByteArrayView bytes)
    {
        return hasDepartmentTailShape(bytes) ? Shape::WellFormed : walkShape(bytes);
    }

    // The record that starts at bytes[0]; nullopt unless it is well-formed.
    static std::optional<SlipRecord> parse(QByteArrayView bytes);

    // True when the well-formed record at bytes[0] carries date, its 10 bytes
    // as stored (no trimming).
    static bool hasDate(QByteArrayView bytes, QByteArrayView date)
    {
        return date.size() == DateWidth && std::memcmp(bytes.data() + 1, date.data(), DateWidth) == 0;
    }

    // Puts the tail of the well-formed record at record[0] into the form the
    // file format fixes, in place: the department code trimmed and
    // right-justified in 2 bytes, 31 blanks and CR; or 34 blanks and CR. The
    // date and the eight row fields are not touched, so a save carries other
    // dates' records over byte for byte; a tail already in that form stays as
    // it is. True when a byte changed.
    static bool fixTail(char *record);

    // A record for a grid row under date: every text right-justified in its
    // width, account numbers from the row's debitNumber and creditNumber. A row
    // read from a record (row.source) keeps that record's bytes for every
    // field whose text it still has, and its tail; any other row gets
    // department code "1". A text wider than its field is never cut: the
    // record is still made (with the text's last bytes) but tooWide, when
    // given, receives the Japanese name of the first such field; it is left
    // as it was when every field fits.
    static SlipRecord fromRow(const QString &date, const SlipRow &row, QString *tooWide = nullptr);

    // The grid row of this record: texts trimmed and decoded, amounts trimmed
    // and right-justified in 13 bytes (kept whole when wider), account
    // numbers into the code columns.
    SlipRow toRow() const;
    // The grid row of the well-formed record at bytes[0], without building a
    // record. The rows of a slip repeat their titles, account numbers and
    // marks, and a row's credit amount is mostly its debit amount: given the
    // well-formed record read before (previousBytes) and its row (previous,
    // not owned), a field whose bytes equal that record's, and a credit amount
    // equal to the debit amount, share the text already decoded.
    static SlipRow rowAt(QByteArrayView bytes, QByteArrayView previousBytes = {},
                         const SlipRow *previous = nullptr);

    // The date and the eight row fields, in file order.
    enum class Field {
        Date, DebitAmount, DebitNumber, DebitTitle, Description, Mark, CreditNumber, CreditTitle, CreditAmount
    };
    // The text of one field of the well-formed record at bytes[0], decoded
    // and trimmed of its blanks (an amount too: not justified as in the
    // grid), without decoding the others: for readers that look at a few
    // fields of many records.
    static QString textAt(QByteArrayView bytes, Field field);
    // The width of a field's text and where it starts in a well-formed
    // record (after the field's length byte), in bytes.
    static constexpr int fieldWidth(Field field)
    {
        constexpr int widths[] = {DateWidth,        AmountWidth, NumberWidth, TitleWidth, DescriptionWidth,
                                  MarkWidth,        NumberWidth, TitleWidth,  AmountWidth};
        return widths[int(field)];
    }
    static constexpr qsizetype fieldOffset(Field field)
    {
        qsizetype at = 1;
        for (int i = 0; i < int(field); ++i)
            at += fieldWidth(Field(i)) + 1;
        return at;
    }
    // The bytes of one field of the well-formed record at bytes[0], as stored
    // (its full width, blanks and all), viewed in place.
    static QByteArrayView fieldAt(QByteArrayView bytes, Field field)
    {
        return bytes.sliced(fieldOffset(field), fieldWidth(field));
    }
    // A field's text as rowAt reads it from the field's bytes (as fieldAt
    // gives them): an amount right-justified in the grid's 13 bytes (kept
    // whole when wider), any other text trimmed; decoded.
    static QString amountCellText(QByteArrayView field);
    static QString cellText(QByteArrayView field);

    // The 160 bytes of this record, each field right-justified in its width.
    QByteArray toBytes() const;
    void appendTo(QByteArray &out) const;

private:
    // The common case, decided by the length bytes at their fixed offsets: a
    // whole record with the department tail.
    static bool hasDepartmentTailShape(QByteArrayView bytes)
    {
        if (bytes.size() < Size)
            return false;
        constexpr int debitAmount = DateWidth + 1;
        constexpr int debitNumber = debitAmount + AmountWidth + 1;
        constexpr int debitTitle = debitNumber + NumberWidth + 1;
        constexpr int description = debitTitle + TitleWidth + 1;
        constexpr int mark = description + DescriptionWidth + 1;
        constexpr int creditNumber = mark + MarkWidth + 1;
        constexpr int creditTitle = creditNumber + NumberWidth + 1;
        constexpr int creditAmount = creditTitle + TitleWidth + 1;
        constexpr int department = creditAmount + AmountWidth + 1;
        constexpr int filler = department + DepartmentWidth + 1;
        constexpr int recordEnd = filler + FillerWidth + 1;
        static_assert(recordEnd + 2 == Size);
        // Every month is checked record by record on each load: the length
        // bytes are compared all together, without a branch for each.
        const auto *b = reinterpret_cast<const unsigned char *>(bytes.data());
        return ((b[0] ^ DateWidth) | (b[debitAmount] ^ AmountWidth) | (b[debitNumber] ^ NumberWidth)
                | (b[debitTitle] ^ TitleWidth) | (b[description] ^ DescriptionWidth)
                | (b[mark] ^ MarkWidth) | (b[creditNumber] ^ NumberWidth)
                | (b[creditTitle] ^ TitleWidth) | (b[creditAmount] ^ AmountWidth)
                | (b[department] ^ DepartmentWidth) | (b[filler] ^ FillerWidth) | (b[recordEnd] ^ 1))
            == 0;
    }
    // Every other case: walks the length bytes as far as the bytes go.
    static Shape walkShape(QByteArrayView bytes);
};
