#pragma once

#include <QDate>
#include <QString>

#include <functional>

class Slip;
class Surface;

// The printed slip: the rows of the slip as a ruled table titled
// "振   替   伝   票" across as many pages as they need, each page under a
// heading (the working date, "N o ." and the page number, the title), and a
// totals row at the end. One unit of the surface is one point (72 per inch).
namespace SlipPrint {

inline const QString kTitle = QStringLiteral("振   替   伝   票");

// The title of the printed document (a PDF's Title, the print job's name):
// "振替伝票 2001年9月3日", the date as the heading shows it.
QString documentTitle(const QDate &date);

// False when the slip's first row has no description: there is nothing to
// print ("データが無いので印刷できません。").
bool hasRowsToPrint(const Slip &slip);

// Prints the slip of date on surface, whose size is the printable page in
// points; newPage starts the next page of the surface. Rows without a
// description are left out of the print and out of the totals. Returns the
// number of pages printed (1 when no row has a description, though nothing is
// drawn then).
int print(Surface &surface, const std::function<void()> &newPage, const Slip &slip, const QDate &date);

} // namespace SlipPrint
