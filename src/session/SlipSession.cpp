#include "session/SlipSession.h"

#include "session/UnmovedOutputSlips.h"

#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "platform/MacJapanese.h"
#include "platform/Messages.h"
#include "slip/Amount.h"
#include "slip/AmountCell.h"
#include "slip/SlipLayout.h"
#include "storage/MonthFile.h"
#include "storage/MonthRecords.h"
#include "text/Format.h"
#include "text/TabSeparated.h"

#include <QFileInfo>
#include <QStringList>

using namespace SlipLayout;

namespace {

const QString kSlipFull = QStringLiteral("伝票は%1行までです。最後の行が空いていないので、行を挿入できません。")
                              .arg(SlipLayout::kRows);

bool isAmountColumn(int column) { return column == kDebitAmount || column == kCreditAmount; }
bool isAccountColumn(int column) { return column == kDebitTitle || column == kCreditTitle; }
int numberColumnOf(int column) { return column == kDebitTitle ? kDebitNumber : kCreditNumber; }

// An account number as typed: digits only, full-width ones (a Japanese
// input method's) counted as half-width; empty when text is no number.
QString accountNumberTyped(const QString &text)
{
    QString digits;
    for (QChar c : text.trimmed()) {
        if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19)
            c = QChar(c.unicode() - 0xFF10 + '0');
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QString();
        digits += c;
    }
    return digits.size() <= kNumberBytes ? digits : QString();
}

QString descriptionText(const QString &text) { return isBlank(text) ? QString() : Format::trimBlanks(text); }

// The visible columns by the names the user reads in the check's messages.
QString columnName(int column)
{
    switch (column) {
    case kDebitAmount: return QStringLiteral("借方金額");
    case kDebitTitle: return QStringLiteral("借方科目");
    case kDescription: return QStringLiteral("適用内容");
    case kMark: return QStringLiteral("記号");
    case kCreditTitle: return QStringLiteral("貸方科目");
    case kCreditAmount: return QStringLiteral("貸方金額");
    default: return QString();
    }
}

// A pasted text as a message quotes it: a long one cut, so that the message stays readable.
QString quoted(const QString &text)
{
    constexpr qsizetype kLongest = 40;
    const QString shown = text.size() > kLongest ? text.left(kLongest) + QChar(0x2026) : text;
    return QChar(0x300C) + shown + QChar(0x300D);
}

bool hasLineOrTab(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// The records rows were read from, in order.
QList<QByteArray> recordsOf(const QList<SlipRow> &rows)
{
    QList<QByteArray> records;
    records.reserve(rows.size());
    for (const SlipRow &row : rows)
        records.append(row.source);
    return records;
}

} // namespace

SlipSession::SlipSession(const QString &appFolder, QObject *parent) : QObject(parent), m_appFolder(appFolder)
{
    m_history.reset(m_slip.rows());
    m_shownRows = m_slip.rows();
}

void SlipSession::loadSettings(int accountCapacity, int descriptionCapacity)
{
    AccountTable::LoadResult loaded = AccountTable::load(m_appFolder, accountCapacity);
    if (!loaded.message.isEmpty())
        emit messageRaised(loaded.message);
    m_accounts = loaded.table;
    m_descriptions = DescriptionList::load(m_appFolder, descriptionCapacity);
}

bool SlipSession::replaceDescriptions(const QList<SettingsFiles::DescriptionRecord> &records)
{
    if (!mayWrite())
        return false;
    m_descriptions.setRecords(records);
    const QString error = DescriptionList::save(m_appFolder, records);
    if (error.isEmpty())
        return true;
    emit messageRaised(QStringLiteral("適用内容を保存できませんでした。") + QChar(13) + error);
    return false;
}

SlipTotals SlipSession::totals() const
{
    if (m_typingPending && isAmountColumn(m_column))
        return SlipTotals::running(m_slip, m_row, m_column, m_typing);
    return SlipTotals::of(m_slip);
}

bool SlipSession::isSaved() const
{
    return !m_typingPending && m_history.isClean() && m_date == m_fileDate && m_pendingImport.isEmpty();
}

void SlipSession::setCurrentCell(int row, int column)
{
    storeTyping(StoreBy::Leaving);
    const bool moved = row != m_row || column != m_column;
    m_row = row;
    m_column = column;
    settle();
    if (moved)
        setSelectionEnd(0);
    if (moved)
        emit currentCellChanged(m_row, m_column);
}

void SlipSession::setTyping(const QString &text)
{
    if (m_row < 1 || m_column < 1 || !mayEdit())
        return;
    m_typing = text;
    m_typingPending = true;
    settle();
    // Typing edits the cell: the rows chosen are no longer what the user acts on.
    setSelectionEnd(0);
}

void SlipSession::dropTyping()
{
    if (!m_typingPending)
        return;
    m_typingPending = false;
    m_typing.clear();
    settle();
}

bool SlipSession::confirmTyping()
{
    if (m_row < 1 || m_column < 1)
        return true;
    const bool taken = storeTyping(StoreBy::Return);
    settle();
    if (!taken)
        emit refused();
    else
        emit cellEdited(m_row, m_column);
    return taken;
}

void SlipSession::emptyCurrentCell()
{
    if (m_row < 1 || m_column < 1 || !mayEdit())
        return;
    dropTyping();
    if (isAccountColumn(m_column))
        m_slip.setText(m_row, numberColumnOf(m_column), QString());
    m_slip.setText(m_row, m_column, QString());
    settle();
    emit cellEdited(m_row, m_column);
}

bool SlipSession::fillDifference()
{
    if (!isAmountColumn(m_column) || !isBlank(m_slip.text(m_row, m_column))
        || (m_typingPending && !m_typing.isEmpty()))
        return false;
    const SlipTotals sums = SlipTotals::of(m_slip);
    const Amount difference = m_column == kDebitAmount ? sums.credit - sums.debit : sums.debit - sums.credit;
    if (difference <= Amount() || !Amount::fitsCell(difference) || !mayEdit())
        return false;
    m_typingPending = false;
    m_typing.clear();
    m_slip.setText(m_row, m_column, difference.cellText());
    settle();
    emit cellEdited(m_row, m_column);
    return true;
}

bool SlipSession::pickAccount(const QString &title, const QString &number)
{
    if (m_row < 1 || !isAccountColumn(m_column) || !mayEdit())
        return false;
    m_typingPending = false;
    m_typing.clear();
    m_slip.setText(m_row, m_column, title);
    m_slip.setText(m_row, numberColumnOf(m_column), number);
    settle();
    emit cellEdited(m_row, m_column);
    return true;
}

bool SlipSession::pickDescription(const QString &text)
{
    if (m_row < 1 || !mayEdit())
        return false;
    // Typing for this row's description is replaced by the pick, which
    // follows the stored text; typing for any other cell is stored there first.
    if (!(m_typingPending && m_column == kDescription))
        storeTyping(StoreBy::Return);
    const QString before = m_slip.text(m_row, kDescription);
    m_typingPending = false;
    m_typing.clear();
    m_slip.setText(m_row, kDescription, MacJapanese::leftBytes(before + text, kDescriptionBytes));
    settle();
    emit cellEdited(m_row, kDescription);
    return true;
}

bool SlipSession::insertRow()
{
    if (!mayEdit())
        return false;
    if (m_row < 1) {
        emit refused();
        return false;
    }
    storeTyping(StoreBy::Return);
    if (hasRowSelection()) {
        const RowRange chosen = selectedRows();
        return insertRowsAt(chosen.first, QList<SlipRow>(chosen.count),
                            QStringLiteral("伝票は%1行までです。最後の%2行が空いていないので、%2行を挿入できません。")
                                .arg(kRows)
                                .arg(chosen.count));
    }
    if (!m_slip.insertRow(m_row)) {
        settle();
        emit messageRaised(kSlipFull);
        return false;
    }
    settle();
    return true;
}

bool SlipSession::deleteRow()
{
    if (!mayEdit())
        return false;
    if (m_row < 1) {
        emit refused();
        return false;
    }
    storeTyping(StoreBy::Return);
    if (hasRowSelection()) {
        const RowRange chosen = selectedRows();
        removeRows(chosen.first, chosen.count);
        return true;
    }
    m_slip.removeRow(m_row);
    settle();
    return true;
}

SlipSession::RowRange SlipSession::selectedRows() const
{
    if (m_row < 1)
        return {};
    if (m_selectionEnd < 1)
        return {m_row, 1};
    return {qMin(m_row, m_selectionEnd), qAbs(m_row - m_selectionEnd) + 1};
}

void SlipSession::extendRowSelection(int row)
{
    if (m_row < 1 || m_column < 1)
        return;
    storeTyping(StoreBy::Leaving);
    settle();
    setSelectionEnd(qBound(1, row, kRows));
}

void SlipSession::clearRowSelection() { setSelectionEnd(0); }

void SlipSession::setSelectionEnd(int row)
{
    if (row == m_selectionEnd)
        return;
    m_selectionEnd = row;
    emit rowSelectionChanged();
}

QString SlipSession::rowsAsText(int first, int count) const
{
    QString text;
    const int last = qMin(kRows, first + count - 1);
    for (int row = qMax(1, first); row <= last; ++row) {
        QStringList fields;
        for (int column = kDebitAmount; column <= kCreditAmount; ++column) {
            const QString &cell = m_slip.text(row, column);
            fields.append(isAmountColumn(column) ? Format::removeAll(Format::trimBlanks(cell), QStringLiteral(","))
                                                 : cell);
        }
        text += TabSeparated::line(fields);
    }
    return text;
}

QString SlipSession::copyRows()
{
    const RowRange rows = selectedRows();
    if (rows.count == 0) {
        emit refused();
        return QString();
    }
    storeTyping(StoreBy::Return);
    settle();
    return rowsAsText(rows.first, rows.count);
}

QString SlipSession::cutRows()
{
    if (!mayEdit())
        return QString();
    const RowRange rows = selectedRows();
    // Typing that cannot be stored (an unknown account number) would be
    // lost with its row, or left over another row.
    if (rows.count == 0 || !storeTyping(StoreBy::Return)) {
        settle();
        emit refused();
        return QString();
    }
    const QString text = rowsAsText(rows.first, rows.count);
    removeRows(rows.first, rows.count);
    return text;
}

void SlipSession::removeRows(int first, int count)
{
    QList<SlipRow> rows = m_slip.rows();
    rows.remove(first - 1, count);
    rows.resize(kRows);
    m_slip.assign(rows);
    const bool moved = m_row != first;
    m_row = first;
    settle();
    setSelectionEnd(0);
    if (moved)
        emit currentCellChanged(m_row, m_column);
}

bool SlipSession::insertRowsAt(int first, const QList<SlipRow> &rows, const QString &refusal)
{
    const int count = int(rows.size());
    bool room = first + count - 1 <= kRows;
    for (int row = kRows - count + 1; room && row <= kRows; ++row)
        room = m_slip.isEmptyRow(row);
    if (!room) {
        settle();
        emit messageRaised(refusal);
        return false;
    }
    QList<SlipRow> all = m_slip.rows();
    for (int k = 0; k < count; ++k)
        all.insert(first - 1 + k, rows.at(k));
    all.resize(kRows);
    m_slip.assign(all);
    const bool moved = m_row != first;
    m_row = first;
    settle();
    if (moved)
        emit currentCellChanged(m_row, m_column);
    // The rows put in are chosen, as a spreadsheet chooses what it pasted:
    // the user sees them, and a deletion takes them out again.
    setSelectionEnd(first + count - 1);
    return true;
}

bool SlipSession::pasteRows(const QString &text)
{
    if (!mayEdit())
        return false;
    const RowRange at = selectedRows();
    const QList<QStringList> lines = TabSeparated::parse(text);
    if (at.count == 0 || lines.isEmpty()) {
        emit refused();
        return false;
    }
    QList<SlipRow> rows;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        SlipRow row;
        const QString fault = rowOfFields(lines.at(k), &row);
        if (!fault.isEmpty()) {
            emit messageRaised(QStringLiteral("クリップボードの%1行目の").arg(k + 1) + fault + QChar(13)
                               + QStringLiteral("何もペーストしていません（伝票は変わっていません）。"));
            return false;
        }
        rows.append(row);
    }
    if (!storeTyping(StoreBy::Return)) {
        settle();
        emit refused();
        return false;
    }
    return insertRowsAt(at.first, rows,
                        QStringLiteral("伝票は%1行までです。%2行をペーストする場所がありません。"
                                       "最後の%2行が空いていないか、伝票の終わりを越えます。")
                            .arg(kRows)
                            .arg(rows.size()));
}

QString SlipSession::rowOfFields(const QStringList &fields, SlipRow *row) const
{
    for (qsizetype extra = kVisibleColumns; extra < fields.size(); ++extra)
        if (!isBlank(fields.at(extra)))
            return QStringLiteral("%1列目%2は、伝票の列（%3列）の外にあります。")
                .arg(extra + 1)
                .arg(quoted(fields.at(extra)))
                .arg(kVisibleColumns);
    Slip one;
    for (int column = kDebitAmount; column <= kCreditAmount; ++column) {
        const QString field = column - 1 < fields.size() ? fields.at(column - 1) : QString();
        if (isBlank(field))
            continue;
        const QString named = columnName(column) + quoted(field);
        if (isAmountColumn(column)) {
            if (!Amount::parseTyped(field))
                return named + QStringLiteral("は、金額として受け付けられません。");
            one.setText(1, column, AmountCell::onReturn(field));
        } else if (isAccountColumn(column)) {
            const QString title = field.trimmed();
            QString number = accountNumberTyped(title);
            QString known = number.isEmpty() ? QString() : m_accounts.titleOf(number);
            if (number.isEmpty()) {
                for (const SettingsFiles::AccountRecord &record : m_accounts.records())
                    if (record.title == title && title != QStringLiteral("***")) {
                        known = title;
                        number = record.number;
                        break;
                    }
            }
            if (known.isEmpty())
                return named + QStringLiteral("は、勘定科目の名前にも科目番号にもありません。");
            one.setText(1, column, known);
            one.setText(1, numberColumnOf(column), number);
        } else {
            const int bytes = column == kDescription ? kDescriptionBytes : kMarkBytes;
            if (hasLineOrTab(field))
                return named + QStringLiteral("には、改行やタブがあります。セルには入りません。");
            if (!MacJapanese::canEncode(field))
                return named + QStringLiteral("には、伝票に保存できない文字があります。");
            if (MacJapanese::byteLength(field) > bytes)
                return named + QStringLiteral("は長すぎます（半角%1文字、全角%2文字まで）。").arg(bytes).arg(bytes / 2);
            one.setText(1, column, column == kDescription ? descriptionText(field) : field);
        }
    }
    *row = one.row(1);
    return QString();
}

bool SlipSession::copyRowAbove()
{
    if (!mayEdit())
        return false;
    storeTyping(StoreBy::Return);
    // Only into an empty row: a row already keyed is never overwritten.
    if (m_row < 2 || !m_slip.isEmptyRow(m_row)) {
        settle();
        emit refused();
        return false;
    }
    SlipRow copy = m_slip.row(m_row - 1);
    copy.source = {};
    m_slip.setRow(m_row, copy);
    settle();
    return true;
}

bool SlipSession::undo()
{
    if (m_typingPending) {
        dropTyping();
        return true;
    }
    if (!m_history.canUndo()) {
        emit refused();
        return false;
    }
    showHistoryStep([this] { m_history.undo(); });
    return true;
}

bool SlipSession::redo()
{
    if (m_typingPending || !m_history.canRedo()) {
        emit refused();
        return false;
    }
    showHistoryStep([this] { m_history.redo(); });
    return true;
}

void SlipSession::showHistoryStep(const std::function<void()> &step)
{
    const QList<SlipRow> before = m_slip.rows();
    step();
    m_slip.assign(m_history.current());
    // The cell that changed becomes current, as in a spreadsheet.
    if (const auto changed = SlipHistory::firstDifference(before, m_slip.rows())) {
        m_row = changed->row;
        m_column = changed->column;
    }
    settle();
    emit currentCellChanged(m_row, m_column);
}

SlipCheck::Fault SlipSession::check()
{
    // What the field holds is part of the slip the user sees.
    storeTyping(StoreBy::Return);
    const SlipCheck::Fault fault = SlipCheck::check(m_slip);
    settle();
    if (fault.found()) {
        emit messageRaised(fault.message);
        setSelectionEnd(0);
        m_row = fault.row;
        m_column = fault.column;
        emit currentCellChanged(m_row, m_column);
    }
    return fault;
}

SlipSession::SaveOutcome SlipSession::checkAndSave()
{
    // Read-only, a slip as the file holds it needs no save (nor a check: a
    // slip someone else saved is not this copy's to judge).
    if (isReadOnly()) {
        if (isSaved())
            return SaveOutcome::Saved;
        mayWrite();
        return SaveOutcome::NotWritten;
    }
    // Nothing to save: nothing is checked or written, so a folder that
    // cannot be written, or a slip stored faulty by another program, never
    // keeps the user from leaving a slip they did not change.
    if (isSaved())
        return SaveOutcome::Saved;
    if (check().found())
        return SaveOutcome::Refused;
    if (!save()) {
        settle();
        return SaveOutcome::NotWritten;
    }
    // A saved slip starts a new history, clean at the state in the file.
    m_history.reset(m_slip.rows());
    settle();
    return SaveOutcome::Saved;
}

bool SlipSession::store(int row, int column, const QString &text, StoreBy rule)
{
    switch (column) {
    case kDebitAmount:
    case kCreditAmount:
        m_slip.setText(row, column, rule == StoreBy::Return || text.isEmpty() ? AmountCell::onReturn(text)
                                                                              : AmountCell::onLeave(text));
        return true;
    case kDebitTitle:
    case kCreditTitle: {
        // Digits typed into an account column name the account by its
        // number; other text (the title the field was loaded with) leaves
        // the cell to the panel. Only Return takes a number.
        if (rule != StoreBy::Return)
            return true;
        // The field opens on the cell's title and keys go after it: the
        // digits typed there name the account that replaces it.
        QString typed = text.trimmed();
        const QString stored = m_slip.text(row, column).trimmed();
        if (!stored.isEmpty() && typed.startsWith(stored))
            typed = typed.mid(stored.size());
        const QString number = accountNumberTyped(typed);
        if (number.isEmpty())
            return true;
        const QString title = m_accounts.titleOf(number);
        if (title.isEmpty())
            return false;
        m_slip.setText(row, column, title);
        m_slip.setText(row, numberColumnOf(column), number);
        return true;
    }
    case kDescription:
        m_slip.setText(row, kDescription,
                       descriptionText(rule == StoreBy::Return ? m_descriptions.textOfCode(text).value_or(text) : text));
        return true;
    case kMark:
        m_slip.setText(row, kMark, text);
        return true;
    default:
        return true;
    }
}

bool SlipSession::storeTyping(StoreBy rule)
{
    if (!m_typingPending)
        return true;
    if (!store(m_row, m_column, m_typing, rule))
        return false;
    m_typingPending = false;
    m_typing.clear();
    return true;
}

void SlipSession::settle()
{
    if (!m_typingPending)
        m_history.record(m_slip.rows());
    if (m_slip.rows().constData() != m_shownRows.constData() && m_slip.rows() != m_shownRows) {
        m_shownRows = m_slip.rows();
        emit rowsChanged();
        // The rows chosen were chosen among rows that have changed.
        setSelectionEnd(0);
    }
    const SlipTotals now = totals();
    if (now.debit != m_shownTotals.debit || now.credit != m_shownTotals.credit) {
        m_shownTotals = now;
        emit totalsChanged();
    }
    if (isSaved() != m_shownSaved) {
        m_shownSaved = isSaved();
        emit savedChanged(m_shownSaved);
    }
    if (m_keepRecovery)
        updateRecovery();
}

bool SlipSession::mayEdit()
{
    if (!isReadOnly())
        return true;
    emit refused();
    return false;
}

bool SlipSession::mayWrite()
{
    if (!isReadOnly())
        return true;
    emit messageRaised(m_readOnlyReason);
    return false;
}

void SlipSession::setReadOnly(const QString &reason)
{
    m_readOnlyReason = reason;
}

void SlipSession::keepRecoveryFile()
{
    m_keepRecovery = true;
    updateRecovery();
}

void SlipSession::discardRecovery()
{
    // A read-only copy keeps none, and must not take the writer's.
    if (!m_keepRecovery)
        return;
    m_keepRecovery = false;
    RecoveryFile::remove(m_appFolder);
    m_recoveryWritten = false;
}

RecoveryFile::Content SlipSession::recoveryContent() const
{
    RecoveryFile::Content content;
    content.writtenAt = Clock::now();
    content.workingDate = m_date;
    content.fileDate = m_fileDate;
    content.fileRecords = m_fileRecords;
    int last = kRows;
    while (last > 0 && m_slip.isEmptyRow(last))
        --last;
    for (int row = 1; row <= last; ++row)
        content.rows.append(m_slip.row(row));
    content.pendingImport = m_pendingImport;
    content.moveWritten = m_moveWritten;
    return content;
}

void SlipSession::updateRecovery()
{
    // Typing counts once it is stored: writing at every key would make
    // typing wait on the disk.
    const bool storedIsSaved = m_history.isClean() && m_date == m_fileDate && m_pendingImport.isEmpty();
    if (storedIsSaved) {
        if (m_recoveryWritten) {
            RecoveryFile::remove(m_appFolder);
            m_recoveryWritten = false;
        }
        return;
    }
    if (m_recoveryWritten && m_recoveredDate == m_date
        && (m_recoveredRows.constData() == m_slip.rows().constData() || m_recoveredRows == m_slip.rows()))
        return;
    const QString error = RecoveryFile::write(m_appFolder, recoveryContent());
    m_recoveredRows = m_slip.rows();
    m_recoveredDate = m_date;
    m_recoveryWritten = error.isEmpty();
    if (!error.isEmpty() && !m_recoveryProblemTold) {
        m_recoveryProblemTold = true;
        emit messageRaised(QStringLiteral("保存していない伝票を控えるファイル「%1」を書けません（%2）。\r"
                                          "プログラムが途中で終わると、保存していない行は失われます。"
                                          "こまめに保存してください。")
                               .arg(RecoveryFile::fileName(), error));
    }
}

void SlipSession::recover(const RecoveryFile::Content &content)
{
    clear();
    // The date the slip was read from, as its file holds it now: undo goes
    // back to it, and it is the saved state.
    m_date = content.fileDate;
    m_fileDate = content.fileDate;
    load();
    m_history.reset(m_slip.rows());
    // A save must find the records the slip was read from, as the lost copy
    // read them.
    m_fileRecords = content.fileRecords;
    putRows(content.rows);
    m_date = content.workingDate;
    if (!content.pendingImport.isEmpty() && FileOps::exists(content.pendingImport.source))
        m_pendingImport = content.pendingImport;
    emit workingDateChanged(m_date);
    emit currentCellChanged(0, 0);
    settle();
}

void SlipSession::clear()
{
    m_slip.clear();
    // An output slip whose rows were not saved stays in the output folder.
    m_pendingImport = {};
    m_row = 0;
    m_column = 0;
    m_typing.clear();
    m_typingPending = false;
    setSelectionEnd(0);
}

void SlipSession::openDate(const QDate &date)
{
    clear();
    m_date = date;
    m_fileDate = date;
    const int rowCount = load();
    // Importing moves the output slip's file: that is a writer's work.
    if (!isReadOnly())
        importOutputSlips(rowCount);
    m_history.reset(m_slip.rows());
    emit workingDateChanged(m_date);
    emit currentCellChanged(0, 0);
    settle();
}

void SlipSession::startAt(const QDate &date)
{
    m_date = date;
    m_fileDate = date;
    m_fileRecords.reset();
    emit workingDateChanged(m_date);
    settle();
}

bool SlipSession::changeDate(const QDate &date)
{
    if (date == m_date)
        return true;
    if (!mayWrite())
        return false;
    if (date == m_fileDate) {
        m_moveTargetRecords.reset();
    } else {
        // The slip joins the rows the date already holds, after them: a
        // date with rows of its own is changed to only when the user says so.
        const MonthFile::LoadResult target = MonthFile::load(m_appFolder, date);
        if (target.damaged) {
            emit messageRaised(target.message);
            return false;
        }
        if (!target.rows.isEmpty()
            && !Messages::ask(QStringLiteral("%1 には、保存された伝票が %2 行あります。\r"
                                             "この伝票の行を、その後ろに加えますか？")
                                  .arg(MonthRecords::dateText(date))
                                  .arg(target.rows.size())))
            return false;
        m_moveTargetRecords = recordsOf(target.rows);
    }
    m_date = date;
    emit workingDateChanged(m_date);
    settle();
    return true;
}

void SlipSession::reload()
{
    clear();
    m_fileDate = m_date;
    load();
    m_history.reset(m_slip.rows());
    emit currentCellChanged(0, 0);
    settle();
}

bool SlipSession::restoreMonth(const QDate &month, const QString &source)
{
    if (!mayWrite())
        return false;
    const MonthFile::SaveResult result = MonthFile::restore(m_appFolder, month, source);
    if (!result.replaced) {
        emit messageRaised(result.message);
        return false;
    }
    if (!result.note.isEmpty())
        emit messageRaised(result.note);
    if (!result.ok)
        emit messageRaised(result.message);
    // The slip on screen came from the file before the restore.
    if (month.year() == m_date.year() && month.month() == m_date.month())
        reload();
    return true;
}

int SlipSession::putRows(const QList<SlipRow> &rows)
{
    m_slip.clear();
    const int shown = int(qMin<qsizetype>(rows.size(), kRows));
    for (int row = 1; row <= shown; ++row)
        m_slip.setRow(row, rows.at(row - 1));
    return shown;
}

void SlipSession::noteFileRecords(const QList<SlipRow> &rows) { m_fileRecords = recordsOf(rows); }

QString SlipSession::dateText() const { return m_date.toString(QStringLiteral("yyyy/MM/dd")); }

int SlipSession::load()
{
    MonthFile::LoadResult result = MonthFile::load(m_appFolder, m_date);
    if (result.damaged && result.fileExists && !isReadOnly())
        offerToSetDamageAside(result);
    noteFileRecords(result.rows);
    if (!result.message.isEmpty())
        emit messageRaised(result.message);
    if (!result.fileExists)
        return 0;
    // A longer slip is shown as far as the grid goes; saving it is refused, so
    // the rows beyond stay in the file.
    const int shown = putRows(result.rows);
    if (result.rows.size() > kRows)
        emit messageRaised(QStringLiteral("%1 の伝票は %2 行あり、画面に入るのは %3 行までです。")
                               .arg(dateText())
                               .arg(result.rows.size())
                               .arg(kRows)
                           + QChar(13)
                           + QStringLiteral("この日付の伝票は保存できません（ファイルの記録はそのまま残ります）。"));
    return shown;
}

void SlipSession::offerToSetDamageAside(MonthFile::LoadResult &result)
{
    // The way out is offered as soon as the damage is found, whatever the
    // slip on screen will be: no check, no save of the user's own rows first.
    const QString question = result.message + QChar(13) + QChar(13)
        + QStringLiteral("壊れたファイルは手を加えずに別の名前で残し、読める記録で新しいファイルを作りますか？\r"
                         "（「いいえ」: このまま開きます。この日付を保存するときに、もう一度尋ねます。）");
    if (!Messages::ask(question))
        return;
    MonthFile::SaveOptions options;
    options.setDamagedFileAside = true;
    options.expectedDateRecords = recordsOf(result.rows);
    const MonthFile::SaveResult saved = MonthFile::save(m_appFolder, m_date, result.rows, {}, options);
    if (!saved.ok) {
        emit messageRaised(saved.message);
        return;
    }
    if (!saved.note.isEmpty())
        emit messageRaised(saved.note);
    result = MonthFile::load(m_appFolder, m_date);
}

void SlipSession::importOutputSlips(int rowCount)
{
    const OutputSlipImport::Result result =
        OutputSlipImport::readForDate(m_appFolder, dateText(), rowCount, kRows, Clock::now(),
                                      [this](const QString &title) { return m_accounts.numberOf(title); });
    // Rows a save already wrote, from a file that could not be moved then:
    // moved now if it can be, never taken again.
    if (!result.pending.isEmpty() && UnmovedOutputSlips::contains(m_appFolder, result.pending)) {
        if (OutputSlipImport::moveToDone(result.pending).moved())
            UnmovedOutputSlips::remove(m_appFolder, result.pending);
        return;
    }
    // A folder that cannot be read would say so at every date: once is enough.
    if (result.folderUnreadable) {
        if (!m_outputFolderProblemTold)
            emit messageRaised(result.message);
        m_outputFolderProblemTold = true;
        return;
    }
    if (!result.message.isEmpty())
        emit messageRaised(result.message);

    // The file leaves the output folder with the save that writes its rows
    // into the month file, never before: until then it can be imported again.
    m_pendingImport = result.pending;
    if (result.imported && result.rows.isEmpty()) {
        const OutputSlipImport::MoveResult moved = OutputSlipImport::moveToDone(m_pendingImport);
        if (!moved.moved())
            emit messageRaised(moved.message);
        m_pendingImport = {};
    }
    int row = rowCount;
    for (const SlipRow &record : result.rows)
        m_slip.setRow(++row, record);
}

bool SlipSession::save()
{
    if (m_date == m_fileDate)
        return writeDate(m_date, m_slip.rows(), m_fileRecords, true);

    // The slip moves to its new date: the rows the new date holds stay, the
    // slip's come after them. The new date is written first, so that a
    // crash between the two writes leaves a copy behind, never a loss.
    const QDate from = m_fileDate;
    const std::optional<QList<QByteArray>> sourceRecords = m_fileRecords;
    const MonthFile::LoadResult target = MonthFile::load(m_appFolder, m_date);
    const QList<QByteArray> targetRecords = recordsOf(target.rows);
    if (m_moveTargetRecords && targetRecords != *m_moveTargetRecords) {
        emit messageRaised(QStringLiteral("%1 の伝票は、日付けを変更したあとで別の振替伝票が保存しています。\r"
                                          "伝票は保存されていません。日付けの変更をやり直してください。")
                               .arg(dateText()));
        return false;
    }
    if (!writeDate(m_date, target.rows + m_slip.rows(), targetRecords, true))
        return false;
    // Should this copy end now, the next start must not offer the slip back
    // (it would be saved twice) but say that the old date still holds it.
    m_moveWritten = true;
    if (m_keepRecovery) {
        m_recoveryWritten = false;
        updateRecovery();
    }

    const QDate savedDate = m_date;
    const bool sourceHasRows = sourceRecords && !sourceRecords->isEmpty();
    if (sourceHasRows && !writeDate(from, {}, sourceRecords, false)) {
        emit messageRaised(QStringLiteral("伝票は %1 に保存しましたが、%2 の伝票を消せませんでした。\r"
                                          "%2 を開いて、同じ行が残っていないか確かめてください。")
                               .arg(MonthRecords::dateText(savedDate), MonthRecords::dateText(from)));
    }
    m_moveWritten = false;
    m_moveTargetRecords.reset();
    // What the new date holds now is the slip: its own rows and the moved ones.
    m_fileDate = savedDate;
    const MonthFile::LoadResult saved = MonthFile::load(m_appFolder, savedDate);
    noteFileRecords(saved.rows);
    putRows(saved.rows);
    m_row = 0;
    m_column = 0;
    emit currentCellChanged(0, 0);
    return true;
}

bool SlipSession::writeDate(const QDate &date, const QList<SlipRow> &rows,
                            const std::optional<QList<QByteArray>> &expected, bool withImport)
{
    // Each row carries its own account numbers: those it was read with, or
    // the one of the account picked for it here. Looking them up again by
    // title would blank every number the account table does not know.
    MonthFile::SaveOptions options;
    options.progress = [this](int done, int total) { emit saveProgress(done, total); };
    // Rows read from the file are written back over the records they came
    // from, never over records another writer put there since.
    options.expectedDateRecords = expected;
    // Imported rows and their output-slip file change place together: the
    // file moves into the done folder just before the new month file takes
    // the old one's place, and back if that fails.
    QStringList importNotes;
    bool movedToDone = false;
    bool leftInOutputFolder = false;
    if (withImport && !m_pendingImport.isEmpty()) {
        options.beforeReplace = [&]() -> QString {
            const OutputSlipImport::MoveResult moved = OutputSlipImport::moveToDone(m_pendingImport);
            movedToDone = moved.moved();
            if (movedToDone)
                return QString();
            // Once the file has left the output folder, whatever went wrong
            // on the way, its rows must reach the month file.
            if (!FileOps::exists(m_pendingImport.source)) {
                importNotes.append(moved.message);
                return QString();
            }
            // A file that cannot be moved (a folder that cannot be written)
            // never keeps the user's rows from their month file: it stays,
            // listed so that it is not imported twice.
            if (moved.status == OutputSlipImport::MoveStatus::Failed) {
                leftInOutputFolder = true;
                return QString();
            }
            return moved.message;
        };
        options.afterFailedReplace = [&] {
            if (!movedToDone)
                return;
            const OutputSlipImport::MoveResult back = OutputSlipImport::moveBack(m_pendingImport);
            if (!back.moved())
                importNotes.append(back.message);
        };
    }
    MonthFile::SaveResult result = MonthFile::save(m_appFolder, date, rows, {}, options);
    if (!result.ok && result.damagedFile) {
        // Writing over damage would lose what could still be recovered from
        // it; the user may keep the damaged file aside instead and go on.
        const QString question = result.message + QChar(13) + QChar(13)
            + QStringLiteral("壊れたファイルは手を加えずに別の名前で残し、読める記録とこの伝票で新しいファイルを作って保存しますか？");
        if (!Messages::ask(question))
            return false;
        options.setDamagedFileAside = true;
        emit saveProgress(0, 1);
        result = MonthFile::save(m_appFolder, date, rows, {}, options);
    }
    for (const QString &note : importNotes)
        emit messageRaised(note);
    // Every save would say the same until the folder is mended: once is enough.
    if (!result.historyProblem.isEmpty() && !m_historyProblemTold) {
        m_historyProblemTold = true;
        emit messageRaised(result.historyProblem + QChar(13)
                           + QStringLiteral("（このお知らせは、プログラムを終えるまでもう出しません。）"));
    }
    if (!result.ok && !result.replaced) {
        emit messageRaised(result.message);
        return false;
    }
    if (leftInOutputFolder) {
        const QString listError = UnmovedOutputSlips::add(m_appFolder, m_pendingImport);
        const QString name = QFileInfo(m_pendingImport.source).fileName().replace(QLatin1Char(':'), QLatin1Char('/'));
        emit messageRaised(
            QStringLiteral("伝票は保存しましたが、出力された伝票「%1」を「%2」に移せませんでした。\r"
                           "ファイルはそのまま残り、次にこの日付を開くときにもう一度移します（二度は取り込みません）。")
                .arg(name, OutputSlipImport::doneFolderName())
            + (listError.isEmpty() ? QString()
                                   : QStringLiteral("\rただし、取り込み済みの記録「%1」を書けません（%2）。"
                                                    "次に開くとき、同じ行がもう一度取り込まれます。")
                                         .arg(UnmovedOutputSlips::fileName(), listError)));
    }
    if (withImport) {
        // The file holds these rows under this date now, even when only the
        // folder's sync failed after the replace.
        m_fileDate = date;
        noteFileRecords(MonthFile::load(m_appFolder, date).rows);
        // The rows are in the month file: their output slip is done with.
        m_pendingImport = {};
    }
    if (!result.ok) {
        emit messageRaised(result.message);
        return false;
    }
    if (!result.note.isEmpty())
        emit messageRaised(result.note);
    return true;
}
