#include "storage/SlipRecord.h"

#include "app/FunctionM.h"
#include "platform/CountedStream.h"
#include "platform/MacJapanese.h"

#include <array>

namespace {

constexpr char kRecordEnd = 13;

// Widths of the date and the eight row fields, in file order.
constexpr std::array<int, 9> kHeadWidths = {
    SlipRecord::DateWidth,   SlipRecord::AmountWidth,      SlipRecord::NumberWidth,
    SlipRecord::TitleWidth,  SlipRecord::DescriptionWidth, SlipRecord::MarkWidth,
    SlipRecord::NumberWidth, SlipRecord::TitleWidth,       SlipRecord::AmountWidth};

constexpr qsizetype headSize()
{
    qsizetype size = 0;
    for (int width : kHeadWidths)
        size += width + 1;
    return size;
}
constexpr qsizetype kHeadSize = headSize();
static_assert(kHeadSize + SlipRecord::DepartmentWidth + 1 + SlipRecord::FillerWidth + 1 + 2
              == SlipRecord::Size);
static_assert(kHeadSize + SlipRecord::BlankFillerWidth + 1 + 2 == SlipRecord::Size);

// Offset of the tenth counted string, where the two tails part.
constexpr qsizetype kTailOffset = kHeadSize;

quint8 byteAt(QByteArrayView bytes, qsizetype at) { return quint8(bytes[at]); }

QByteArray blanks(int count) { return QByteArray(count, ' '); }

void appendField(QByteArray &out, const QByteArray &text)
{
    out.append(char(text.size()));
    out.append(text);
}

void appendRecordEnd(QByteArray &out)
{
    out.append(char(1));
    out.append(kRecordEnd);
}

void appendDepartmentTail(QByteArray &out, QByteArrayView code)
{
    appendField(out, CountedBytes::rightJustified(CountedBytes::trimmed(code.toByteArray()),
                                                  SlipRecord::DepartmentWidth));
    appendField(out, blanks(SlipRecord::FillerWidth));
    appendRecordEnd(out);
}

void appendBlankTail(QByteArray &out)
{
    appendField(out, blanks(SlipRecord::BlankFillerWidth));
    appendRecordEnd(out);
}

QString trimmedText(const QByteArray &field)
{
    return MacJapanese::decode(CountedBytes::trimmed(field));
}

QString gridAmount(const QByteArray &field)
{
    return MacJapanese::decode(CountedBytes::rightJustified(CountedBytes::trimmed(field),
                                                            SlipRecord::GridAmountWidth));
}

QByteArray fieldAt(QByteArrayView bytes, qsizetype at)
{
    return bytes.sliced(at + 1, byteAt(bytes, at)).toByteArray();
}

} // namespace

SlipRecord::Shape SlipRecord::shapeAt(QByteArrayView bytes)
{
    qsizetype at = 0;
    // Each step checks one length byte; a record cut short is told from a
    // malformed one by whether the bytes that are there still fit the form.
    auto expect = [&](int width) -> std::optional<Shape> {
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
    return at <= bytes.size() ? Shape::WellFormed : Shape::Cut;
}

std::optional<SlipRecord> SlipRecord::parse(QByteArrayView bytes)
{
    if (shapeAt(bytes) != Shape::WellFormed)
        return std::nullopt;
    SlipRecord record;
    QByteArray *fields[] = {&record.date,        &record.debitAmount, &record.debitNumber,
                            &record.debitTitle,  &record.description, &record.mark,
                            &record.creditNumber, &record.creditTitle, &record.creditAmount};
    qsizetype at = 0;
    for (QByteArray *field : fields) {
        *field = fieldAt(bytes, at);
        at += field->size() + 1;
    }
    if (byteAt(bytes, kTailOffset) == DepartmentWidth) {
        record.tail = Tail::Department;
        record.department = fieldAt(bytes, kTailOffset);
    } else {
        record.tail = Tail::Blank;
        record.department.clear();
    }
    return record;
}

QByteArrayView SlipRecord::dateAt(QByteArrayView bytes)
{
    return bytes.sliced(1, DateWidth);
}

void SlipRecord::appendCopy(QByteArrayView bytes, QByteArray &out)
{
    out.append(bytes.first(kHeadSize));
    if (byteAt(bytes, kTailOffset) == DepartmentWidth)
        appendDepartmentTail(out, bytes.sliced(kTailOffset + 1, DepartmentWidth));
    else
        appendBlankTail(out);
}

SlipRecord SlipRecord::fromRow(const QString &date, const SlipRow &row)
{
    SlipRecord record;
    record.date = FunctionM::SpaceSupBytes(date, DateWidth);
    record.debitAmount = FunctionM::SpaceSupBytes(row.debitAmount, AmountWidth);
    record.debitNumber = FunctionM::SpaceSupBytes(row.debitCode, NumberWidth);
    record.debitTitle = FunctionM::SpaceSupBytes(row.debitTitle, TitleWidth);
    record.description = FunctionM::SpaceSupBytes(row.description, DescriptionWidth);
    record.mark = FunctionM::SpaceSupBytes(row.mark, MarkWidth);
    record.creditNumber = FunctionM::SpaceSupBytes(row.creditCode, NumberWidth);
    record.creditTitle = FunctionM::SpaceSupBytes(row.creditTitle, TitleWidth);
    record.creditAmount = FunctionM::SpaceSupBytes(row.creditAmount, AmountWidth);
    record.tail = Tail::Department;
    record.department = QByteArrayLiteral("1");
    return record;
}

SlipRow SlipRecord::toRow() const
{
    SlipRow row;
    row.debitAmount = gridAmount(debitAmount);
    row.debitCode = trimmedText(debitNumber);
    row.debitTitle = trimmedText(debitTitle);
    row.description = trimmedText(description);
    row.mark = trimmedText(mark);
    row.creditCode = trimmedText(creditNumber);
    row.creditTitle = trimmedText(creditTitle);
    row.creditAmount = gridAmount(creditAmount);
    return row;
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
    for (size_t i = 0; i < kHeadWidths.size(); ++i)
        appendField(out, CountedBytes::rightJustified(*fields[i], kHeadWidths[i]));
    if (tail == Tail::Department)
        appendDepartmentTail(out, department);
    else
        appendBlankTail(out);
}
