#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <optional>

// The page setup kept in "プリンター設定" in the data folder: paper, orientation,
// margins and the printer's name, as a few readable lines:
//
//   ledgerpine-page-setup 1
//   paper A4
//   orientation portrait
//   margins-mm 10 10 10 10
//   printer Office laser
//
// A file in any other form (the Mac program kept its platform's opaque bytes
// here) is not this program's: it is left as it is and the defaults serve
// until the user confirms a new setup, which replaces the file whole.
struct PageSetup
{
    QPageLayout layout = defaultLayout();
    QString printerName; // empty: the desktop's default printer

    static QPageLayout defaultLayout();
    friend bool operator==(const PageSetup &, const PageSetup &) = default;
};

namespace PageSetupFile {

QString fileName();

// The text of a setup.
QByteArray format(const PageSetup &setup);
// The setup a text holds; nothing when the text is not a page setup of this
// program (another program's bytes, a cut or garbled file).
std::optional<PageSetup> parse(const QByteArray &text);

struct LoadResult
{
    PageSetup setup;      // the file's, or the defaults
    bool fromFile = false; // false: no file, or one this program cannot read
};
// Reads the setup of dataFolder (a disk path). Never fails: a missing or
// foreign file gives the defaults.
LoadResult load(const QString &dataFolder);

// Replaces the file of dataFolder with setup, whole or not at all. The empty
// text on success, else why it failed.
QString save(const QString &dataFolder, const PageSetup &setup);

} // namespace PageSetupFile
