/*
 * Tests the export dialog with no other windows around it. Each test makes a DialogUnderTest in
 * its own temporary folder, sets months, format and file through the dialog's controls, and clicks
 * a button. The checks cover the ExportChoice reported through exportChosen, the messages and
 * questions MessageRecorder caught, and whether the dialog closed. typePath edits the file field
 * key by key, so the dialog sees a typed name; once it has one, it stops proposing names.
 */
#include "TestSupport.h"

#include "dialogs/ExportDialog.h"

#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The dialog opens on this date's month, starting from its first day, 2001/09/01.
const QDate kWorkingDate(2001, 9, 3);

// A dialog on the working date 2001/09/03 that proposes files in folder,
// with every choice it reports collected in chosen.
struct DialogUnderTest
{
    explicit DialogUnderTest(const QString &folder) : dialog(new ExportDialog(kWorkingDate, folder))
    {
        // The dialog is the context, so the lambda goes with it; every report is kept, so a second
        // one would show in chosen.size().
        QObject::connect(dialog, &ExportDialog::exportChosen, dialog,
                         [this](const ExportChoice &choice) { chosen.append(choice); });
        dialog->show();
    }
    ~DialogUnderTest() { delete dialog.data(); }

    QPointer<ExportDialog> dialog;
    QList<ExportChoice> chosen;
};

// Replaces the file field's text key by key, as typing does.
void typePath(ExportDialog *dialog, const QString &path)
{
    // With all the text selected, the first key replaces it and the rest append.
    dialog->m_pathEdit->selectAll();
    for (const QChar ch : path) {
        // ASCII characters are sent as ordinary key clicks, whose text is the character.
        if (ch.unicode() < 0x80) {
            QTest::keyClick(dialog->m_pathEdit, ch.toLatin1());
        } else {
            // Text an input method delivers without a key of its own.
            QTest::sendKeyEvent(QTest::Press, dialog->m_pathEdit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            // The release completes the press, as a key press does.
            QTest::sendKeyEvent(QTest::Release, dialog->m_pathEdit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

} // namespace

class TestExportDialog : public QObject
{
    Q_OBJECT

private slots:
    void startsOnTheMonthOfTheWorkingDateInTheYayoiFormat();
    void wholeYearButtonTakesJanuaryToDecemberOfTheWorkingYear();
    void proposedNameFollowsTheChoiceUntilAFileIsTyped();
    void exportReportsTheChoiceAndCloses();
    void bareFileNameGoesIntoTheProposedFolder();
    void choiceThatCannotBeExportedIsRefused_data();
    void choiceThatCannotBeExportedIsRefused();
    void existingFileIsReplacedOnlyWhenTheUserSaysSo_data();
    void existingFileIsReplacedOnlyWhenTheUserSaysSo();
    void cancelReportsNothing();
};

void TestExportDialog::startsOnTheMonthOfTheWorkingDateInTheYayoiFormat()
{
    QTemporaryDir dir;
    DialogUnderTest t(dir.path());
    QCOMPARE(t.dialog->m_firstMonthEdit->date(), QDate(2001, 9, 1));
    QCOMPARE(t.dialog->m_lastMonthEdit->date(), QDate(2001, 9, 1));
    QVERIFY(t.dialog->m_yayoiButton->isChecked());
    // One month gives one month in the name, and the default format adds its suffix.
    QCOMPARE(t.dialog->m_pathEdit->text(), dir.filePath(QStringLiteral("振伝_2001-09_弥生.csv")));
}

void TestExportDialog::wholeYearButtonTakesJanuaryToDecemberOfTheWorkingYear()
{
    QTemporaryDir dir;
    DialogUnderTest t(dir.path());
    QCOMPARE(t.dialog->m_wholeYearButton->text(), QStringLiteral("2001年の1月から12月まで"));
    // Clicking it sets January to December of the working year, and the proposed name follows with
    // both months.
    QTest::mouseClick(t.dialog->m_wholeYearButton, Qt::LeftButton);
    QCOMPARE(t.dialog->m_firstMonthEdit->date(), QDate(2001, 1, 1));
    QCOMPARE(t.dialog->m_lastMonthEdit->date(), QDate(2001, 12, 1));
    QCOMPARE(t.dialog->m_pathEdit->text(), dir.filePath(QStringLiteral("振伝_2001-01_2001-12_弥生.csv")));
}

void TestExportDialog::proposedNameFollowsTheChoiceUntilAFileIsTyped()
{
    QTemporaryDir dir;
    DialogUnderTest t(dir.path());
    t.dialog->m_spreadsheetButton->click();
    // The spreadsheet format drops the suffix from the proposed name.
    QCOMPARE(t.dialog->m_pathEdit->text(), dir.filePath(QStringLiteral("振伝_2001-09.csv")));
    typePath(t.dialog, dir.filePath(QStringLiteral("mine.csv")));
    t.dialog->m_lastMonthEdit->setDate(QDate(2001, 11, 1));
    t.dialog->m_yayoiButton->click();
    // A typed name survives later changes of month and format.
    QCOMPARE(t.dialog->m_pathEdit->text(), dir.filePath(QStringLiteral("mine.csv")));
}

void TestExportDialog::exportReportsTheChoiceAndCloses()
{
    QTemporaryDir dir;
    // Catches any message box, so the test can check that a good choice asks nothing.
    MessageRecorder recorder;
    DialogUnderTest t(dir.path());
    t.dialog->m_firstMonthEdit->setDate(QDate(2001, 4, 1));
    t.dialog->m_lastMonthEdit->setDate(QDate(2002, 3, 1));
    t.dialog->m_spreadsheetButton->click();
    QTest::mouseClick(t.dialog->m_exportButton, Qt::LeftButton);
    QCOMPARE(t.chosen.size(), 1);
    QCOMPARE(t.chosen.first().firstMonth, QDate(2001, 4, 1));
    QCOMPARE(t.chosen.first().lastMonth, QDate(2002, 3, 1));
    QCOMPARE(t.chosen.first().format, CsvExport::Format::SpreadsheetUtf8);
    // A range spanning two years names both months, 2001-04 and 2002-03.
    QCOMPARE(t.chosen.first().path, dir.filePath(QStringLiteral("振伝_2001-04_2002-03.csv")));
    QVERIFY(t.dialog->isHidden());
    QCOMPARE(t.dialog->result(), int(QDialog::Accepted));
    QVERIFY(recorder.messages.isEmpty());
    QVERIFY(recorder.questions.isEmpty());
}

void TestExportDialog::bareFileNameGoesIntoTheProposedFolder()
{
    QTemporaryDir dir;
    MessageRecorder recorder;
    DialogUnderTest t(dir.path());
    // A name with no folder is taken as relative to the folder the dialog proposes.
    typePath(t.dialog, QStringLiteral("年間.csv"));
    QTest::mouseClick(t.dialog->m_exportButton, Qt::LeftButton);
    QCOMPARE(t.chosen.size(), 1);
    QCOMPARE(t.chosen.first().path, dir.filePath(QStringLiteral("年間.csv")));
}

void TestExportDialog::choiceThatCannotBeExportedIsRefused_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // Messages use \r between lines, and %1 stands for the temporary folder, filled in by the
    // test.
    QTest::addColumn<QString>("path"); // relative to the folder; "-" for empty
    QTest::addColumn<QString>("message");
    QTest::newRow("last month before the first") << QDate(2001, 9, 1) << QDate(2001, 8, 1) << QStringLiteral("a.csv")
                                                 << QStringLiteral("終わりの月が始めの月より前になっています。\rもう一度確認してください。");
    QTest::newRow("no file named") << QDate(2001, 9, 1) << QDate(2001, 9, 1) << QStringLiteral("-")
                                   << QStringLiteral("書き出すファイルの名前を入れてください。");
    QTest::newRow("a folder named") << QDate(2001, 9, 1) << QDate(2001, 9, 1) << QStringLiteral("sub")
                                    << QStringLiteral("「%1/sub」はフォルダです。\r書き出すファイルの名前を入れてください。");
    QTest::newRow("a file in a missing folder") << QDate(2001, 9, 1) << QDate(2001, 9, 1) << QStringLiteral("none/a.csv")
                                                << QStringLiteral("フォルダ「%1/none」がありません。\rあるフォルダを選んでください。");
}

void TestExportDialog::choiceThatCannotBeExportedIsRefused()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, path);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Made before the dialog opens, so the "sub" row points at a folder that exists.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    MessageRecorder recorder;
    DialogUnderTest t(dir.path());
    t.dialog->m_firstMonthEdit->setDate(first);
    t.dialog->m_lastMonthEdit->setDate(last);
    if (path == QStringLiteral("-"))
        t.dialog->m_pathEdit->clear();
    else
        typePath(t.dialog, dir.filePath(path));
    QTest::mouseClick(t.dialog->m_exportButton, Qt::LeftButton);
    QVERIFY(t.chosen.isEmpty());
    // Exactly one message is expected for each refusal; %1 is filled only in rows that have it.
    QCOMPARE(recorder.messages, QStringList{message.contains(QStringLiteral("%1")) ? message.arg(dir.path()) : message});
    // A refused choice leaves the dialog open so it can be corrected.
    QVERIFY(t.dialog->isVisible());
}

void TestExportDialog::existingFileIsReplacedOnlyWhenTheUserSaysSo_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes: reported") << true;
    QTest::newRow("no: the dialog stays") << false;
}

void TestExportDialog::existingFileIsReplacedOnlyWhenTheUserSaysSo()
{
    QFETCH(bool, answer);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.csv"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    MessageRecorder recorder;
    // The one answer the recorder gives to the replace question.
    recorder.answers = {answer};
    DialogUnderTest t(dir.path());
    typePath(t.dialog, path);
    QTest::mouseClick(t.dialog->m_exportButton, Qt::LeftButton);
    // The question names the file alone, not its folder.
    QCOMPARE(recorder.questions, QStringList{QStringLiteral("「old.csv」はすでにあります。\r書き出す内容で置き換えますか？")});
    QCOMPARE(t.chosen.size(), answer ? 1 : 0);
    // Yes reports the choice and closes; no keeps the dialog open with nothing reported.
    QCOMPARE(t.dialog->isVisible(), !answer);
}

void TestExportDialog::cancelReportsNothing()
{
    QTemporaryDir dir;
    DialogUnderTest t(dir.path());
    QTest::mouseClick(t.dialog->m_cancelButton, Qt::LeftButton);
    QVERIFY(t.chosen.isEmpty());
    // Cancel rejects the dialog and reports nothing.
    QCOMPARE(t.dialog->result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestExportDialog)
#include "tst_exportdialog.moc"
