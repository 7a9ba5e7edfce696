#pragma once

#include "storage/SettingsFiles.h"

#include <QList>
#include <QString>

// The readable sources of the bundled settings folder (data/accounts.txt and
// data/descriptions.txt): UTF-8 text, one record per line, fields separated
// by tabs and trimmed of spaces; empty lines and lines starting with "#" are
// comments.
//   accounts.txt:      title, colour choice 0..8, account number[, second data]
//   descriptions.txt:  description, colour choice 0..8, description code
// Widths are checked in MacJapanese bytes against the file formats, so that
// nothing is cut when the settings files are written.
namespace SettingsSource {

// On success fills *records and returns true. On the first faulty line returns
// false, leaves *records unchanged and sets *error to a message naming the
// line number (counted from 1) and the fault: a title over 12 bytes, a number
// or second data over 4 bytes, a colour choice that is not 0..8, text that
// MacJapanese cannot hold, a wrong number of fields, or more than 135 records.
bool parseAccounts(const QString &text, QList<SettingsFiles::AccountRecord> *records, QString *error);

// As parseAccounts for descriptions: a description over 38 bytes or a code
// over 4 bytes is refused, as are more than 45 records.
bool parseDescriptions(const QString &text, QList<SettingsFiles::DescriptionRecord> *records,
                       QString *error);

} // namespace SettingsSource
