#pragma once

#include "slip/SlipRow.h"
#include "storage/FieldTexts.h"

#include <QByteArrayView>

// Reads the grid rows of many well-formed records of one file, each row as
// SlipRecord::rowAt reads it, with one string for each field text that
// repeats among them (FieldTexts): the rows of a month share a few titles,
// account numbers and marks and many amounts, where each read alone would
// hold strings of its own. The texts kept are bounded whatever the records.
class SlipRowReader
{
public:
    SlipRowReader();

    // The grid row of the well-formed record at record[0]; row.source stays
    // empty.
    SlipRow rowAt(QByteArrayView record);

private:
    FieldTexts m_amounts;
    FieldTexts m_numbers;
    FieldTexts m_titles;
    FieldTexts m_descriptions;
    FieldTexts m_marks;
};
