/*
 * Keeps a linear list of slip states, with one index for the current state and one for the clean,
 * saved state. record first compares by shared data, then by text. It drops any redo states,
 * appends the new one and trims the oldest past kDepth, moving the clean index along with its
 * state. undo and redo only move the current index. firstDifference compares two states cell by
 * cell.
 */
#include "slip/SlipHistory.h"

#include "slip/SlipLayout.h"

SlipHistory::SlipHistory() : m_states{QList<SlipRow>(SlipLayout::kRows)} {}

void SlipHistory::reset(const QList<SlipRow> &rows)
{
    m_states = {rows};
    m_current = 0;
    m_clean = 0;
}

bool SlipHistory::record(const QList<SlipRow> &rows)
{
    const QList<SlipRow> &now = current();
    // Identical shared data means identical rows, so no text comparison is needed.
    if (rows.constData() == now.constData())
        return false;
    if (rows == now) {
        // The same texts: share the rows again, so that the next look costs nothing.
        m_states[m_current] = rows;
        return false;
    }
    m_states.resize(m_current + 1);
    // The clean state was among the redo states being dropped. With current 2 and clean 4, clean
    // becomes -1.
    if (m_clean > m_current)
        m_clean = -1;
    m_states.append(rows);
    if (m_states.size() > kDepth) {
        m_states.removeFirst();
        // Dropping the first state shifts every index by one: a clean index of 5 becomes 4, and a
        // clean index of 0 is lost as -1.
        m_clean = m_clean > 0 ? m_clean - 1 : -1;
    }
    m_current = int(m_states.size()) - 1;
    return true;
}

void SlipHistory::undo()
{
    if (canUndo())
        --m_current;
}

void SlipHistory::redo()
{
    if (canRedo())
        ++m_current;
}

std::optional<SlipHistory::Cell> SlipHistory::firstDifference(const QList<SlipRow> &a, const QList<SlipRow> &b)
{
    using namespace SlipLayout;
    const qsizetype rows = qMax(a.size(), b.size());
    const SlipRow none;
    for (qsizetype i = 0; i < rows; ++i) {
        // Lists of different lengths compare their missing rows as empty ones.
        const SlipRow &x = i < a.size() ? a.at(i) : none;
        const SlipRow &y = i < b.size() ? b.at(i) : none;
        if (x == y)
            continue;
        const int row = int(i) + 1;
        if (x.debitAmount != y.debitAmount)
            return Cell{row, kDebitAmount};
        if (x.debitTitle != y.debitTitle || x.debitNumber != y.debitNumber)
            return Cell{row, kDebitTitle};
        if (x.description != y.description)
            return Cell{row, kDescription};
        if (x.mark != y.mark)
            return Cell{row, kMark};
        if (x.creditTitle != y.creditTitle || x.creditNumber != y.creditNumber)
            return Cell{row, kCreditTitle};
        return Cell{row, kCreditAmount};
    }
    return std::nullopt;
}
