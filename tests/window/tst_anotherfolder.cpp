// "別のデータフォルダを開く...": what the window makes of the folder the user
// chose before it hands it on to be opened.

#include "SlipWindowHarness.h"

#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QDir>
#include <QFileDialog>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Tests the window's "open another folder" command through SlipWindowHarness, whose recorder
// collects messages, questions and beeps and replies to questions from its answers list.
class TestAnotherFolder : public QObject
{
    Q_OBJECT

private slots:
    void theChosenFolderIsHandedOnOrRefused_data();
    void theChosenFolderIsHandedOnOrRefused();
    void theCommandSavesFirstAndOpensAFolderDialog();
};

// A layout ending in "/" names a subfolder to make inside the chosen temporary folder. An empty
// layout leaves the folder empty, "file" chooses a plain file, and "this" chooses the folder the
// harness has open. The decomposed row checks that a folder named in NFD form is still recognised
// as data.
void TestAnotherFolder::theChosenFolderIsHandedOnOrRefused_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<bool>("handedOn");
    QTest::addColumn<QString>("told");
    QTest::newRow("a folder with settings: no question") << "設定/" << QList<bool>{} << true << QString();
    QTest::newRow("a folder with data only: no question") << "振替伝票データ/" << QList<bool>{} << true << QString();
    QTest::newRow("a data folder named as an old Mac wrote it (decomposed)")
        << QStringLiteral("振替伝票データ/").normalized(QString::NormalizationForm_D) << QList<bool>{} << true << QString();
    QTest::newRow("an empty folder, made one on yes") << "" << QList<bool>{true} << true
                                                      << QStringLiteral("データがありません");
    QTest::newRow("an empty folder, left on no") << "" << QList<bool>{false} << false
                                                 << QStringLiteral("データがありません");
    QTest::newRow("a file") << "file" << QList<bool>{} << false << QStringLiteral("フォルダではありません");
    QTest::newRow("the folder open now") << "this" << QList<bool>{} << false
                                         << QStringLiteral("いま開いているデータフォルダです");
}

void TestAnotherFolder::theChosenFolderIsHandedOnOrRefused()
{
    QFETCH(QString, layout);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, handedOn);
    QFETCH(QString, told);
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    QTemporaryDir other;
    QString chosen = other.path();
    if (layout == QStringLiteral("file")) {
        chosen = other.filePath(QStringLiteral("a-file"));
        QFile file(chosen);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (layout == QStringLiteral("this")) {
        // The trailing "/." makes the path differ as a string while still naming the open folder,
        // so the refusal has to compare cleaned paths.
        chosen = h.folder.path() + QStringLiteral("/.");
    } else if (layout.endsWith(QLatin1Char('/'))) {
        // Only the subfolder is made; the chosen path stays the temporary folder that holds it.
        QVERIFY(QDir(other.path()).mkpath(layout));
    }
    // Only the empty-folder rows ask a question; their single answer decides whether a folder is
    // made and handed on.
    h.recorder.answers = answers;
    QSignalSpy handed(&w, &SlipWindow::anotherFolderChosen);

    w.takeAnotherFolder(chosen);
    QCOMPARE(handed.size(), handedOn ? 1 : 0);
    if (handedOn)
        QCOMPARE(handed.first().first().toString(), QDir::cleanPath(chosen));
    // Messages and questions are joined together, so the rows that expect nothing fail on any
    // question as well as any message.
    const QString shown = h.recorder.messages.join(QLatin1Char('\n')) + h.recorder.questions.join(QLatin1Char('\n'));
    if (told.isEmpty())
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    else
        QVERIFY2(shown.contains(told), qPrintable(shown));
}

// The command saves the unsaved slip before it shows a folder dialog limited to directories. A
// folder holding 設定 is then handed on without a question.
void TestAnotherFolder::theCommandSavesFirstAndOpensAFolderDialog()
{
    SlipWindowHarness h;
    SlipWindow &w = h.open();
    delete h.modals.last().data(); // the start's calendar
    SlipWindowHarness::putBalancedRow(w, 1);
    QVERIFY(!w.session().isSaved());
    QSignalSpy handed(&w, &SlipWindow::anotherFolderChosen);

    w.openAnotherFolder();
    QVERIFY(w.session().isSaved());
    auto *dialog = qobject_cast<QFileDialog *>(h.modals.last().data());
    QVERIFY(dialog);
    QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
    QTemporaryDir other;
    QVERIFY(QDir(other.path()).mkpath(QStringLiteral("設定")));
    // Emits the dialog's fileSelected signal as a user's choice would, without running the dialog.
    emit dialog->fileSelected(other.path());
    QCOMPARE(handed.size(), 1);
}

QTEST_MAIN(TestAnotherFolder)
#include "tst_anotherfolder.moc"
