#include "export/CsvExport.h"

#include "export/MacJapaneseToCp932.h"
#include "export/StoredAmount.h"
#include "platform/Cp932.h"
#include "platform/FileOps.h"
#include "platform/MacJapanese.h"
#include "slip/Amount.h"
#include "storage/MonthFile.h"
#include "storage/MonthFileNames.h"
#include "storage/MonthRecords.h"
#include "storage/SlipRecord.h"

#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace {

// Progress steps of one month: reading it, then its records.
constexpr int kStepsPerMonth = 100;
constexpr int kReadSteps = 20;
// Records between two progress calls.
constexpr int kRecordsPerCall = 512;

// True when a CSV field of text must be quoted.
bool needsQuotes(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
}

// A CSV field: quoted, inner quotes doubled, only when it holds a comma, a
// quote or a line break.
void appendField(QString &line, const QString &text)
{
    if (!line.isEmpty())
        line.append(QLatin1Char(','));
    if (!needsQuotes(text)) {
        line.append(text);
        return;
    }
    line.append(QLatin1Char('"'));
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            line.append(QLatin1Char('"'));
        line.append(c);
    }
    line.append(QLatin1Char('"'));
}

// The amount of an amount cell in plain digits: blanks and thousands
// separators left out, nothing else changed; blank when the cell is.
QString plainAmount(const QString &cell)
{
    QString digits;
    digits.reserve(cell.size());
    for (const QChar c : cell) {
        if (c != QLatin1Char(' ') && c != QLatin1Char(','))
            digits.append(c);
    }
    return digits;
}

// The amounts of a row as every total, the check and the print read them,
// so that the balance yayoiRefusals checks is the balance written.
struct RowAmounts
{
    Amount debit;
    Amount credit;
};

RowAmounts amountsOf(const SlipRow &row)
{
    return {Amount::ofCell(row.debitAmount), Amount::ofCell(row.creditAmount)};
}

QString yayoiDescription(const QString &description, const QString &mark)
{
    if (mark.isEmpty())
        return description;
    if (description.isEmpty())
        return mark;
    return description + QChar(0x3000) + mark;
}

// The stored bytes of a text field of the well-formed record at record[0]
// without the blanks around them, which the grid's text leaves out too. A
// blank is never the second byte of a double-byte code, so none is cut.
QByteArrayView storedText(QByteArrayView record, SlipRecord::Field field)
{
    QByteArrayView bytes = SlipRecord::fieldAt(record, field);
    while (!bytes.isEmpty() && bytes.front() == ' ')
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return bytes;
}

QString decoded(QByteArrayView bytes) { return MacJapanese::decode(bytes.data(), bytes.size()); }

QList<CsvExport::Refusal> dayRefusals(const QString &date, const QList<RowAmounts> &amounts,
                                      const QStringList &missing);

QString spreadsheetHeader()
{
    return QStringLiteral("日付,行,借方金額,借方科目,借方科目番号,適用,記号,貸方科目,貸方科目番号,貸方金額");
}

QString spreadsheetLine(const QString &date, int rowNumber, const SlipRow &row)
{
    QString line;
    line.reserve(120);
    appendField(line, date);
    appendField(line, QString::number(rowNumber));
    appendField(line, plainAmount(row.debitAmount));
    appendField(line, row.debitTitle);
    appendField(line, row.debitNumber);
    appendField(line, row.description);
    appendField(line, row.mark);
    appendField(line, row.creditTitle);
    appendField(line, row.creditNumber);
    appendField(line, plainAmount(row.creditAmount));
    return line;
}

// The 識別フラグ of the line of row index of a day of count rows, with the
// three empty fields after it (伝票No.: 弥生 numbers the voucher; 決算).
const char *yayoiFlag(int index, int count)
{
    if (count == 1)
        return "2111,,,";
    if (index == 0)
        return "2110,,,";
    return index == count - 1 ? "2101,,," : "2100,,,";
}

// True when date is a day of the month that monthPrefix ("YYYY/MM/") names:
// the only records of a month file that any slip shows.
bool isDayOf(const QString &date, const QString &monthPrefix)
{
    if (date.size() != 10 || !date.startsWith(monthPrefix) || !date.at(8).isDigit() || !date.at(9).isDigit())
        return false;
    const int day = date.at(8).digitValue() * 10 + date.at(9).digitValue();
    return QDate(date.left(4).toInt(), date.mid(5, 2).toInt(), day).isValid();
}

// The file is handed its bytes in pieces of about this size: large enough
// that a write costs little beside making its bytes, small enough that the
// export of any range takes the memory of one month.
constexpr qsizetype kChunkBytes = qsizetype(1) << 20;

class Writer
{
public:
    // With a file, the lines go into it piece by piece (flush); without one,
    // into content.bytes.
    Writer(CsvExport::Format format, CsvExport::Content &content, FileOps::AtomicStream *file)
        : m_format(format), m_content(content), m_file(file), m_out(file ? m_chunk : content.bytes)
    {
        m_out.resize(file ? kChunkBytes + kChunkBytes / 4 : 4096);
        if (m_format == CsvExport::Format::SpreadsheetUtf8) {
            put("\xEF\xBB\xBF");
            appendLine(spreadsheetHeader());
        }
    }

    // A month's records follow: the record before went with the month
    // before, and no row shares its texts.
    void startMonth() { m_previous = {}; }

    // The well-formed record (its 160 bytes, kept by the caller until the
    // next record or startMonth) of row index (from 0) of the count rows of
    // date, in the order of their month file; the last one ends the day.
    void writeRecord(const QString &date, int index, int count, QByteArrayView record)
    {
        ++m_content.rows;
        if (index == 0)
            ++m_content.days;
        if (m_format == CsvExport::Format::SpreadsheetUtf8) {
            // A field as stored in the record before shares its text.
            SlipRow row = SlipRecord::rowAt(record, m_previous, m_previous.isEmpty() ? nullptr : &m_previousRow);
            appendLine(spreadsheetLine(date, index + 1, row));
            m_previousRow = std::move(row);
            m_previous = record;
            return;
        }
        if (index == 0) {
            m_amounts.resize(0);
            m_missing.clear();
        }
        m_amounts.append({storedAmount(SlipRecord::fieldAt(record, SlipRecord::Field::DebitAmount)),
                          storedAmount(SlipRecord::fieldAt(record, SlipRecord::Field::CreditAmount))});
        m_lacking.resize(0);
        writeYayoiLine(yayoiFlag(index, count), date, record, m_amounts.constLast());
        if (!m_lacking.isEmpty()) {
            m_missing.resize(index);
            m_missing.append(m_lacking);
        }
        if (index + 1 == count)
            m_content.refusals += dayRefusals(date, m_amounts, m_missing);
    }

    // Hands the bytes made so far to the file once they fill a piece, or
    // whatever there is with all; without a file, with all, leaves
    // content.bytes the bytes made. False when the file refused them:
    // content.error says why.
    bool flush(bool all = false)
    {
        if (!m_file) {
            if (all)
                m_out.resize(m_used);
            return true;
        }
        if (m_used == 0 || (!all && m_used < kChunkBytes))
            return true;
        if (!m_file->write(QByteArrayView(m_out.constData(), m_used))) {
            m_content.error = m_file->error();
            return false;
        }
        // The same piece of memory takes the next bytes.
        m_used = 0;
        return true;
    }

    bool canEncode() const { return m_encoder.isAvailable(); }

    // Without a file, leaves content.bytes the bytes made so far.
    void finish()
    {
        if (!m_file)
            m_out.resize(m_used);
    }

private:
    // Room for bytes more bytes at m_out's end; where they go.
    char *room(qsizetype bytes)
    {
        if (m_used + bytes > m_out.size())
            m_out.resize(qMax(m_used + bytes, 2 * m_out.size()));
        return m_out.data() + m_used;
    }

    template<qsizetype N>
    void put(const char (&text)[N])
    {
        std::memcpy(room(N - 1), text, N - 1);
        m_used += N - 1;
    }

    // Room for bytes more bytes at to, a place in m_out past m_used; where
    // to is afterwards.
    char *roomAt(char *to, qsizetype bytes)
    {
        const qsizetype at = to - m_out.data();
        if (at + bytes > m_out.size())
            m_out.resize(qMax(at + bytes, 2 * m_out.size()));
        return m_out.data() + at;
    }

    // One line of a day's voucher, written field by field (see CsvExport.h
    // for the fields) from the record's bytes; characters CP932 lacks go to
    // m_lacking. A text field goes from its stored bytes to CP932 through
    // m_codes; one that m_codes cannot vouch for is decoded and its text
    // encoded, quoted where it needs it, as the grid's text would be.
    void writeYayoiLine(const char *flag, const QString &date, QByteArrayView record, const RowAmounts &amounts)
    {
        // Room for the line but for a text written from its text: each such
        // text makes its own room, and this much again for what follows it.
        constexpr qsizetype kLineRoom = MacJapaneseToCp932::kRoomPerByte * SlipRecord::Size + 128;
        char *to = room(kLineRoom);
        const auto text = [&](const QString &field) {
            to = roomAt(to, 2 * Cp932Encoder::kMaxBytesPerUnit * (field.size() + 1) + kLineRoom);
            if (!needsQuotes(field)) {
                to = m_encoder.encode(field, to, &m_lacking);
                return;
            }
            m_quoted.resize(0);
            appendField(m_quoted, field);
            to = m_encoder.encode(m_quoted, to, &m_lacking);
        };
        const auto stored = [&](SlipRecord::Field field) {
            const QByteArrayView bytes = storedText(record, field);
            if (char *const end = m_codes.write(bytes, to))
                to = end;
            else
                text(decoded(bytes));
        };
        const auto literal = [&](std::string_view bytes) { to = std::copy(bytes.begin(), bytes.end(), to); };
        // A blank side is 0: 弥生 wants an amount on every line.
        const auto number = [&](Amount amount) { to = std::to_chars(to, to + 24, amount.yen()).ptr; };

        literal(flag);
        text(date);
        literal(",");
        stored(SlipRecord::Field::DebitTitle);
        literal(",,,,"); // 借方補助科目, 借方部門, 借方税区分
        number(amounts.debit);
        literal(",,"); // 借方税金額
        stored(SlipRecord::Field::CreditTitle);
        literal(",,,,"); // 貸方補助科目, 貸方部門, 貸方税区分
        number(amounts.credit);
        literal(",,"); // 貸方税金額
        // 摘要: the description, then a full-width space and the mark.
        const QByteArrayView description = storedText(record, SlipRecord::Field::Description);
        const QByteArrayView mark = storedText(record, SlipRecord::Field::Mark);
        char *end = m_codes.write(description, to);
        if (end && !description.isEmpty() && !mark.isEmpty())
            end = std::copy_n("\x81\x40", 2, end);
        if (end)
            end = m_codes.write(mark, end);
        if (end) {
            to = end;
        } else {
            // Quotes, when either needs them, go round the whole field.
            const QString descriptionText = decoded(description);
            const QString markText = decoded(mark);
            if (needsQuotes(descriptionText) || needsQuotes(markText)) {
                text(yayoiDescription(descriptionText, markText));
            } else {
                text(descriptionText);
                if (!descriptionText.isEmpty() && !markText.isEmpty())
                    literal("\x81\x40");
                text(markText);
            }
        }
        // 番号, 期日; タイプ 3 is 弥生's 振替伝票 (0 is an entry of its
        // journal book, 1 a 出金伝票, 2 a 入金伝票): the flags already mark
        // the lines as a voucher's, and a slip of this program is a
        // 振替伝票, so 0 would say otherwise; 生成元, 仕訳メモ; 付箋1 and
        // 付箋2 0, no sticky note; 調整 no.
        literal(",,,3,,,0,0,no\r\n");
        m_used = to - m_out.data();
    }

    void appendLine(const QString &line)
    {
        const QByteArray utf8 = line.toUtf8();
        std::memcpy(room(utf8.size()), utf8.constData(), size_t(utf8.size()));
        m_used += utf8.size();
        put("\r\n");
    }

    CsvExport::Format m_format;
    CsvExport::Content &m_content;
    FileOps::AtomicStream *m_file;
    QByteArray m_chunk;
    // The bytes made, in m_used bytes at the start of m_out, whose size is
    // the room it has.
    QByteArray &m_out;
    qsizetype m_used = 0;
    Cp932Encoder m_encoder;
    MacJapaneseToCp932 m_codes{m_encoder};
    // The spreadsheet's record before and its row, whose texts the next
    // record's row shares where their bytes are the same.
    QByteArrayView m_previous;
    SlipRow m_previousRow;
    // Kept from day to day for their memory.
    QString m_quoted;
    QString m_lacking;
    QList<RowAmounts> m_amounts;
    QStringList m_missing;
};

// Refusals a question names one by one; the rest it counts.
constexpr int kListedRefusals = 10;

// 10 to the power kYayoiAmountDigits: the first amount too long for 弥生.
constexpr qint64 yayoiAmountLimit()
{
    qint64 limit = 1;
    for (int i = 0; i < CsvExport::kYayoiAmountDigits; ++i)
        limit *= 10;
    return limit;
}

bool tooLongForYayoi(Amount amount)
{
    return amount.yen() >= yayoiAmountLimit() || amount.yen() <= -yayoiAmountLimit();
}

void appendAmountRefusals(QList<CsvExport::Refusal> &refusals, const QString &date, int row,
                          CsvExport::Refusal::Side side, Amount amount)
{
    using Refusal = CsvExport::Refusal;
    if (amount.yen() < 0)
        refusals.append({.kind = Refusal::Kind::NegativeAmount, .date = date, .row = row, .side = side, .amount = amount});
    if (tooLongForYayoi(amount))
        refusals.append({.kind = Refusal::Kind::AmountTooLong, .date = date, .row = row, .side = side, .amount = amount});
}

// yayoiRefusals of a day whose rows' amounts are read already.
QList<CsvExport::Refusal> dayRefusals(const QString &date, const QList<RowAmounts> &amounts,
                                      const QStringList &missing)
{
    using Refusal = CsvExport::Refusal;
    QList<Refusal> refusals;
    Amount debit;
    Amount credit;
    for (const RowAmounts &row : amounts) {
        debit += row.debit;
        credit += row.credit;
    }
    if (debit != credit)
        refusals.append({.kind = Refusal::Kind::Unbalanced, .date = date, .debitTotal = debit, .creditTotal = credit});
    for (int i = 0; i < amounts.size(); ++i) {
        appendAmountRefusals(refusals, date, i + 1, Refusal::Side::Debit, amounts.at(i).debit);
        appendAmountRefusals(refusals, date, i + 1, Refusal::Side::Credit, amounts.at(i).credit);
        if (i < missing.size() && !missing.at(i).isEmpty())
            refusals.append({.kind = Refusal::Kind::Unrepresentable, .date = date, .row = i + 1, .characters = missing.at(i)});
    }
    return refusals;
}

// Each character with its code point: a user-defined character, or one the
// font lacks, shows as an empty box, and the code still tells which it is.
QString namedCharacters(const QString &characters)
{
    QStringList named;
    for (const uint code : characters.toUcs4()) {
        const char32_t c = code;
        named.append(QStringLiteral("「%1」（U+%2）")
                         .arg(QString::fromUcs4(&c, 1), QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'))));
    }
    return named.join(QStringLiteral("、"));
}

QString refusalLine(const CsvExport::Refusal &refusal)
{
    using Kind = CsvExport::Refusal::Kind;
    const QString where = QStringLiteral("%1 の%2行目：").arg(refusal.date).arg(refusal.row);
    const QString column = refusal.side == CsvExport::Refusal::Side::Credit ? QStringLiteral("貸方金額")
                                                                              : QStringLiteral("借方金額");
    switch (refusal.kind) {
    case Kind::Unbalanced:
        return QStringLiteral("%1：借方の合計 %2 と貸方の合計 %3 が合っていません")
            .arg(refusal.date, refusal.debitTotal.formatted(), refusal.creditTotal.formatted());
    case Kind::NegativeAmount:
        return where + QStringLiteral("%1 %2 はマイナスです").arg(column, refusal.amount.formatted());
    case Kind::AmountTooLong:
        return where + QStringLiteral("%1 %2 は%3桁を超えています")
                           .arg(column, refusal.amount.formatted())
                           .arg(CsvExport::kYayoiAmountDigits);
    case Kind::Unrepresentable:
        return where + QStringLiteral("%1は Shift_JIS で書けません").arg(namedCharacters(refusal.characters));
    }
    return QString();
}

QString monthDate(const QDate &month) { return month.toString(QStringLiteral("yyyy/MM/01")); }

// The months from firstMonth to lastMonth through writer; stops early when
// progress asks to or the file refuses the bytes.
void writeMonths(Writer &writer, CsvExport::Content &content, const QString &appFolder, const QDate &firstMonth,
                 const QDate &lastMonth, const CsvExport::Progress &progress)
{
    QList<QDate> months;
    const QDate first(firstMonth.year(), firstMonth.month(), 1);
    const QDate last(lastMonth.year(), lastMonth.month(), 1);
    for (QDate month = first; month.isValid() && last.isValid() && month <= last; month = month.addMonths(1))
        months.append(month);
    const int total = int(months.size()) * kStepsPerMonth;
    const auto report = [&](int done) {
        if (progress && !progress(done, total))
            content.cancelled = true;
        return !content.cancelled;
    };
    if (!report(0))
        return;

    // The month's records are written one at a time from its bytes: a
    // month's rows never stand all decoded in memory.
    QList<qint32> ordered;
    struct DateOf
    {
        QString text; // as MonthRecords reads it: decoded, blanks trimmed
        bool isDay = false;
    };
    QHash<QByteArray, DateOf> dates;
    for (int m = 0; m < months.size(); ++m) {
        const int base = m * kStepsPerMonth;
        const QString prefix = monthDate(months.at(m)).left(8);
        const MonthFile::MonthBytes file = MonthFile::readMonthBytes(appFolder, months.at(m));
        if (!file.unreadable.isEmpty())
            content.damage.append(file.unreadable);
        // The places of the well-formed records of the month's days, in file
        // order, judged while scan has each record at hand.
        const char *const records = file.bytes.constData();
        const auto record = [records](qint32 i) { return records + qsizetype(i) * SlipRecord::Size; };
        const auto dateBytes = [&record](qint32 i) {
            return QByteArray::fromRawData(record(i) + 1, SlipRecord::DateWidth);
        };
        dates.clear();
        ordered.resize(0);
        int strays = 0;
        QString firstStray;
        const DateOf *judged = nullptr;
        QByteArray judgedBytes;
        // A day's date is its ten stored characters, all of them ASCII, so
        // their bytes sort as their text.
        const auto earlier = [&record](qint32 a, qint32 b) {
            const char *x = record(a) + 1;
            const char *y = record(b) + 1;
            for (int k = 0; k < SlipRecord::DateWidth; ++k) {
                if (x[k] != y[k])
                    return static_cast<unsigned char>(x[k]) < static_cast<unsigned char>(y[k]);
            }
            return false;
        };
        // Whether the days come in date order is judged while scan has each
        // record at hand: a large month is not read once more for it.
        bool sorted = true;
        const MonthRecords::Fault fault =
            MonthRecords::scan(file.bytes, [&](QByteArrayView whole) {
                const qint32 i = qint32((whole.data() - records) / SlipRecord::Size);
                const QByteArray bytes = dateBytes(i);
                // A month's records mostly follow others of their date.
                if (!judged || bytes != judgedBytes) {
                    auto date = dates.find(bytes);
                    if (date == dates.end()) {
                        const QString text = MacJapanese::decode(bytes).trimmed();
                        date = dates.insert(QByteArray(bytes.constData(), bytes.size()), {text, isDayOf(text, prefix)});
                    }
                    judged = &*date;
                    judgedBytes = date.key();
                }
                if (judged->isDay) {
                    if (!ordered.isEmpty() && earlier(i, ordered.constLast()))
                        sorted = false;
                    ordered.append(i);
                } else if (strays++ == 0) {
                    firstStray = judged->text;
                }
                return false;
            }).fault;
        if (fault.found())
            content.damage.append(fault.message(MonthFileNames::slipFileName(months.at(m))));
        if (!report(base + kReadSteps))
            return;

        if (strays > 0)
            content.damage.append(QStringLiteral("「%1」の%2件の記録は日付（%3）がこの月のものではないので、書き出しません。")
                                      .arg(MonthFileNames::slipFileName(months.at(m)))
                                      .arg(strays)
                                      .arg(firstStray.isEmpty() ? QStringLiteral("空白") : firstStray));
        // The days in date order; the rows of a day keep file order. A month
        // file is mostly saved a day after the other: often there is nothing
        // to sort.
        if (!sorted)
            std::stable_sort(ordered.begin(), ordered.end(), earlier);

        const int count = int(ordered.size());
        writer.startMonth();
        for (int first = 0; first < count;) {
            int end = first + 1;
            while (end < count && !earlier(ordered.at(first), ordered.at(end)))
                ++end;
            const QString &date = dates.find(dateBytes(ordered.at(first)))->text;
            for (int i = first; i < end; ++i) {
                writer.writeRecord(date, i - first, end - first, QByteArrayView(record(ordered.at(i)), SlipRecord::Size));
                if ((i + 1) % kRecordsPerCall == 0
                    && !report(base + kReadSteps + int(qint64(i + 1) * (kStepsPerMonth - kReadSteps) / count)))
                    return;
            }
            first = end;
            if (!writer.flush())
                return;
        }
        if (!report(base + kStepsPerMonth))
            return;
    }
    writer.flush(true);
}


} // namespace

CsvExport::Content CsvExport::build(const QString &appFolder, const QDate &firstMonth, const QDate &lastMonth,
                                    Format format, const Progress &progress)
{
    return make(appFolder, firstMonth, lastMonth, format, nullptr, progress);
}

CsvExport::Content CsvExport::write(const QString &appFolder, const QDate &firstMonth, const QDate &lastMonth,
                                    Format format, FileOps::AtomicStream &file, const Progress &progress)
{
    return make(appFolder, firstMonth, lastMonth, format, &file, progress);
}

CsvExport::Content CsvExport::make(const QString &appFolder, const QDate &firstMonth, const QDate &lastMonth,
                                   Format format, FileOps::AtomicStream *file, const Progress &progress)
{
    Content content;
    Writer writer(format, content, file);
    if (format == Format::YayoiImport && !writer.canEncode()) {
        content.error = QStringLiteral("Shift_JIS（CP932）に変換できないため、弥生インポート形式では書き出せません。")
            + QChar(13) + QStringLiteral("表計算用（UTF-8）の形式を選んでください。");
    } else {
        writeMonths(writer, content, appFolder, firstMonth, lastMonth, progress);
    }
    writer.finish();
    return content;
}

QList<CsvExport::Refusal> CsvExport::yayoiRefusals(const QString &date, const QList<SlipRow> &rows,
                                                   const QStringList &missing)
{
    QList<RowAmounts> amounts;
    amounts.reserve(rows.size());
    for (const SlipRow &row : rows)
        amounts.append(amountsOf(row));
    return dayRefusals(date, amounts, missing);
}

QString CsvExport::refusalQuestion(const QList<Refusal> &refusals)
{
    QString text = QStringLiteral("次の%1か所は、弥生会計にそのままでは取り込めません。").arg(refusals.size());
    for (int i = 0; i < refusals.size() && i < kListedRefusals; ++i)
        text += QChar(13) + refusalLine(refusals.at(i));
    if (refusals.size() > kListedRefusals)
        text += QChar(13) + QStringLiteral("ほか%1か所").arg(refusals.size() - kListedRefusals);
    text += QChar(13);
    const bool characters = std::any_of(refusals.cbegin(), refusals.cend(),
                                        [](const Refusal &r) { return r.kind == Refusal::Kind::Unrepresentable; });
    const bool refused = std::any_of(refusals.cbegin(), refusals.cend(),
                                     [](const Refusal &r) { return r.kind != Refusal::Kind::Unrepresentable; });
    if (characters)
        text += QChar(13) + QStringLiteral("Shift_JIS で書けない文字は「?」になります。");
    if (refused)
        text += QChar(13)
            + QStringLiteral("弥生会計は、貸借の合わない伝票と、マイナスや%1桁を超える金額を受け付けません。伝票を直してから書き出すか、書き出したファイルを直してから取り込んでください。")
                  .arg(kYayoiAmountDigits);
    return text + QChar(13)
        + QStringLiteral("このまま書き出しますか？（「いいえ」を選ぶと何も書き出しません。）");
}

QString CsvExport::writeFile(const QString &path, const QByteArray &bytes)
{
    // The folder is the user's: a "<name>.new" there may be theirs.
    FileOps::AtomicWriter writer(path, FileOps::AtomicWriter::Buffer::Unused);
    if (!writer.open())
        return writer.error();
    // The device is a buffer in memory: it takes everything.
    writer.device()->write(bytes);
    if (!writer.commit())
        return writer.error();
    return QString();
}
