#pragma once

#include <QString>

#include <functional>

class Surface;
struct ReportTable;

// A report printed as a ruled table across as many pages as it needs. Every
// page has the report's title centred at the top, its heading lines at the
// table's left with "N o ." and the page number at its right on the first of
// them, and the column captions; the first page has the notes between the
// heading and the table. The table fills the height of each page.
//
// A cell wider than its column is cut and ends in "…", so that it never runs
// into the next column; the full text is in the report window and the CSV
// file. A column is (printUnits + 2) table units wide, 5 points at the table
// size this file prints in, and its cells hold text up to 11 points narrower
// than that (18 for a centred column). A column of printUnits below 1 ends
// the printed columns, as in the ruled-table engine.
namespace ReportPrint {

// The printed document's title (a PDF's Title, the print job's name): the
// report's title and its first heading line, e.g. "勘定科目別集計 期間　2001年9月〜2001年10月".
QString documentTitle(const ReportTable &table);

// Prints table on surface (one unit = one point; the surface's size is the
// printable page), newPage starts the next page. Returns the pages printed.
// A table without rows still prints one page: its heading and captions over
// one empty line, so that the reader sees there was nothing to list.
int print(Surface &surface, const std::function<void()> &newPage, const ReportTable &table);

} // namespace ReportPrint
