#pragma once

// What an end-to-end test keeps from step to step: a temporary root holding
// the application folder and the home of the program's runs, the folder where
// a failed step leaves a picture of the main window, the program's current run
// and its main window on the screen. The steps build on each other, so once
// one fails the session is broken and the later steps are skipped.

#include "RealProgram.h"
#include "SlipWindowOnScreen.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

class ProgramSession
{
public:
    // Makes the application folder (unless makeAppFolder is false: a test
    // that lays one out itself), the home, and a fresh folder of pictures
    // named picturesName. False when a folder cannot be made.
    bool prepare(const QString &picturesName, bool makeAppFolder = true);

    QString appFolder() const { return m_appFolder; }
    QString home() const { return m_home; }
    QString app(const QString &relative) const { return m_appFolder + QLatin1Char('/') + relative; }
    QString picture(const QString &name) const { return m_pictures + QLatin1Char('/') + name + QStringLiteral(".png"); }

    // Starts the program with the clock at moment (YYYY-MM-DDThh:mm:ss) and
    // waits for its main window. False (error says why) when either fails.
    bool start(const QString &moment, QString *error);
    // start, then the calendar's date daysLater days on confirmed with Return,
    // and the keyboard given to the main window.
    bool startAndChooseDate(const QString &moment, int daysLater, QString *error);

    // Ctrl+P, then Return in Qt's print dialog, which without a print server
    // prints into printedPdf(); the keyboard then goes back to the main
    // window. False (error says why) when the dialog did not come or close.
    bool printWithDialog(QString *error);
    QString printedPdf() const { return m_home + QStringLiteral("/print.pdf"); }

    RealProgram::Run &run() { return *m_run; }
    SlipWindowOnScreen &main() { return m_main; }

    bool broken() const { return m_broken; }
    // For cleanup(): after a failed step, breaks the session and keeps a
    // picture of the main window as it was.
    void afterStep();

private:
    QTemporaryDir m_root;
    QString m_appFolder;
    QString m_home;
    QString m_pictures;
    std::unique_ptr<RealProgram::Run> m_run;
    SlipWindowOnScreen m_main;
    bool m_broken = false;
};
