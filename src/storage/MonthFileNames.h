#pragma once

#include <QDate>
#include <QString>

// Where the slip files of the months lie. The slip file of 2001/09 is
// "振伝2001/09" in the year folder "2001" of the data folder "振替伝票データ"
// of the application folder; on disk the "/" of its name is stored as ":"
// ("振伝2001:09"), the way a Mac file of that name appears on a POSIX file
// system. A save writes the new content of a month into the buffer file
// "振伝バッファ" beside it first.
//
// month is any valid date of the month: only its year and month count.
// appFolder is the disk path of the application folder, with or without a
// trailing "/".
namespace MonthFileNames {

QString dataFolderName(); // "振替伝票データ"
QString bufferFileName(); // "振伝バッファ"
// The year of month in four digits: "2001".
QString yearFolderName(const QDate &month);
// "振伝2001/09": the name the user knows, with "/".
QString slipFileName(const QDate &month);
// "振伝2001:09": the same name as it is stored on disk.
QString slipFileDiskName(const QDate &month);

// Disk paths of the files of one month.
struct Paths
{
    QString dataFolder;
    QString yearFolder;
    QString slipFile;
    QString bufferFile;
};

// The disk paths of the month of month, resolved without creating anything;
// names copied from a Mac in decomposed Unicode are found by their composed
// form.
Paths paths(const QString &appFolder, const QDate &month);

// The disk path of the slip file of month as its names are written, looking
// nothing up: the path paths() gives when the folders and the file exist
// under their composed names.
QString writtenSlipFile(const QString &appFolder, const QDate &month);

} // namespace MonthFileNames
