/*
 * Checks the description editor against the description list file and the window's description
 * panel. Each test writes the five entries of kFive through the harness and opens the window.
 * openEditor then confirms the start calendar and opens the editor from the menu. The tests edit
 * list rows, close the editor, and compare three things: the panel, the list reloaded from disk
 * with 45 rows, and the slip grid. The last test stops the file from being replaced, so that a
 * failed save has to be reported once while the edit still shows for the current run.
 */
#include "DescriptionEditorDriver.h"
#include "MessageTexts.h"
#include "SlipWindowHarness.h"

#include "controls/ButtonPanel.h"
#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "controls/geometry/GridGeometry.h"
#include "dialogs/CalendarDialog.h"
#include "dialogs/DescriptionEditor.h"
#include "storage/DescriptionList.h"
#include "session/SlipSession.h"
#include "window/SlipWindow.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace {
// The list file's name in the harness folder. The last test uses it to read the stored bytes and
// to place an obstacle beside them.
const QString kListFile = QStringLiteral("設定:適用内容");

QAction *item(SlipWindow &w, const QString &caption) { return SlipWindowHarness::menuItem(w, caption); }

// Opens the window with the descriptions given, loads today's slip and
// opens the description editor from the menu.
DescriptionEditor *openEditor(SlipWindowHarness &h, const QList<SlipWindowHarness::PanelCell> &cells)
{
    h.writeDescriptionList(cells);
    SlipWindow &w = h.open();
    // The calendar the window opens with is the latest modal, and it has to be confirmed before
    // the menu item can be triggered.
    QTest::mouseClick(qobject_cast<CalendarDialog *>(h.modals.last().data())->m_okButton, Qt::LeftButton);
    // Runs pending deferred deletions, so the dismissed calendar is gone before the editor opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    item(w, QStringLiteral("適用内容の編集...."))->trigger();
    // The cast gives null when the latest modal is not a DescriptionEditor.
    return qobject_cast<DescriptionEditor *>(h.modals.last().data());
}

// Each entry is column, row, text and code: five descriptions in panel column 1, rows 1 to 5,
// which fill list rows 1 to 5.
const QList<SlipWindowHarness::PanelCell> kFive{
    {1, 1, QStringLiteral("現金売上"), QStringLiteral("11")}, {1, 2, QStringLiteral("掛売上"), QStringLiteral("12")},
    {1, 3, QStringLiteral("家賃"), QStringLiteral("21")},     {1, 4, QStringLiteral("電話代"), QStringLiteral("22")},
    {1, 5, QStringLiteral("雑費"), QStringLiteral("23")}};
} // namespace

using DescriptionEditorDriver::clickRow;
using DescriptionEditorDriver::press;

class TestDescriptionList : public QObject
{
    Q_OBJECT

private slots:
    void editorOpensOnThePanelsDescriptions();
    void registeredDescriptionReachesThePanelTheFileAndTheCodes();
    void deletedDescriptionLeavesThePanelAndTheOthersKeepTheirCells();
    void listThatCannotBeSavedIsReportedAndKeptForThisRun();
};

void TestDescriptionList::editorOpensOnThePanelsDescriptions()
{
    SlipWindowHarness h;
    DescriptionEditor *editor = openEditor(h, kFive);
    QVERIFY(editor);
    // Rows 1 to 5 hold kFive's texts in order, and rows 6 to 45 are blank, so the editor lists all
    // 45 rows whether they are filled or not.
    for (int row = 1; row <= 5; ++row)
        QCOMPARE(editor->m_list->cell(row, 1), kFive.at(row - 1).text);
    for (int row = 6; row <= 45; ++row)
        QCOMPARE(editor->m_list->cell(row, 1), QString());
}

void TestDescriptionList::registeredDescriptionReachesThePanelTheFileAndTheCodes()
{
    SlipWindowHarness h;
    DescriptionEditor *editor = openEditor(h, kFive);
    SlipWindow &w = h.window();
    // Row 16 lies past the five filled rows, leaving rows 6 to 15 blank in between.
    clickRow(editor, 16);
    editor->m_descriptionEdit->setText(QStringLiteral("交通費"));
    editor->m_codeEdit->setText(QStringLiteral("31"));
    // Button index 3 is stored as colourChoice 3 in the file.
    editor->m_colourButtons[3]->click();
    press(editor->m_registerButton);
    press(editor->m_closeButton);

    // Panel column 2, row 1 is list row 16; the colour index is the choice + 1.
    QCOMPARE(descriptionPanel(w)->caption(2, 1), QStringLiteral("交通費"));
    QCOMPARE(descriptionPanel(w)->code(2, 1), QStringLiteral("31"));
    QCOMPARE(descriptionPanel(w)->colourChoice(2, 1), 4);
    const DescriptionList saved = DescriptionList::load(h.folder.path(), 45);
    // The saved list runs up to the last filled row: 16 records, with row 16 at index 15 and
    // kFive's fifth entry still at index 4.
    QCOMPARE(saved.records().size(), 16);
    QCOMPARE(saved.records().at(15).text, QStringLiteral("交通費"));
    QCOMPARE(saved.records().at(15).colourChoice, 3);
    QCOMPARE(saved.records().at(4).text, QStringLiteral("雑費"));
    // The new code is known to the grid at once.
    h.clickCell(1, 3);
    h.type(QStringLiteral("31"));
    h.key(Qt::Key_Return);
    QCOMPARE(w.session().slip().row(1).description, QStringLiteral("交通費"));
}

void TestDescriptionList::deletedDescriptionLeavesThePanelAndTheOthersKeepTheirCells()
{
    SlipWindowHarness h;
    DescriptionEditor *editor = openEditor(h, kFive);
    SlipWindow &w = h.window();
    // Deleting row 2 blanks it in place instead of moving later rows up. That is why row 3 still
    // shows 家賃 and the file keeps 5 records, with an empty one at index 1.
    clickRow(editor, 2);
    press(editor->m_deleteButton);
    press(editor->m_closeButton);

    QCOMPARE(descriptionPanel(w)->caption(1, 2), QString());
    QCOMPARE(descriptionPanel(w)->code(1, 2), QString());
    QCOMPARE(descriptionPanel(w)->caption(1, 3), QStringLiteral("家賃"));
    QCOMPARE(descriptionPanel(w)->caption(1, 5), QStringLiteral("雑費"));
    const DescriptionList saved = DescriptionList::load(h.folder.path(), 45);
    QCOMPARE(saved.records().size(), 5);
    QCOMPARE(saved.records().at(1).text, QString());
    QCOMPARE(saved.records().at(2).text, QStringLiteral("家賃"));
    // With the text gone, code 12 no longer resolves, while the untouched code 23 still gives its
    // text.
    QVERIFY(!saved.textOfCode(QStringLiteral("12")).has_value());
    QCOMPARE(saved.textOfCode(QStringLiteral("23")), std::optional<QString>(QStringLiteral("雑費")));
}

void TestDescriptionList::listThatCannotBeSavedIsReportedAndKeptForThisRun()
{
    SlipWindowHarness h;
    DescriptionEditor *editor = openEditor(h, kFive);
    SlipWindow &w = h.window();
    // A folder where the file's buffer would go: the list cannot be replaced.
    QDir().mkpath(h.folder.diskPath(kListFile) + QStringLiteral(".new"));
    const QByteArray before = h.folder.readFile(kListFile);
    clickRow(editor, 6);
    editor->m_descriptionEdit->setText(QStringLiteral("消耗品"));
    press(editor->m_registerButton);
    press(editor->m_closeButton);

    // Exactly one message: it starts with the failure text and names the list through
    // MessageTexts::quoted.
    QCOMPARE(h.recorder.messages.size(), 1);
    QVERIFY(h.recorder.messages.first().startsWith(QStringLiteral("適用内容を保存できませんでした。")));
    QVERIFY(h.recorder.messages.first().contains(MessageTexts::quoted(QStringLiteral("適用内容"))));
    QCOMPARE(h.folder.readFile(kListFile), before);
    // The panel keeps the registered text even though the file was not replaced.
    QCOMPARE(descriptionPanel(w)->caption(1, 6), QStringLiteral("消耗品"));
}

QTEST_MAIN(TestDescriptionList)
#include "tst_descriptionlist.moc"
