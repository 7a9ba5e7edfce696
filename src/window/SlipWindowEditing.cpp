#include "window/SlipWindow.h"

#include "text/Format.h"
#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "slip/AmountCell.h"
#include "slip/SlipLayout.h"
#include "slip/SlipTotals.h"

#include <QLabel>
#include <QScrollBar>

using namespace SlipLayout;

namespace {
// MacJapanese bytes the slip file keeps of a mark.
constexpr int kMarkBytes = 6;
} // namespace

void SlipWindow::MainList_CellChange(int row, int column)
{
    // The field is about to be loaded with the new cell's text: typing still
    // in it belongs to the cell it was typed into, also when that cell is
    // the one chosen again.
    if (m_typingPending) {
        storePreviousCell(MainListField->text());
        MainList->aListRefresh();
    }
    m_typingPending = false;

    switchPanels(column);

    // The slip file keeps descriptions and marks in so many bytes: typing stops there.
    if (column == kDescription)
        MainListField->setMaxBytes(kDescriptionBytes);
    else if (column == kMark)
        MainListField->setMaxBytes(kMarkBytes);
    else
        MainListField->setMaxBytes(0);
    // An amount longer than the cell would lose its leading digits.
    if (column == kDebitAmount || column == kCreditAmount)
        MainListField->acceptText = AmountCell::fits;
    else
        MainListField->acceptText = {};

    CellCheck = column;
    CellCheck2 = row;
}

void SlipWindow::storePreviousCell(const QString &text)
{
    switch (CellCheck) {
    case kDebitAmount:
    case kCreditAmount:
        showRunningTotals(CellCheck2, CellCheck, text);
        commitAmount(CellCheck2, CellCheck, text);
        break;
    case kDescription:
        if (!text.isEmpty())
            MainList->Cell(CellCheck2, kDescription) = isBlank(text) ? QString() : Format::TrimBlanks(text);
        break;
    case kMark:
        MainList->Cell(CellCheck2, kMark) = text;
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
    const QString text = MainListField->text();
    switch (CellCheck) {
    case kDebitAmount:
    case kCreditAmount:
        showRunningTotals(CellCheck2, CellCheck, text);
        MainList->Cell(CellCheck2, CellCheck) = AmountCell::onReturn(text);
        break;
    case kDescription: {
        const QString description = describedBy(text);
        MainList->Cell(CellCheck2, kDescription) =
            isBlank(description) ? QString() : Format::TrimBlanks(description);
        break;
    }
    case kMark:
        MainList->Cell(CellCheck2, kMark) = text;
        break;
    default:
        break;
    }
}

QString SlipWindow::describedBy(const QString &typed) const
{
    for (int col = 1; col <= SubButton->ColCount; ++col)
        for (int panelRow = 1; panelRow <= SubButton->RowCount; ++panelRow)
            if (SubButton->ButtonData1(col, panelRow) == typed)
                return SubButton->ButtonName(col, panelRow);
    return typed;
}

bool SlipWindow::MainListField_KeyDown(const QString &key)
{
    const int c = MainList->ClickPosX;
    const int r = MainList->ClickPosY;
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();

    // No cell is current before the first click, after a date is loaded and
    // after a check that found the totals unbalanced: keys start at the first
    // cell. A typed character goes into it; a move or Return only shows
    // where the keys go now.
    if (r < 1 || c < 1) {
        MainList->ClickPosY = 1;
        MainList->ClickPosX = 1;
        MainListScrollBar->setValue(1);
        MainList->MoveCell(1, 1);
        MainList->aListRefresh();
        return code < 32;
    }

    if (code == 13 || code == 3) {
        // The grid stores the field itself on this key.
        m_typingPending = false;
        if (c == kDebitAmount || c == kCreditAmount) {
            showRunningTotals(r, c, MainListField->text());
            MainList->aListRefresh();
        } else if (c == kDescription) {
            const QString description = describedBy(MainListField->text());
            MainListField->setText(isBlank(description) ? QString() : description);
        }
        m_slipSaved = false;
        if (c + 1 <= kCreditAmount)
            switchPanels(c + 1);
    } else if (code == 8 || code == 27) {
        // The cell is emptied while the field over it keeps its text, which
        // leaving the cell stores again. Off view, the field is about to be
        // loaded with the emptied cell.
        if (MainListField->y() != GridControl::kOffViewTop)
            m_typingPending = true;
        if (c == kDebitTitle)
            MainList->Cell(r, kDebitCode).clear();
        else if (c == kCreditTitle)
            MainList->Cell(r, kCreditCode).clear();
        MainList->Cell(r, c).clear();
    }

    return MainList->KeyPress(key);
}

QString SlipWindow::KamokuNumber(const QString &title) const
{
    for (int col = 1; col <= MainButton->ColCount; ++col)
        for (int row = 1; row <= MainButton->RowCount; ++row)
            if (MainButton->ButtonName(col, row) == title)
                return MainButton->ButtonData1(col, row);
    return QString();
}

void SlipWindow::showRunningTotals(int row, int column, const QString &text)
{
    const SlipTotals totals = SlipTotals::running(
        [this](int r, int c) -> const QString & { return MainList->Cell(r, c); }, row, column, text);
    showTotals(totals.debit, totals.credit);
}

void SlipWindow::showTotals(double debit, double credit)
{
    const QString colour = debit == credit ? QStringLiteral("color: rgb(0,0,0)")
                                           : QStringLiteral("color: rgb(255,0,0)");
    KariTotal->setStyleSheet(colour);
    KasiTotal->setStyleSheet(colour);
    KariTotal->setText(Format::FormatAmount(debit));
    KasiTotal->setText(Format::FormatAmount(credit));
}

void SlipWindow::commitAmount(int row, int column, const QString &text)
{
    if (text.isEmpty())
        return;
    MainList->Cell(row, column) = AmountCell::onLeave(text);
}

void SlipWindow::switchPanels(int column)
{
    const bool accounts = MainButton->isVisible();
    const bool descriptions = SubButton->isVisible();
    bool changed = false;
    if (column == kDebitAmount || column == kMark || column == kCreditAmount) {
        if (accounts || descriptions) {
            MainButton->hide();
            SubButton->hide();
            changed = true;
        }
    } else if (column == kDebitTitle || column == kCreditTitle) {
        if (!(accounts && !descriptions)) {
            MainButton->show();
            SubButton->hide();
            changed = true;
        }
    } else if (column == kDescription) {
        if (!(descriptions && !accounts)) {
            SubButton->show();
            MainButton->hide();
            changed = true;
        }
    }
    if (changed)
        m_slipSaved = false;
}
