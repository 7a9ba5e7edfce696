/*
 * Holds a fixed count of SlipLayout::kRows rows, addressed from 1. Reads outside the slip return
 * shared empty statics, and writes there do nothing. field maps a grid column to a SlipRow member
 * and backs both text and setText. insertRow and removeRow keep the row count constant by dropping
 * or appending an empty row, and assign refuses lists of any other length.
 */
#include "slip/Slip.h"

#include "slip/SlipLayout.h"

namespace {
// These are returned by reference for out-of-range reads, so they must outlive every caller; hence
// statics.
const SlipRow kNoRow;
const QString kNoText;
} // namespace

Slip::Slip() : m_rows(SlipLayout::kRows) {}

const SlipRow &Slip::row(int row) const
{
    if (row < 1 || row > m_rows.size())
        return kNoRow;
    return m_rows.at(row - 1);
}

void Slip::setRow(int row, const SlipRow &value)
{
    if (row >= 1 && row <= m_rows.size())
        m_rows[row - 1] = value;
}

void Slip::assign(const QList<SlipRow> &rows)
{
    if (rows.size() == SlipLayout::kRows)
        m_rows = rows;
}

QString *Slip::field(int row, int column)
{
    if (row < 1 || row > m_rows.size())
        return nullptr;
    SlipRow &r = m_rows[row - 1];
    using namespace SlipLayout;
    switch (column) {
    case kDebitAmount: return &r.debitAmount;
    case kDebitTitle: return &r.debitTitle;
    case kDescription: return &r.description;
    case kMark: return &r.mark;
    case kCreditTitle: return &r.creditTitle;
    case kCreditAmount: return &r.creditAmount;
    case kDebitNumber: return &r.debitNumber;
    case kCreditNumber: return &r.creditNumber;
    default: return nullptr;
    }
}

const QString &Slip::text(int row, int column) const
{
    // The const_cast only reuses the column lookup; the pointer it gives is only read.
    const QString *text = const_cast<Slip *>(this)->field(row, column);
    return text ? *text : kNoText;
}

void Slip::setText(int row, int column, const QString &text)
{
    if (QString *f = field(row, column))
        *f = text;
}

void Slip::clear()
{
    for (SlipRow &row : m_rows)
        row = SlipRow();
}

// The comparison covers texts only, so a row with record bytes but no text counts as empty.
bool Slip::isEmptyRow(int row) const { return this->row(row) == SlipRow(); }

bool Slip::insertRow(int row)
{
    // The last row is the one removed to make room. With row 500 filled, every insert is refused
    // and nothing moves.
    if (row < 1 || row > m_rows.size() || !isEmptyRow(int(m_rows.size())))
        return false;
    m_rows.removeLast();
    m_rows.insert(row - 1, SlipRow());
    return true;
}

bool Slip::removeRow(int row)
{
    if (row < 1 || row > m_rows.size())
        return false;
    m_rows.remove(row - 1);
    // Appending an empty row keeps the slip at kRows.
    m_rows.append(SlipRow());
    return true;
}
