#include "window/SlipWindow.h"

#include "text/Format.h"
#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "slip/AmountCell.h"
#include "slip/SlipLayout.h"
#include "slip/SlipTotals.h"
#include "platform/EditKey.h"
#include "platform/Messages.h"

#include <algorithm>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using namespace SlipLayout;

void SlipWindow::onCellChanged(int row, int column)
{
    // The field is about to be loaded with the new cell's text: typing still
    // in it belongs to the cell it was typed into, also when that cell is
    // the one chosen again.
    if (m_typingPending) {
        storePreviousCell(m_cellEditor->text());
        m_grid->refresh();
    }
    m_typingPending = false;

    switchPanels(column);

    // The slip file keeps descriptions and marks in so many bytes: typing stops there.
    if (column == kDescription)
        m_cellEditor->setMaxBytes(kDescriptionBytes);
    else if (column == kMark)
        m_cellEditor->setMaxBytes(kMarkBytes);
    else
        m_cellEditor->setMaxBytes(0);
    // An amount longer than the cell would lose its leading digits.
    if (column == kDebitAmount || column == kCreditAmount)
        m_cellEditor->acceptText = AmountCell::fits;
    else
        m_cellEditor->acceptText = {};

    m_editedColumn = column;
    m_editedRow = row;
    noteSlipChange();
    // Where the window scrolls (a small screen), the cell being keyed stays in view.
    if (isVisible() && !m_grid->editorParked())
        m_contentArea->ensureWidgetVisible(m_cellEditor, 0, 0);
}

void SlipWindow::storePreviousCell(const QString &text)
{
    switch (m_editedColumn) {
    case kDebitAmount:
    case kCreditAmount:
        showRunningTotals(m_editedRow, m_editedColumn, text);
        commitAmount(m_editedRow, m_editedColumn, text);
        break;
    case kDescription:
        if (!text.isEmpty())
            m_slip.setText(m_editedRow, kDescription, isBlank(text) ? QString() : Format::trimBlanks(text));
        break;
    case kMark:
        m_slip.setText(m_editedRow, kMark, text);
        break;
    default:
        break;
    }
}

void SlipWindow::storePendingEdit()
{
    if (!m_typingPending)
        return;
    m_typingPending = false;
    // As a Return in the cell would store it: the user sees the slip as if
    // the typing had been confirmed, and a code becomes its description.
    const QString text = m_cellEditor->text();
    switch (m_editedColumn) {
    case kDebitAmount:
    case kCreditAmount:
        showRunningTotals(m_editedRow, m_editedColumn, text);
        m_slip.setText(m_editedRow, m_editedColumn, AmountCell::onReturn(text));
        break;
    case kDescription: {
        const QString description = describedBy(text);
        m_slip.setText(m_editedRow, kDescription, isBlank(description) ? QString() : Format::trimBlanks(description));
        break;
    }
    case kMark:
        m_slip.setText(m_editedRow, kMark, text);
        break;
    default:
        break;
    }
}

QString SlipWindow::describedBy(const QString &typed) const
{
    return m_descriptions.textOfCode(typed).value_or(typed);
}

bool SlipWindow::onEditorKey(const QString &key)
{
    const int c = m_grid->currentColumn();
    const int r = m_grid->currentRow();
    const EditKey editKey = editKeyOf(key);

    // No cell is current before the first click, after a date is loaded and
    // after a check that found the totals unbalanced: keys start at the first
    // cell. A typed character goes into it; a move or Return only shows
    // where the keys go now.
    if (r < 1 || c < 1) {
        m_grid->setCurrentCell(1, 1);
        m_gridScrollBar->setValue(1);
        m_grid->moveTo(1, 1);
        m_grid->refresh();
        return !typesText(editKey);
    }

    if (editKey == EditKey::Space && fillDifference(r, c))
        return true;
    const bool confirmed = editKey == EditKey::Return || editKey == EditKey::Enter;
    if (confirmed && (c == kDebitTitle || c == kCreditTitle) && !takeAccountByNumber(r, c)) {
        // An account number no account carries: the cell stays as it was.
        Messages::beep();
        return true;
    }
    if (confirmed) {
        // The field is stored on this key: an amount here, the grid stores a
        // description or a mark itself.
        m_typingPending = false;
        if (c == kDebitAmount || c == kCreditAmount) {
            showRunningTotals(r, c, m_cellEditor->text());
            m_slip.setText(r, c, AmountCell::onReturn(m_cellEditor->text()));
            m_grid->refresh();
        } else if (c == kDescription) {
            const QString description = describedBy(m_cellEditor->text());
            m_cellEditor->setText(isBlank(description) ? QString() : description);
        }
        m_slipSaved = false;
        if (c + 1 <= kCreditAmount)
            switchPanels(c + 1);
    } else if (editKey == EditKey::Backspace || editKey == EditKey::Escape) {
        // The cell is emptied while the field over it keeps its text, which
        // leaving the cell stores again. Off view, the field is about to be
        // loaded with the emptied cell.
        if (!m_grid->editorParked())
            m_typingPending = true;
        if (c == kDebitTitle)
            m_slip.setText(r, kDebitNumber, QString());
        else if (c == kCreditTitle)
            m_slip.setText(r, kCreditNumber, QString());
        m_slip.setText(r, c, QString());
    }

    const bool refused = m_grid->handleKey(editKey);
    noteSlipChange();
    return refused;
}

QString SlipWindow::accountNumberOf(const QString &title) const { return m_accounts.numberOf(title); }

bool SlipWindow::fillDifference(int row, int column)
{
    // The space bar in an empty amount cell of an unbalanced slip: the
    // amount that balances it, when it belongs on this cell's side.
    if ((column != kDebitAmount && column != kCreditAmount) || !m_cellEditor->text().isEmpty()
        || !isBlank(m_slip.text(row, column)))
        return false;
    const SlipTotals totals = SlipTotals::of(m_slip);
    const double difference = column == kDebitAmount ? totals.credit - totals.debit : totals.debit - totals.credit;
    if (difference <= 0)
        return false;
    const QString typed = QString::number(difference, 'f', 0);
    m_slip.setText(row, column, AmountCell::onReturn(typed));
    m_cellEditor->setText(typed);
    m_typingPending = false;
    m_slipSaved = false;
    const SlipTotals balanced = SlipTotals::of(m_slip);
    showTotals(balanced.debit, balanced.credit);
    m_grid->refresh();
    return true;
}

bool SlipWindow::takeAccountByNumber(int row, int column)
{
    // Digits typed into an account column name the account by its number;
    // anything else (the title the field was loaded with, the number a
    // panel pick left there) leaves the cell to the panel, as before.
    const QString typed = m_cellEditor->text().trimmed();
    if (typed.isEmpty() || typed.size() > SlipLayout::kNumberBytes
        || !std::all_of(typed.cbegin(), typed.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return true;
    const QString title = m_accounts.titleOf(typed);
    if (title.isEmpty())
        return false;
    m_slip.setText(row, column, title);
    m_slip.setText(row, column == kDebitTitle ? kDebitNumber : kCreditNumber, typed);
    m_slipSaved = false;
    m_grid->refresh();
    return true;
}

void SlipWindow::putRow(int row, const SlipRow &value)
{
    m_slip.setRow(row, value);
    m_slipSaved = false;
    const SlipTotals totals = SlipTotals::of(m_slip);
    showTotals(totals.debit, totals.credit);
    m_grid->refresh();
    noteSlipChange();
}

void SlipWindow::showRunningTotals(int row, int column, const QString &text)
{
    const SlipTotals totals = SlipTotals::running(m_slip, row, column, text);
    showTotals(totals.debit, totals.credit);
}

void SlipWindow::showTotals(double debit, double credit)
{
    const QString colour = debit == credit ? QStringLiteral("color: rgb(0,0,0)")
                                           : QStringLiteral("color: rgb(255,0,0)");
    m_debitTotal->setStyleSheet(colour);
    m_creditTotal->setStyleSheet(colour);
    m_debitTotal->setText(Format::formatAmount(debit));
    m_creditTotal->setText(Format::formatAmount(credit));
}

void SlipWindow::commitAmount(int row, int column, const QString &text)
{
    if (text.isEmpty())
        return;
    m_slip.setText(row, column, AmountCell::onLeave(text));
}

void SlipWindow::switchPanels(int column)
{
    const bool accounts = m_accountPanel->isVisible();
    const bool descriptions = m_descriptionPanel->isVisible();
    bool changed = false;
    if (column == kDebitAmount || column == kMark || column == kCreditAmount) {
        if (accounts || descriptions) {
            m_accountPanel->hide();
            m_descriptionPanel->hide();
            changed = true;
        }
    } else if (column == kDebitTitle || column == kCreditTitle) {
        if (!(accounts && !descriptions)) {
            m_accountPanel->show();
            m_descriptionPanel->hide();
            changed = true;
        }
    } else if (column == kDescription) {
        if (!(descriptions && !accounts)) {
            m_descriptionPanel->show();
            m_accountPanel->hide();
            changed = true;
        }
    }
    if (changed)
        m_slipSaved = false;
}
