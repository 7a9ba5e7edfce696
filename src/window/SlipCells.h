#pragma once

#include "controls/GridCells.h"
#include "slip/Slip.h"

// The session's slip as the grid's cells: the grid shows the slip itself and
// never writes into it (the slip changes only through the session).
class SlipCells : public GridCells
{
public:
    explicit SlipCells(const Slip &slip) : m_slip(slip) {}

    const QString &text(int row, int column) const override { return m_slip.text(row, column); }
    void setText(int, int, const QString &) override {}

private:
    const Slip &m_slip;
};
