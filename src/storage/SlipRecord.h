#pragma once

#include "storage/SlipRow.h"

#include <QByteArray>
#include <QByteArrayView>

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
    static constexpr int DateWidth = 10;
    static constexpr int AmountWidth = 14;
    static constexpr int NumberWidth = 4;
    static constexpr int TitleWidth = 12;
    static constexpr int DescriptionWidth = 38;
    static constexpr int MarkWidth = 6;
    static constexpr int DepartmentWidth = 2;
    static constexpr int FillerWidth = 31;
    static constexpr int BlankFillerWidth = 34;
    // Width of an amount in the slip grid.
    static constexpr int GridAmountWidth = 13;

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
    static Shape shapeAt(QByteArrayView bytes);

    // The record that starts at bytes[0]; nullopt unless it is well-formed.
    static std::optional<SlipRecord> parse(QByteArrayView bytes);

    // The 10 date bytes of the well-formed record at bytes[0].
    static QByteArrayView dateAt(QByteArrayView bytes);

    // Appends the well-formed record at bytes[0] as a save carries it over:
    // the date and the eight row fields byte for byte, then the tail in the
    // form the file format fixes (department code trimmed and right-justified
    // in 2 bytes, 31 blanks and CR; or 34 blanks and CR). For a record whose
    // tail already has that form this is an exact copy.
    static void appendCopy(QByteArrayView bytes, QByteArray &out);

    // A record for a grid row under date: every text right-justified in its
    // width (leading bytes cut when longer), account numbers from the row's
    // debitCode and creditCode, department code "1".
    static SlipRecord fromRow(const QString &date, const SlipRow &row);

    // The grid row of this record: texts trimmed and decoded, amounts trimmed
    // and right-justified in 13 bytes, account numbers into the code columns.
    SlipRow toRow() const;
    // The grid row of the well-formed record at bytes[0], without building a record.
    static SlipRow rowAt(QByteArrayView bytes);

    // The 160 bytes of this record, each field right-justified in its width.
    QByteArray toBytes() const;
    void appendTo(QByteArray &out) const;
};
