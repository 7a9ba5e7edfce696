#pragma once

#include "import/OutputSlipImport.h"

#include <QList>
#include <QString>

// Output slips whose rows a save wrote into the month file but whose file
// could not be moved into the done folder (an output-slip folder that cannot
// be written): they stay in the output folder, and this list, the file
// ".ledgerpine.imported" in the application folder (JSON: each file's disk
// path and the SHA-256 of the bytes its rows were read from), keeps them
// from being imported a second time. The next import of such a file moves it
// and takes it off the list instead.
namespace UnmovedOutputSlips {

QString fileName(); // ".ledgerpine.imported"

// True when pending's file, with pending's content, is on the list.
bool contains(const QString &appFolder, const OutputSlipImport::PendingMove &pending);
// Adds pending; the Japanese reason when the list cannot be written.
QString add(const QString &appFolder, const OutputSlipImport::PendingMove &pending);
void remove(const QString &appFolder, const OutputSlipImport::PendingMove &pending);

} // namespace UnmovedOutputSlips
