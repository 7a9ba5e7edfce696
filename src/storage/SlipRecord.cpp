/*
 * Reads and writes the fixed 160-byte slip record, and turns records into grid rows and back.
 * Field positions come from one width table, kHeadWidths; the offsets and the tail position are
 * derived from it at compile time and checked against the header's fieldOffset. walkShape
 * classifies a record by its length bytes, and parse and fixTail rely on that shape. rowAt, textAt
 * and the cell readers decode fields straight from the bytes without building a record. fromRow
 * builds a record from an edited row, reusing the source record's bytes wherever the text is
 * unchanged, and appendTo writes it out.
 */
#include "storage/SlipRecord.h"

#include "text/Format.h"
#include "platform/MacJapanese.h"

#include <array>
#include <cstring>

namespace {

constexpr char kRecordEnd = 13;

// Widths of the date and the eight row fields, in file order.
constexpr std::array<int, 9> kHeadWidths = {
    SlipRecord::DateWidth,   SlipRecord::AmountWidth,      SlipRecord::NumberWidth,
    SlipRecord::TitleWidth,  SlipRecord::DescriptionWidth, SlipRecord::MarkWidth,
    SlipRecord::NumberWidth, SlipRecord::TitleWidth,       SlipRecord::AmountWidth};

// Offsets of the length bytes of those fields in a well-formed record.
constexpr std::array<qsizetype, 9> headOffsets()
{
    std::array<qsizetype, 9> offsets{};
    qsizetype at = 0;
    for (size_t i = 0; i < kHeadWidths.size(); ++i) {
        // Each field takes its width plus its length byte: the date's length byte is at 0 and the
        // debit amount's at 11.
        offsets[i] = at;
        at += kHeadWidths[i] + 1;
    }
    return offsets;
}
constexpr std::array<qsizetype, 9> kHeadOffsets = headOffsets();
// Ties this table to fieldOffset, which points one byte past the length byte, so the two layouts
// cannot drift apart.
static_assert(kHeadOffsets[8] + 1 == SlipRecord::fieldOffset(SlipRecord::Field::CreditAmount));

// Bytes of the date and the row fields; the tenth counted string starts here.
constexpr qsizetype kTailOffset = kHeadOffsets.back() + SlipRecord::AmountWidth + 1;
// Both tails take exactly this many bytes, as the asserts show, so one tail can replace the other
// in place without moving anything.
constexpr qsizetype kTailSize = SlipRecord::Size - kTailOffset;
static_assert(kTailSize == SlipRecord::DepartmentWidth + 1 + SlipRecord::FillerWidth + 1 + 2);
static_assert(kTailSize == SlipRecord::BlankFillerWidth + 1 + 2);

quint8 byteAt(QByteArrayView bytes, qsizetype at) { return quint8(bytes[at]); }

QByteArrayView trimmed(QByteArrayView field)
{
    // 0x20 is never the second byte of a double-byte character, so trimming
    // blanks cannot cut one.
    qsizetype from = 0;
    qsizetype to = field.size();
    // An all-blank field trims to an empty view.
    while (from < to && field[from] == ' ')
        ++from;
    while (to > from && field[to - 1] == ' ')
        --to;
    return field.sliced(from, to - from);
}

// Appends one counted string holding text right-justified in width bytes:
// blanks in front, or its last width bytes when longer.
void appendJustified(QByteArray &out, QByteArrayView text, int width)
{
    // The length byte is always width, whatever text holds, which keeps every later field at its
    // fixed offset. With width 2, text "1" gives 0x02, ' ', '1' and text "123" gives 0x02, '2',
    // '3'.
    out.append(char(width));
    if (text.size() >= width) {
        out.append(text.last(width));
        return;
    }
    out.append(width - text.size(), ' ');
    out.append(text);
}

void appendRecordEnd(QByteArray &out)
{
    // The record end is itself a counted string: length 1, then CR.
    out.append(char(1));
    out.append(kRecordEnd);
}

void appendDepartmentTail(QByteArray &out, QByteArrayView code)
{
    // The code is trimmed before it is justified, so "1 " and " 1" both come out as " 1"; the
    // filler is 31 blanks.
    appendJustified(out, trimmed(code), SlipRecord::DepartmentWidth);
    appendJustified(out, {}, SlipRecord::FillerWidth);
    appendRecordEnd(out);
}

void appendBlankTail(QByteArray &out)
{
    appendJustified(out, {}, SlipRecord::BlankFillerWidth);
    appendRecordEnd(out);
}

// The tail of a well-formed record in the form the format fixes.
bool tailHasFixedForm(QByteArrayView tail)
{
    // Both reference tails are built once, on first call, by the same appenders that write tails,
    // so they match what appendTo produces byte for byte.
    static const QByteArray blankTail = [] {
        QByteArray bytes;
        appendBlankTail(bytes);
        return bytes;
    }();
    static const QByteArray departmentOne = [] {
        QByteArray bytes;
        appendDepartmentTail(bytes, "1");
        return bytes;
    }();
    // Department codes other than " 1" take the slow road; this program and the Mac program write only " 1".
    return std::memcmp(tail.data(), blankTail.constData(), size_t(kTailSize)) == 0
        || std::memcmp(tail.data(), departmentOne.constData(), size_t(kTailSize)) == 0;
}

QString decoded(QByteArrayView bytes)
{
    return MacJapanese::decode(bytes.data(), bytes.size());
}

QString trimmedText(QByteArrayView field) { return decoded(trimmed(field)); }

// The amount right-justified in the grid's 13 bytes; a wider one whole, so
// that no digit is lost.
QString gridAmount(QByteArrayView field)
{
    const QByteArrayView amount = trimmed(field);
    // An amount of 13 bytes or more comes back whole rather than cut. A shorter one is padded on
    // the left in a stack buffer: "1000" becomes nine blanks and then "1000".
    if (amount.size() >= SlipRecord::GridAmountWidth)
        return decoded(amount);
    char justified[SlipRecord::GridAmountWidth];
    const qsizetype blanks = SlipRecord::GridAmountWidth - amount.size();
    std::memset(justified, ' ', size_t(blanks));
    std::memcpy(justified + blanks, amount.data(), size_t(amount.size()));
    return decoded(QByteArrayView(justified, SlipRecord::GridAmountWidth));
}

// field(i) gives the bytes of field i (0 the date, 1 to 8 the row fields).
// When repeats(i) is true, field i holds the bytes it had in the record of
// previous, and the row shares previous's text instead of decoding it again.
template<typename FieldAt, typename Repeats>
SlipRow rowOf(const FieldAt &field, const Repeats &repeats, const SlipRow *previous)
{
    // A column takes previous's text only when there is a previous row and that field's bytes
    // repeat; otherwise the field is decoded.
    const auto text = [&](int index, QString SlipRow::*column, QString (*decode)(QByteArrayView)) {
        return previous && repeats(index) ? previous->*column : decode(field(index));
    };
    SlipRow row{.debitAmount = text(1, &SlipRow::debitAmount, gridAmount),
                .debitNumber = text(2, &SlipRow::debitNumber, trimmedText),
                .debitTitle = text(3, &SlipRow::debitTitle, trimmedText),
                .description = text(4, &SlipRow::description, trimmedText),
                .mark = text(5, &SlipRow::mark, trimmedText),
                .creditNumber = text(6, &SlipRow::creditNumber, trimmedText),
                .creditTitle = text(7, &SlipRow::creditTitle, trimmedText),
                .creditAmount = {},
                .source = {}};
    // Equal bytes decode to equal text, so a credit amount matching the debit amount takes its
    // string directly; otherwise it may still be shared from previous.
    if (field(8) == field(1))
        row.creditAmount = row.debitAmount;
    else
        row.creditAmount = text(8, &SlipRow::creditAmount, gridAmount);
    return row;
}

QByteArrayView headField(QByteArrayView bytes, int index)
{
    // Skips the length byte. The index runs from 0 to 8, and bytes must hold a well-formed record
    // for the fixed offset to be right.
    return bytes.sliced(kHeadOffsets[index] + 1, kHeadWidths[index]);
}

} // namespace

SlipRecord::Shape SlipRecord::walkShape(QByteArrayView bytes)
{
    qsizetype at = 0;
    // Each step checks one length byte; a record cut short is told from a
    // malformed one by whether the bytes that are there still fit the form.
    auto expect = [&](int width) -> std::optional<Shape> {
        // A position past the end means the bytes ran out before this length byte, so the record
        // is cut rather than malformed.
        if (at >= bytes.size())
            return Shape::Cut;
        if (byteAt(bytes, at) != width)
            return Shape::Malformed;
        at += width + 1;
        return std::nullopt;
    };
    for (int width : kHeadWidths) {
        if (auto shape = expect(width))
            return *shape;
    }
    if (at >= bytes.size())
        return Shape::Cut;
    const int tenth = byteAt(bytes, at);
    // The tenth length byte chooses the tail: 2 starts the department tail, whose filler must then
    // read 31, and 34 is the blank tail's filler. Any other value is malformed.
    if (tenth == DepartmentWidth) {
        at += DepartmentWidth + 1;
        if (auto shape = expect(FillerWidth))
            return *shape;
    } else if (tenth == BlankFillerWidth) {
        at += BlankFillerWidth + 1;
    } else {
        return Shape::Malformed;
    }
    if (auto shape = expect(1))
        return *shape;
    // The record end's byte may lie past the buffer, and then at exceeds the size and the result
    // is Cut. Bytes beyond the record do not matter.
    return at <= bytes.size() ? Shape::WellFormed : Shape::Cut;
}

std::optional<SlipRecord> SlipRecord::parse(QByteArrayView bytes)
{
    // The shape is checked first, so headField's fixed offsets are known to fall on the right
    // bytes.
    if (shapeAt(bytes) != Shape::WellFormed)
        return std::nullopt;
    SlipRecord record;
    QByteArray *fields[] = {&record.date,        &record.debitAmount, &record.debitNumber,
                            &record.debitTitle,  &record.description, &record.mark,
                            &record.creditNumber, &record.creditTitle, &record.creditAmount};
    for (int i = 0; i < int(kHeadWidths.size()); ++i)
        *fields[i] = headField(bytes, i).toByteArray();
    // The tenth length byte is known here to be 2 or 34. The department code is kept as stored,
    // blanks included.
    if (byteAt(bytes, kTailOffset) == DepartmentWidth) {
        record.tail = Tail::Department;
        record.department = bytes.sliced(kTailOffset + 1, DepartmentWidth).toByteArray();
    } else {
        record.tail = Tail::Blank;
        record.department.clear();
    }
    return record;
}

bool SlipRecord::fixTail(char *record)
{
    char *tail = record + kTailOffset;
    // This is the fast path for the two common tails, which leaves the record untouched.
    if (tailHasFixedForm(QByteArrayView(tail, kTailSize)))
        return false;
    QByteArray fixed;
    fixed.reserve(kTailSize);
    // A department tail keeps its code, justified again; any other tail is replaced by the blank
    // tail.
    if (quint8(tail[0]) == DepartmentWidth)
        appendDepartmentTail(fixed, QByteArrayView(tail + 1, DepartmentWidth));
    else
        appendBlankTail(fixed);
    // A department code other than " 1" that is already in the fixed form rebuilds to the same
    // bytes, so nothing is written and the result is false.
    if (std::memcmp(tail, fixed.constData(), size_t(kTailSize)) == 0)
        return false;
    std::memcpy(tail, fixed.constData(), size_t(kTailSize));
    return true;
}

SlipRecord SlipRecord::fromRow(const QString &date, const SlipRow &row, QString *tooWide)
{
    // A source counts only when it is exactly 160 bytes and well-formed. Otherwise the row is
    // treated as new and gets the department tail with code "1".
    const std::optional<SlipRecord> source = row.source.size() == Size ? parse(row.source) : std::nullopt;
    // was holds the source decoded as rowAt shows it, so each grid text can be compared with it to
    // tell whether the field changed.
    const SlipRow was = source ? rowAt(row.source) : SlipRow();
    SlipRecord record;
    if (source) {
        record = *source;
    } else {
        record.tail = Tail::Department;
        record.department = QByteArrayLiteral("1");
    }
    bool fits = true;
    const auto put = [&](QByteArray &field, const QString &text, const QString &wasText, int width,
                         const char *name) {
        // An unchanged text keeps the source's bytes, including their justification, so resaving a
        // record does not rewrite fields nobody edited.
        if (source && text == wasText)
            return;
        field = Format::rightJustifiedBytes(text, width);
        // fits turns false at the first field that is too wide, so tooWide names that field even
        // when later fields are too wide as well.
        if (fits && MacJapanese::byteLength(text) > width) {
            fits = false;
            if (tooWide)
                *tooWide = QString::fromUtf8(name);
        }
    };
    const QString wasDate = source ? trimmedText(source->date) : QString();
    put(record.date, date, wasDate, DateWidth, "日付");
    // Amounts are compared trimmed because rowAt pads was's amounts to the grid's 13 bytes, and
    // the comparison should not depend on that padding.
    put(record.debitAmount, row.debitAmount.trimmed(), was.debitAmount.trimmed(), AmountWidth, "借方金額");
    put(record.debitNumber, row.debitNumber, was.debitNumber, NumberWidth, "借方科目の番号");
    put(record.debitTitle, row.debitTitle, was.debitTitle, TitleWidth, "借方科目");
    put(record.description, row.description, was.description, DescriptionWidth, "適用内容");
    put(record.mark, row.mark, was.mark, MarkWidth, "印");
    put(record.creditNumber, row.creditNumber, was.creditNumber, NumberWidth, "貸方科目の番号");
    put(record.creditTitle, row.creditTitle, was.creditTitle, TitleWidth, "貸方科目");
    put(record.creditAmount, row.creditAmount.trimmed(), was.creditAmount.trimmed(), AmountWidth, "貸方金額");
    return record;
}

SlipRow SlipRecord::rowAt(QByteArrayView bytes, QByteArrayView previousBytes, const SlipRow *previous)
{
    // A previous record shorter than 160 bytes cannot be compared field by field, so sharing is
    // turned off.
    if (previousBytes.size() < Size)
        previous = nullptr;
    return rowOf([bytes](int index) { return headField(bytes, index); },
                 [bytes, previousBytes](int index) {
                     // Compares the field's width bytes, past the length byte, at the same offset
                     // in both records.
                     const qsizetype at = kHeadOffsets[index] + 1;
                     return std::memcmp(bytes.data() + at, previousBytes.data() + at,
                                        size_t(kHeadWidths[index])) == 0;
                 },
                 previous);
}

QString SlipRecord::textAt(QByteArrayView bytes, Field field)
{
    return trimmedText(headField(bytes, int(field)));
}

QString SlipRecord::amountCellText(QByteArrayView field) { return gridAmount(field); }

QString SlipRecord::cellText(QByteArrayView field) { return trimmedText(field); }

SlipRow SlipRecord::toRow() const
{
    const QByteArray *fields[] = {&date,        &debitAmount, &debitNumber,
                                  &debitTitle,  &description, &mark,
                                  &creditNumber, &creditTitle, &creditAmount};
    // There is no previous row here, so every field is decoded from the record's own arrays. These
    // hold full widths after parse but may hold any length otherwise.
    return rowOf([&fields](int index) { return QByteArrayView(*fields[index]); },
                 [](int) { return false; }, nullptr);
}

QByteArray SlipRecord::toBytes() const
{
    QByteArray out;
    out.reserve(Size);
    appendTo(out);
    return out;
}

void SlipRecord::appendTo(QByteArray &out) const
{
    const QByteArray *fields[] = {&date,        &debitAmount, &debitNumber,
                                  &debitTitle,  &description, &mark,
                                  &creditNumber, &creditTitle, &creditAmount};
    // The nine head fields and the tail come to 160 bytes because appendJustified writes each
    // field at its width, whatever length the text has.
    for (size_t i = 0; i < kHeadWidths.size(); ++i)
        appendJustified(out, *fields[i], kHeadWidths[i]);
    if (tail == Tail::Department)
        appendDepartmentTail(out, department);
    else
        appendBlankTail(out);
}
