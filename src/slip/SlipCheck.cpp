#include "slip/SlipCheck.h"

namespace SlipCheck {

namespace {
bool filled(const CellReader &cell, int row, int column)
{
    return !SlipLayout::isBlank(cell(row, column));
}

const QString kAgain = QChar(13) + QStringLiteral("もう一度確認してください。");
} // namespace

int rowShape(const CellReader &cell, int row)
{
    using namespace SlipLayout;
    return 16 * filled(cell, row, kDebitAmount) + 8 * filled(cell, row, kDebitTitle)
        + 4 * filled(cell, row, kDescription) + 2 * filled(cell, row, kCreditTitle)
        + filled(cell, row, kCreditAmount);
}

int Fault::scrollValue() const
{
    if (kind < 2)
        return 1;
    return qMax(1, row - 5);
}

Fault check(const CellReader &cell, double debitTotal, double creditTotal)
{
    Fault fault;
    for (int row = 1; row <= SlipLayout::kRows && fault.kind == 0; ++row) {
        const int shape = rowShape(cell, row);
        if (shape == 31 || shape == 28 || shape == 7 || shape == 0)
            continue;
        fault.row = row;
        if (shape == 30) {
            fault.kind = 6;
            fault.column = SlipLayout::kCreditAmount;
        } else if (shape == 29) {
            fault.kind = 5;
            fault.column = SlipLayout::kCreditTitle;
        } else if (shape >= 24) {
            fault.kind = 4;
            fault.column = SlipLayout::kDescription;
        } else if (shape >= 16) {
            fault.kind = 3;
            fault.column = SlipLayout::kDebitTitle;
        } else {
            fault.kind = 2;
            fault.column = SlipLayout::kDebitAmount;
        }
    }

    if (debitTotal != creditTotal) {
        fault.kind = 1;
        fault.row = 0;
        fault.column = 0;
    }

    switch (fault.kind) {
    case 1:
        fault.message = QStringLiteral("左右金額が正しくありません。");
        break;
    case 2:
        fault.message = QString::number(fault.row) + QStringLiteral("行目の借方金額が抜けています。");
        break;
    case 3:
        fault.message = QString::number(fault.row) + QStringLiteral("行目の借方科目が抜けています。");
        break;
    case 4:
        fault.message = QString::number(fault.row) + QStringLiteral("行目の適用内容が抜けています。");
        break;
    case 5:
        fault.message = QString::number(fault.row) + QStringLiteral("行目の貸方科目が抜けています。");
        break;
    case 6:
        fault.message = QString::number(fault.row) + QStringLiteral("行目の貸方金額が抜けています。");
        break;
    default:
        return fault;
    }
    fault.message += kAgain;
    return fault;
}

} // namespace SlipCheck
