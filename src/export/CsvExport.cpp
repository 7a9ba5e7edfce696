#include "export/CsvExport.h"

#include "platform/Cp932.h"
#include "platform/FileOps.h"
#include "slip/Amount.h"
#include "storage/MonthFile.h"
#include "storage/MonthFileNames.h"

#include <QIODevice>

#include <algorithm>

namespace {

// Progress steps of one month: reading it, then its records.
constexpr int kStepsPerMonth = 100;
constexpr int kReadSteps = 20;
// Records between two progress calls.
constexpr int kRecordsPerCall = 512;

const QString kYayoiVoucherOnly = QStringLiteral("2111");
const QString kYayoiVoucherFirst = QStringLiteral("2110");
const QString kYayoiVoucherBetween = QStringLiteral("2100");
const QString kYayoiVoucherLast = QStringLiteral("2101");

// A CSV field: quoted, inner quotes doubled, only when it holds a comma, a
// quote or a line break.
void appendField(QString &line, const QString &text)
{
    if (!line.isEmpty())
        line.append(QLatin1Char(','));
    const bool quote = std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    if (!quote) {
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

// The amount as every total, the check and the print read it, so that the
// balance yayoiRefusals checks is the balance written.
QString yayoiAmount(const QString &cell)
{
    // A blank cell is 0: 弥生 wants an amount on every line.
    return QString::number(Amount::ofCell(cell).yen());
}

QString yayoiDescription(const SlipRow &row)
{
    if (row.mark.isEmpty())
        return row.description;
    if (row.description.isEmpty())
        return row.mark;
    return row.description + QChar(0x3000) + row.mark;
}

// The line into line, whose memory is kept from line to line.
void yayoiLine(QString &line, const QString &flag, const QString &date, const SlipRow &row)
{
    line.resize(0);
    appendField(line, flag);
    appendField(line, QString()); // 伝票No.: 弥生 numbers the voucher
    appendField(line, QString()); // 決算
    appendField(line, date);
    appendField(line, row.debitTitle);
    appendField(line, QString()); // 借方補助科目
    appendField(line, QString()); // 借方部門
    appendField(line, QString()); // 借方税区分
    appendField(line, yayoiAmount(row.debitAmount));
    appendField(line, QString()); // 借方税金額
    appendField(line, row.creditTitle);
    appendField(line, QString()); // 貸方補助科目
    appendField(line, QString()); // 貸方部門
    appendField(line, QString()); // 貸方税区分
    appendField(line, yayoiAmount(row.creditAmount));
    appendField(line, QString()); // 貸方税金額
    appendField(line, yayoiDescription(row));
    appendField(line, QString()); // 番号
    appendField(line, QString()); // 期日
    // タイプ 3 is 弥生's 振替伝票 (0 is an entry of its journal book, 1 a
    // 出金伝票, 2 a 入金伝票). The flags 2111 and 2110..2101 already mark
    // the lines as a voucher's, and a slip of this program is a 振替伝票:
    // 0 would say otherwise.
    appendField(line, QStringLiteral("3"));
    appendField(line, QString()); // 生成元
    appendField(line, QString()); // 仕訳メモ
    appendField(line, QStringLiteral("0")); // 付箋1
    appendField(line, QStringLiteral("0")); // 付箋2
    appendField(line, QStringLiteral("no")); // 調整
}

QString spreadsheetHeader()
{
    return QStringLiteral("日付,行,借方金額,借方科目,借方科目番号,適用,記号,貸方科目,貸方科目番号,貸方金額");
}

QString spreadsheetLine(const MonthFile::DatedRow &record)
{
    const SlipRow &row = record.row;
    QString line;
    line.reserve(120);
    appendField(line, record.date);
    appendField(line, QString::number(record.rowNumber));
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

QString yayoiFlag(int index, int count)
{
    if (count == 1)
        return kYayoiVoucherOnly;
    if (index == 0)
        return kYayoiVoucherFirst;
    return index == count - 1 ? kYayoiVoucherLast : kYayoiVoucherBetween;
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
        if (m_file)
            m_chunk.reserve(kChunkBytes + kChunkBytes / 4);
        m_line.reserve(160);
        if (m_format == CsvExport::Format::SpreadsheetUtf8) {
            m_out.append("\xEF\xBB\xBF");
            appendLine(spreadsheetHeader());
        }
    }

    // The rows of one day, in the order of their month file.
    void writeDay(const QList<const MonthFile::DatedRow *> &day)
    {
        ++m_content.days;
        m_content.rows += int(day.size());
        if (m_format == CsvExport::Format::SpreadsheetUtf8) {
            for (const MonthFile::DatedRow *record : day)
                appendLine(spreadsheetLine(*record));
            return;
        }
        m_rows.clear();
        m_rows.reserve(day.size());
        m_missing.clear();
        for (int i = 0; i < day.size(); ++i) {
            const MonthFile::DatedRow &record = *day.at(i);
            m_rows.append(record.row);
            m_lacking.resize(0);
            yayoiLine(m_line, yayoiFlag(i, int(day.size())), record.date, record.row);
            m_encoder.append(m_line, m_out, &m_lacking);
            m_out.append("\r\n");
            if (!m_lacking.isEmpty()) {
                m_missing.resize(i);
                m_missing.append(m_lacking);
            }
        }
        m_content.refusals += CsvExport::yayoiRefusals(day.first()->date, m_rows, m_missing);
    }

    // Hands the bytes made so far to the file once they fill a piece, or
    // whatever there is with all. False when the file refused them:
    // content.error says why.
    bool flush(bool all = false)
    {
        if (!m_file || m_chunk.isEmpty() || (!all && m_chunk.size() < kChunkBytes))
            return true;
        if (!m_file->write(m_chunk)) {
            m_content.error = m_file->error();
            return false;
        }
        // The same piece of memory takes the next bytes.
        m_chunk.resize(0);
        return true;
    }

    bool canEncode() const { return m_encoder.isAvailable(); }

private:
    void appendLine(const QString &line)
    {
        m_out.append(line.toUtf8());
        m_out.append("\r\n");
    }

    CsvExport::Format m_format;
    CsvExport::Content &m_content;
    FileOps::AtomicStream *m_file;
    QByteArray m_chunk;
    QByteArray &m_out;
    Cp932Encoder m_encoder;
    // Kept from day to day for their memory.
    QString m_line;
    QString m_lacking;
    QList<SlipRow> m_rows;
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
                          CsvExport::Refusal::Side side, const QString &cell)
{
    using Refusal = CsvExport::Refusal;
    const Amount amount = Amount::ofCell(cell);
    if (amount.yen() < 0)
        refusals.append({.kind = Refusal::Kind::NegativeAmount, .date = date, .row = row, .side = side, .amount = amount});
    if (tooLongForYayoi(amount))
        refusals.append({.kind = Refusal::Kind::AmountTooLong, .date = date, .row = row, .side = side, .amount = amount});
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
        return content;
    }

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
        return content;

    QList<const MonthFile::DatedRow *> ordered;
    QList<const MonthFile::DatedRow *> day;
    for (int m = 0; m < months.size(); ++m) {
        const int base = m * kStepsPerMonth;
        const QString date = monthDate(months.at(m));
        // One month at a time: its records go before the next is read.
        const MonthFile::MonthContent month = MonthFile::readMonth(appFolder, months.at(m));
        if (month.damaged)
            content.damage.append(month.message);
        if (!report(base + kReadSteps))
            return content;

        // The days in date order; the rows of a day keep file order.
        const QString prefix = date.left(8);
        ordered.clear();
        ordered.reserve(month.records.size());
        int strays = 0;
        QString firstStray;
        // The records of a date share its text: each date is judged once.
        QString judged;
        bool judgedIsDay = false;
        for (const MonthFile::DatedRow &record : month.records) {
            if (record.date.isEmpty() || record.date != judged) {
                judged = record.date;
                judgedIsDay = isDayOf(record.date, prefix);
            }
            if (judgedIsDay) {
                ordered.append(&record);
            } else if (strays++ == 0) {
                firstStray = record.date;
            }
        }
        if (strays > 0)
            content.damage.append(QStringLiteral("「%1」の%2件の記録は日付（%3）がこの月のものではないので、書き出しません。")
                                      .arg(MonthFileNames::slipFileName(months.at(m)))
                                      .arg(strays)
                                      .arg(firstStray.isEmpty() ? QStringLiteral("空白") : firstStray));
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const MonthFile::DatedRow *a, const MonthFile::DatedRow *b) { return a->date < b->date; });

        const int count = int(ordered.size());
        day.clear();
        for (int i = 0; i < count; ++i) {
            day.append(ordered.at(i));
            if (i + 1 == count || ordered.at(i + 1)->date != ordered.at(i)->date) {
                writer.writeDay(day);
                day.clear();
                if (!writer.flush())
                    return content;
            }
            if ((i + 1) % kRecordsPerCall == 0
                && !report(base + kReadSteps + int(qint64(i + 1) * (kStepsPerMonth - kReadSteps) / count)))
                return content;
        }
        if (!report(base + kStepsPerMonth))
            return content;
    }
    writer.flush(true);
    return content;
}

QList<CsvExport::Refusal> CsvExport::yayoiRefusals(const QString &date, const QList<SlipRow> &rows,
                                                   const QStringList &missing)
{
    QList<Refusal> refusals;
    Amount debit;
    Amount credit;
    for (const SlipRow &row : rows) {
        debit += Amount::ofCell(row.debitAmount);
        credit += Amount::ofCell(row.creditAmount);
    }
    if (debit != credit)
        refusals.append({.kind = Refusal::Kind::Unbalanced, .date = date, .debitTotal = debit, .creditTotal = credit});
    for (int i = 0; i < rows.size(); ++i) {
        appendAmountRefusals(refusals, date, i + 1, Refusal::Side::Debit, rows.at(i).debitAmount);
        appendAmountRefusals(refusals, date, i + 1, Refusal::Side::Credit, rows.at(i).creditAmount);
        if (i < missing.size() && !missing.at(i).isEmpty())
            refusals.append({.kind = Refusal::Kind::Unrepresentable, .date = date, .row = i + 1, .characters = missing.at(i)});
    }
    return refusals;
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
