#pragma once

#include "slip/SlipRow.h"

#include <QList>

#include <optional>

// The states a slip went through since it was loaded or saved, for undo and
// redo. A state is the slip's rows (Slip::rows()); copies share their data
// until one of them changes, so a state costs little more than the rows that
// changed.
class SlipHistory
{
public:
    // States kept; the oldest go first.
    static constexpr int kDepth = 1000;

    SlipHistory();

    // Forgets every state; rows becomes the only one, and the clean one.
    void reset(const QList<SlipRow> &rows);
    // The current state is the one in the month file (just saved): the slip
    // is clean whenever undo or redo comes back to it.
    void markClean() { m_clean = m_current; }
    // True while the current state is the clean one. A clean state dropped
    // (redone over, or pushed out by kDepth newer ones) is never reached again.
    bool isClean() const { return m_clean == m_current; }
    // rows becomes the newest state when its texts differ from the current
    // state's, and the states undone before are forgotten. True when it did.
    bool record(const QList<SlipRow> &rows);

    const QList<SlipRow> &current() const { return m_states.at(m_current); }
    bool canUndo() const { return m_current > 0; }
    bool canRedo() const { return m_current + 1 < m_states.size(); }
    // One state back or forward (nothing happens at either end).
    void undo();
    void redo();

    struct Cell
    {
        int row;
        int column; // a visible column of SlipLayout (1..6)
    };
    // The first cell, by rows then columns, whose text differs between a
    // and b (an account number counts as its title's column); nullopt when
    // they hold the same texts.
    static std::optional<Cell> firstDifference(const QList<SlipRow> &a, const QList<SlipRow> &b);

private:
    QList<QList<SlipRow>> m_states;
    int m_current = 0;
    // Index of the clean state; -1 once it is gone.
    int m_clean = 0;
};
