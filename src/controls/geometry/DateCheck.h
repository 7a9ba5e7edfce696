#pragma once

#include <QDate>
#include <QString>

// Whether the text of a date field (YYYY/MM/DD) names a date that a slip can
// be kept under: a day that exists, in a year the date steps reach
// (1920..2100). A slip saved under any other date could never be picked
// again.
namespace DateCheck {

struct Reading
{
    QDate date;      // valid when the date may be taken
    QString refusal; // otherwise why not, as the message tells the user
};

// Reads text as the field shows it: three numbers separated by "/". The
// refusal uses character 13 as its line break.
Reading read(const QString &text);

} // namespace DateCheck
