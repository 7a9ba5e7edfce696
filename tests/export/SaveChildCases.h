#pragma once

// What the save child (save-child.cpp) writes, shared with the test that
// interrupts it (tst_interruptedsaves.cpp), so that the test knows the two
// contents each writer goes between. Each writer has a first and a second
// content; the test builds the bytes of each on its own, from bytes.

#include "export/CsvExport.h"
#include "print/PageSetupFile.h"
#include "slip/SlipRow.h"
#include "storage/SettingsFiles.h"

#include <QDate>
#include <QList>
#include <QString>

namespace SaveChildCases {

// The working date of every month file save, and its text in the records.
inline const QDate kWorkingDate(2001, 9, 3);
inline const QString kDate = QStringLiteral("2001/09/03");

inline SlipRow monthRow(const QString &description)
{
    return {QStringLiteral("        1,000"), QString(), QStringLiteral("現金"), description, QString(), QString(),
            QStringLiteral("売上"), QStringLiteral("        1,000")};
}

// The rows of kDate: two in the first slip, three in the second.
inline QList<SlipRow> monthRows(bool second)
{
    if (!second)
        return {monthRow(QStringLiteral("slip A one")), monthRow(QStringLiteral("slip A two"))};
    return {monthRow(QStringLiteral("slip B one")), monthRow(QStringLiteral("slip B two")),
            monthRow(QStringLiteral("slip B three"))};
}

// The account numbers the save writes for the titles of monthRow.
inline QString accountNumber(const QString &title)
{
    return title == QStringLiteral("現金") ? QStringLiteral("101")
        : title == QStringLiteral("売上") ? QStringLiteral("401")
                                          : QString();
}

inline QList<SettingsFiles::DescriptionRecord> descriptions(bool second)
{
    if (!second)
        return {{QStringLiteral("現金"), 2, QStringLiteral("1")}, {QStringLiteral("売上"), -1, QStringLiteral("22")}};
    return {{QStringLiteral("売上"), 0, QStringLiteral("7")}, {QString(), -1, QString()},
            {QStringLiteral("現金"), 8, QStringLiteral("3456")}};
}

inline PageSetup pageSetup(bool second)
{
    PageSetup setup;
    if (second) {
        setup.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(5, 7, 5, 7),
                                   QPageLayout::Millimeter);
        setup.printerName = QStringLiteral("Office laser");
    }
    return setup;
}

inline CsvExport::Format exportFormat(bool second)
{
    return second ? CsvExport::Format::SpreadsheetUtf8 : CsvExport::Format::YayoiImport;
}

// The disk path of the CSV file the export writes, in the application folder.
inline QString exportPath(const QString &appFolder)
{
    return appFolder + QStringLiteral("/書き出し 2001年9月.csv");
}

} // namespace SaveChildCases
