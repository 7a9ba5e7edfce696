#pragma once

#include "controls/GridCells.h"
#include "slip/Slip.h"

// The slip as the grid's cells: the grid shows and edits the slip itself.
class SlipCells : public GridCells
{
public:
    explicit SlipCells(Slip &slip) : m_slip(slip) {}

    const QString &text(int row, int column) const override { return m_slip.text(row, column); }
    void setText(int row, int column, const QString &text) override { m_slip.setText(row, column, text); }

private:
    Slip &m_slip;
};
