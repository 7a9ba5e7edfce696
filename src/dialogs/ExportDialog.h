#pragma once

#include "export/CsvExport.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the user chose to export.
struct ExportChoice
{
    QDate firstMonth; // the first day of the first month
    QDate lastMonth;  // the first day of the last month, not before firstMonth
    CsvExport::Format format = CsvExport::Format::YayoiImport;
    QString path; // absolute disk path of the file to write; its folder exists
};

// Asks which months to export, in which format, into which file: from the
// month of the working date to the same month unless changed; one button
// takes the whole year of the working date. The file is typed, or picked in
// the desktop's file window ("参照..."); until then its name follows the
// months and the format. "書き出す" checks the choice (the months in order,
// a file in an existing folder, leave to replace a file that exists),
// closes the window and reports it; "キャンセル" closes with nothing. The
// window deletes itself when closed.
class ExportDialog : public QDialog
{
    Q_OBJECT

public:
    // folder: where the file goes by default (empty: the documents folder).
    ExportDialog(const QDate &workingDate, const QString &folder, QWidget *parent = nullptr);

    // Public so that tests drive them as a user would.
    QDateEdit *m_firstMonthEdit = nullptr;
    QDateEdit *m_lastMonthEdit = nullptr;
    QPushButton *m_wholeYearButton = nullptr; // "YYYY年の1月から12月まで"
    QRadioButton *m_yayoiButton = nullptr;
    QRadioButton *m_spreadsheetButton = nullptr;
    QLineEdit *m_pathEdit = nullptr;
    QPushButton *m_browseButton = nullptr; // "参照..."
    QPushButton *m_cancelButton = nullptr; // "キャンセル"
    QPushButton *m_exportButton = nullptr; // "書き出す"

    // The file name the dialog proposes for the months and format chosen now.
    QString suggestedFileName() const;

signals:
    void exportChosen(const ExportChoice &choice);

private:
    void onExportClicked();
    void browse();
    // Puts the proposed name into the file field, unless the user chose a file.
    void followChoice();
    CsvExport::Format format() const;

    int m_year;
    QString m_folder;
    // The file field holds a file the user typed or picked.
    bool m_pathChosen = false;
};
