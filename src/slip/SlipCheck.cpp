/*
 * Decides whether a slip may be saved. check scores each row by which of its five visible columns
 * are filled and accepts four shapes. It reports the first row outside them, with the column to
 * fix. After the row scan the debit and credit totals are compared, and an imbalance replaces any
 * row fault. messageFor turns the result into the text shown to the user.
 */
#include "slip/SlipCheck.h"

#include "slip/Slip.h"
#include "slip/SlipLayout.h"
#include "slip/SlipTotals.h"

namespace SlipCheck {

namespace {
bool filled(const Slip &slip, int row, int column)
{
    return !SlipLayout::isBlank(slip.text(row, column));
}

// QChar(13) ends the first line, so the request to check again stands on its own line.
const QString kAgain = QChar(13) + QStringLiteral("もう一度確認してください。");

QString messageFor(FaultKind kind, int row)
{
    const QString rowText = QString::number(row);
    switch (kind) {
    case FaultKind::None:
        return QString();
    case FaultKind::Unbalanced:
        return QStringLiteral("左右金額が正しくありません。") + kAgain;
    case FaultKind::DebitAmountMissing:
        return rowText + QStringLiteral("行目の借方金額が抜けています。") + kAgain;
    case FaultKind::DebitTitleMissing:
        return rowText + QStringLiteral("行目の借方科目が抜けています。") + kAgain;
    case FaultKind::DescriptionMissing:
        return rowText + QStringLiteral("行目の適用内容が抜けています。") + kAgain;
    case FaultKind::CreditTitleMissing:
        return rowText + QStringLiteral("行目の貸方科目が抜けています。") + kAgain;
    case FaultKind::CreditAmountMissing:
        return rowText + QStringLiteral("行目の貸方金額が抜けています。") + kAgain;
    }
    return QString();
}
} // namespace

int rowShape(const Slip &slip, int row)
{
    using namespace SlipLayout;
    // A row with debit amount, debit title and description but no credit side scores 16 + 8 + 4 =
    // 28 and passes.
    return 16 * filled(slip, row, kDebitAmount) + 8 * filled(slip, row, kDebitTitle)
        + 4 * filled(slip, row, kDescription) + 2 * filled(slip, row, kCreditTitle)
        + filled(slip, row, kCreditAmount);
}

int Fault::scrollValue() const
{
    if (kind == FaultKind::None || kind == FaultKind::Unbalanced)
        return 1;
    // This puts the faulty row five rows below the top: row 40 gives 35, and rows 1 to 6 give 1.
    return qMax(1, row - 5);
}

Fault check(const Slip &slip)
{
    using namespace SlipLayout;
    Fault fault;
    // The loop stops at the first faulty row, so only that row is reported.
    for (int row = 1; row <= kRows && !fault.found(); ++row) {
        const int shape = rowShape(slip, row);
        if (shape == 31 || shape == 28 || shape == 7 || shape == 0)
            continue;
        fault.row = row;
        // The branches pick the leftmost empty column of the five. Shape 26 (debit amount, debit
        // title, credit title) lacks both description and credit amount, and reports the
        // description.
        if (shape == 30) {
            fault.kind = FaultKind::CreditAmountMissing;
            fault.column = kCreditAmount;
        } else if (shape == 29) {
            fault.kind = FaultKind::CreditTitleMissing;
            fault.column = kCreditTitle;
        } else if (shape >= 24) {
            fault.kind = FaultKind::DescriptionMissing;
            fault.column = kDescription;
        } else if (shape >= 16) {
            fault.kind = FaultKind::DebitTitleMissing;
            fault.column = kDebitTitle;
        } else {
            fault.kind = FaultKind::DebitAmountMissing;
            fault.column = kDebitAmount;
        }
    }

    // The totals under the grid add up the rows the same way.
    if (!SlipTotals::of(slip).balanced()) {
        fault.kind = FaultKind::Unbalanced;
        // Row and column are cleared because an imbalance belongs to no cell.
        fault.row = 0;
        fault.column = 0;
    }
    fault.message = messageFor(fault.kind, fault.row);
    return fault;
}

} // namespace SlipCheck
