#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>

class QIODevice;

// The settings files: the account table "設定:勘定科目", the description list
// "設定:適用内容" and the preferences file. Every field is a counted string
// (one length byte, then that many bytes); widths are MacJapanese bytes. The
// readers and writers work on an open device that the caller owns and never
// close it.
namespace SettingsFiles {

// Text widths of the fields as the files store them, in MacJapanese bytes.
inline constexpr int kTitleWidth = 12;        // account title
inline constexpr int kChoiceWidth = 2;        // colour choice
inline constexpr int kNumberWidth = 4;        // account number
inline constexpr int kData2Width = 4;         // account's second data
inline constexpr int kDescriptionWidth = 38;  // description
inline constexpr int kCodeWidth = 4;          // description code
inline constexpr int kFillerWidth = 30;       // description record's filler
// Bytes after the read fields of a record, which the readers skip.
inline constexpr int kAccountTailBytes = 22;
inline constexpr int kDescriptionTailBytes = 33;
// Rows per panel column and the capacity of the two panels.
inline constexpr int kPanelRows = 15;
inline constexpr int kAccountRecords = 135;   // 9 columns of 15
inline constexpr int kDescriptionRecords = 45; // 3 columns of 15

// One account record. The panel shows colourChoice + 1 as its colour index;
// the title "***" marks an unused cell.
struct AccountRecord
{
    QString title;
    int colourChoice = 0;
    QString number;
    QString data2;
};

// One description record; colourChoice −1 is a cell without colour.
struct DescriptionRecord
{
    QString text;
    int colourChoice = -1;
    QString code;
};

// A description panel cell as the panel holds it (colour index, not choice).
struct DescriptionCell
{
    QString text;
    int colourIndex = 0;
    QString code;
};

// Record k, counted from 1, belongs to panel column (k − 1) / rowCount + 1 and
// row (k − 1) % rowCount + 1, returned as QPoint(column, row). (0, 0) when k
// or rowCount is below 1.
QPoint panelCell(int k, int rowCount);

// The number at the start of text (optional sign, then digits), 0 when there
// is none: how a colour choice field is read.
int leadingNumber(const QString &text);

// Reads at most maxRecords account records: four fields, trimmed of blanks,
// then 22 skipped bytes. A file that ends inside a record's fields keeps the
// records before it and ignores the rest; a record whose fields are whole is
// kept even when its skipped bytes are cut off. An empty device gives none.
// cut (may be null) tells whether the file ended inside a record's fields.
QList<AccountRecord> readAccountTable(QIODevice &in, int maxRecords, bool *cut = nullptr);

// Writes account records as the bundled account table holds them: title in
// 12, colour choice in 2, number in 4 and second data in 4, each
// right-justified with blanks, then a field of 19 blanks and a field holding
// the byte 13 (together the 22 bytes the reader skips). A title, number or
// second data longer than its width keeps its leading bytes, never half a
// character. False when a write fails.
bool writeAccountTable(QIODevice &out, const QList<AccountRecord> &records);

// Reads at most maxRecords description records: three fields, trimmed of
// blanks, then 33 skipped bytes. Ends like readAccountTable.
QList<DescriptionRecord> readDescriptionList(QIODevice &in, int maxRecords);

// Writes 80-byte description records: text in 38, colour choice in decimal in
// 2 (index 3 → choice 2 → " 2"; choice −1 → "-1"), code in 4, each
// right-justified with blanks, a field of 30 blanks and a field holding the
// byte 13. A text or code longer than its width keeps its leading bytes, never
// half a character, rather than losing its start. False when a write fails.
bool writeDescriptionList(QIODevice &out, const QList<DescriptionRecord> &records);

// The records that save the description panel: its colCount × rowCount cells
// in file order up to the last cell that is not empty (empty: no text, colour
// index 0, no code). Empty cells before it become blank records (no text,
// colour choice −1, no code), which read back as empty cells, so every
// description keeps its cell and nothing after a gap is lost. cellAt is called
// with columns and rows counted from 1.
QList<DescriptionRecord> descriptionRecordsForSave(
    int colCount, int rowCount, const std::function<DescriptionCell(int column, int row)> &cellAt);

// Writes the preferences file: one counted string of basicPath's UTF-8 bytes,
// unpadded. A path longer than 255 bytes is cut to its longest leading part of
// whole characters that fits in 255 bytes. False when the write fails.
bool writePreferences(QIODevice &out, const QString &basicPath);

} // namespace SettingsFiles
