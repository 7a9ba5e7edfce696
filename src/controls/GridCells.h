#pragma once

#include <QString>

// The texts a grid control shows and edits, by row and column (both from 1).
// A grid keeps its own table unless its owner gives it another store, such
// as a model of its own that the rest of the program reads.
class GridCells
{
public:
    virtual ~GridCells() = default;

    // The text of a cell; an empty text where the store holds nothing.
    virtual const QString &text(int row, int column) const = 0;
    // Stores text into a cell; a cell the store does not hold ignores it.
    virtual void setText(int row, int column, const QString &text) = 0;
};
