/*
 * Turns the bytes of well-formed slip records into grid rows. Each field passes through a
 * FieldTexts chosen by its kind, so texts repeated across the rows of one file share one string.
 * The debit and credit sides share the number, title and amount FieldTexts.
 */
#include "storage/SlipRowReader.h"

#include "storage/SlipRecord.h"

// Amount fields get SlipRecord::amountCellText and every other kind gets SlipRecord::cellText,
// each with its own field width.
SlipRowReader::SlipRowReader()
    : m_amounts(SlipRecord::AmountWidth, SlipRecord::amountCellText),
      m_numbers(SlipRecord::NumberWidth, SlipRecord::cellText),
      m_titles(SlipRecord::TitleWidth, SlipRecord::cellText),
      m_descriptions(SlipRecord::DescriptionWidth, SlipRecord::cellText),
      m_marks(SlipRecord::MarkWidth, SlipRecord::cellText)
{
}

SlipRow SlipRowReader::rowAt(QByteArrayView record)
{
    using Field = SlipRecord::Field;
    const auto field = [record](Field field) { return SlipRecord::fieldAt(record, field); };
    const QByteArrayView debitAmount = field(Field::DebitAmount);
    const QByteArrayView creditAmount = field(Field::CreditAmount);
    // creditAmount is filled afterwards, so that when the credit bytes equal the debit bytes the
    // debit's string is reused without a second lookup.
    SlipRow row{.debitAmount = m_amounts.textOf(debitAmount),
                .debitNumber = m_numbers.textOf(field(Field::DebitNumber)),
                .debitTitle = m_titles.textOf(field(Field::DebitTitle)),
                .description = m_descriptions.textOf(field(Field::Description)),
                .mark = m_marks.textOf(field(Field::Mark)),
                .creditNumber = m_numbers.textOf(field(Field::CreditNumber)),
                .creditTitle = m_titles.textOf(field(Field::CreditTitle)),
                .creditAmount = {},
                .source = {}};
    // A row's credit amount is mostly its debit amount.
    row.creditAmount = creditAmount == debitAmount ? row.debitAmount : m_amounts.textOf(creditAmount);
    return row;
}
