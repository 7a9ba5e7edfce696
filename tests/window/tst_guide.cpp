// 使い方 (F1) and キー操作: the user guide inside the program, opened at the
// section for where the keyboard is, over the window it was asked from.

#include "SlipWindowHarness.h"

#include "controls/CellEditor.h"
#include "controls/DateField.h"
#include "dialogs/CalendarDialog.h"
#include "dialogs/GuideWindow.h"
#include "dialogs/SearchDialog.h"
#include "window/SlipWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTest>

#include <functional>

// Registers the function type with the meta-type system, so it can serve as a test data column and
// be read with QFETCH.
Q_DECLARE_METATYPE(std::function<QWidget *(SlipWindowHarness &, SlipWindow &)>)

namespace {

using OpenWindow = std::function<QWidget *(SlipWindowHarness &, SlipWindow &)>;

// The guide window on screen; null when none is shown.
GuideWindow *shownGuide()
{
    // Returns the first visible top-level GuideWindow; a hidden one left over does not count.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *guide = qobject_cast<GuideWindow *>(widget); guide && guide->isVisible())
            return guide;
    return nullptr;
}

QString shownTitle(const GuideWindow *guide)
{
    // A negative currentSection means no section is shown, which gives an empty title; otherwise
    // the title comes from the guide's section list.
    return guide->currentSection() < 0 ? QString() : guide->guide().sections().at(guide->currentSection()).title;
}

// Presses F1 where the keyboard is in window, as a user would.
void pressF1In(QWidget *window)
{
    // Showing and activating first lets even a dialog that was built but never shown receive the
    // key.
    window->show();
    window->activateWindow();
    // A window over the active one counts as active itself: wait for this
    // one to have the keyboard.
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        qWarning("the window did not become active");
    // Falls back to the window itself when nothing in it has focus.
    QWidget *focus = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_F1);
}

// The dialog a command of the window left open (the harness's modal windows
// do not block).
QWidget *lastModal(SlipWindowHarness &h) { return qobject_cast<QWidget *>(h.modals.last().data()); }

QByteArray sourceReadme()
{
    // LEDGERPINE_SOURCE_DIR comes from the build; an unreadable file gives an empty array.
    QFile file(QStringLiteral(LEDGERPINE_SOURCE_DIR "/README.md"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestGuide : public QObject
{
    Q_OBJECT

private slots:
    void theGuideIsTheReadmeBuiltIn();
    void f1OverTheGridOpensTheGuideAtKeyingARow();
    void f1ElsewhereInTheMainWindowOpensTheTop();
    void keysOpensTheTableOfKeys();
    void theHelpMenuEndsWithAbout();

    void f1InADialogOpensItsSectionOverIt_data();
    void f1InADialogOpensItsSectionOverIt();
    void theGuideStaysOpenWhenTheDialogUnderItCloses();

    void escapeClosesTheGuide();
    void aLinkFollowedWithTheKeyboardShowsItsSection();
    void choosingInTheContentsShowsThatSection();
    void everyPictureOfTheGuideComesFromTheResources();
};

void TestGuide::theGuideIsTheReadmeBuiltIn()
{
    // The built-in copy at GuideWindow::kReadmeResource must equal the source README byte for
    // byte. The non-empty check stops two failed reads from passing as equal.
    QFile built(QString::fromLatin1(GuideWindow::kReadmeResource));
    QVERIFY(built.open(QIODevice::ReadOnly));
    const QByteArray readme = sourceReadme();
    QVERIFY(!readme.isEmpty());
    QCOMPARE(built.readAll(), readme);
}

void TestGuide::f1OverTheGridOpensTheGuideAtKeyingARow()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    h.clickCell(2, 3);
    CellEditor *field = editor(w);
    QVERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_F1);

    // F1 in the grid's field opens the keying section, and the contents tree points at the same
    // section.
    GuideWindow *guide = shownGuide();
    QVERIFY2(guide, "F1 showed no guide");
    QCOMPARE(guide->windowTitle(), QStringLiteral("使い方"));
    QCOMPARE(shownTitle(guide), QStringLiteral("行の入力 / Keying a row"));
    QVERIFY2(guide->m_text->toPlainText().startsWith(QStringLiteral("行の入力 / Keying a row\n表は6列です")),
             qPrintable(guide->m_text->toPlainText().left(80)));
    QCOMPARE(guide->m_contents->currentItem()->text(0), QStringLiteral("行の入力 / Keying a row"));
    // Not modal: the slip can still be keyed beside it.
    QVERIFY(!guide->isModal());
    // The guide's parent is the main window, and its text view takes focus once it is shown.
    QCOMPARE(guide->parentWidget(), &w);
    QVERIFY(QTest::qWaitFor([guide] { return guide->m_text->hasFocus(); }));
}

void TestGuide::f1ElsewhereInTheMainWindowOpensTheTop()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    DateField *date = dateField(w);
    // StrongFocus lets the date field hold focus and receive F1.
    date->setFocusPolicy(Qt::StrongFocus);
    date->setFocus();
    QVERIFY(date->hasFocus());
    QTest::keyClick(date, Qt::Key_F1);
    GuideWindow *guide = shownGuide();
    QVERIFY2(guide, "F1 showed no guide");
    // Focus outside the grid opens the top section.
    QCOMPARE(shownTitle(guide), QStringLiteral("使い方 / User guide"));
}

void TestGuide::keysOpensTheTableOfKeys()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    QAction *keys = SlipWindowHarness::menuItem(w, QStringLiteral("キー操作"));
    QVERIFY(keys);
    keys->trigger();
    GuideWindow *guide = shownGuide();
    QVERIFY2(guide, "キー操作 showed no guide");
    // The キー操作 item opens the keys section, whose text lists Ctrl+D.
    QCOMPARE(shownTitle(guide), QStringLiteral("Keys / キー操作"));
    QVERIFY(guide->m_text->toPlainText().contains(QStringLiteral("Ctrl+D")));
}

void TestGuide::theHelpMenuEndsWithAbout()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    QAction *guideItem = SlipWindowHarness::menuItem(w, QStringLiteral("使い方"));
    QVERIFY(guideItem);
    QCOMPARE(guideItem->shortcut(), QKeySequence(Qt::Key_F1));
    QList<QAction *> items;
    // Finds the menu that holds the guide item and collects its items, leaving out separators.
    for (QAction *menu : w.menuBar()->actions())
        if (menu->menu() && menu->menu()->actions().contains(guideItem))
            for (QAction *action : menu->menu()->actions())
                if (!action->isSeparator())
                    items.append(action);
    // Exactly three items, in order: the guide item with F1, the keys item, and the about item
    // last.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0), guideItem);
    QCOMPARE(items.at(1)->text(), QStringLiteral("キー操作(&K)"));
    QCOMPARE(items.at(2)->text(), QStringLiteral("Ledgerpineについて(&A)..."));
}

void TestGuide::f1InADialogOpensItsSectionOverIt_data()
{
    QTest::addColumn<bool>("atStart");
    // Each row gives a function that opens a dialog from the harness and window and returns it,
    // plus the section title F1 must show over that dialog.
    QTest::addColumn<OpenWindow>("open");
    QTest::addColumn<QString>("title");
    QTest::newRow("calendar at the start: 起動と作業日")
        << true << OpenWindow([](SlipWindowHarness &h, SlipWindow &) { return lastModal(h); })
        << "起動と作業日 / Start and the working date";
    QTest::newRow("日付けの変更: its subsection") << false << OpenWindow([](SlipWindowHarness &h, SlipWindow &w) {
        w.changeDate();
        return lastModal(h);
    }) << "日付けの変更と適用内容の編集 / Changing the date, editing descriptions";
    QTest::newRow("適用内容の編集: its subsection") << false << OpenWindow([](SlipWindowHarness &h, SlipWindow &w) {
        w.editDescriptions();
        return lastModal(h);
    }) << "日付けの変更と適用内容の編集 / Changing the date, editing descriptions";
    QTest::newRow("書き出し: 書き出し") << false << OpenWindow([](SlipWindowHarness &h, SlipWindow &w) {
        w.exportMonths();
        return lastModal(h);
    }) << "書き出し / Export";
    QTest::newRow("以前の状態に戻す: its section") << false << OpenWindow([](SlipWindowHarness &h, SlipWindow &w) {
        w.restoreEarlierState();
        return lastModal(h);
    }) << "以前の状態に戻す / Earlier states";
    QTest::newRow("search window: 検索") << false << OpenWindow([](SlipWindowHarness &, SlipWindow &w) -> QWidget * {
        w.search();
        // The search window is found as a child of the main window, not among the harness's
        // modals.
        return w.findChild<SearchDialog *>();
    }) << "Search / 検索";
    QTest::newRow("page setup: 印刷") << false << OpenWindow([](SlipWindowHarness &, SlipWindow &w) -> QWidget * {
        // The page setup dialog is built here and left unshown. The printer has no parent, so it
        // is deleted when the dialog is destroyed.
        auto *printer = new QPrinter;
        auto *dialog = new QPageSetupDialog(printer, &w);
        QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
        return dialog;
    }) << "印刷 / Printing";
}

void TestGuide::f1InADialogOpensItsSectionOverIt()
{
    QFETCH(bool, atStart);
    QFETCH(OpenWindow, open);
    QFETCH(QString, title);
    SlipWindowHarness h;
    // At the start the calendar is in front; else the main window, alone.
    SlipWindow &w = atStart ? h.open() : h.openInFront();
    // A null dialog fails here, before F1 is pressed.
    QWidget *dialog = open(h, w);
    QVERIFY2(dialog, "the dialog did not open");
    pressF1In(dialog);

    GuideWindow *guide = shownGuide();
    QVERIFY2(guide, "F1 showed no guide");
    QCOMPARE(shownTitle(guide), title);
    // Over the dialog, where a modal dialog lets it take keys and clicks.
    QCOMPARE(guide->parentWidget(), dialog);
    QVERIFY(guide->isWindow());
}

void TestGuide::theGuideStaysOpenWhenTheDialogUnderItCloses()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    w.exportMonths();
    // QPointer becomes null if the dialog is deleted on closing, which the check after Escape
    // allows for.
    QPointer<QWidget> dialog = lastModal(h);
    QVERIFY(dialog);
    pressF1In(dialog);
    GuideWindow *guide = shownGuide();
    QVERIFY(guide);
    QCOMPARE(guide->parentWidget(), dialog);
    // A known position, so the move to the main window can be shown to keep it.
    guide->move(40, 50);
    const QPoint where = guide->pos();

    // Escape goes to the dialog's focused widget, or to the dialog itself.
    QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog.data(), Qt::Key_Escape);
    QVERIFY(!dialog || !dialog->isVisible());
    QCOMPARE(shownGuide(), guide);
    // Once the dialog has gone, the guide's parent becomes the main window; it keeps its place and
    // still shows the export section.
    QCOMPARE(guide->parentWidget(), &w);
    QCOMPARE(guide->pos(), where);
    QCOMPARE(shownTitle(guide), QStringLiteral("書き出し / Export"));
}

void TestGuide::escapeClosesTheGuide()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    QTest::keyClick(editor(w), Qt::Key_F1);
    GuideWindow *guide = shownGuide();
    QVERIFY(guide);
    // Page Down is checked to scroll first, so Escape is shown to close the guide even after the
    // text view has handled keys.
    QTest::keyClick(guide->m_text, Qt::Key_PageDown);
    QVERIFY2(guide->m_text->verticalScrollBar()->value() > 0, "Page Down did not scroll the guide");
    QTest::keyClick(guide->m_text, Qt::Key_Escape);
    QVERIFY(!shownGuide());
}

void TestGuide::aLinkFollowedWithTheKeyboardShowsItsSection()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    w.showGuide(UserGuide::Place::Keying);
    GuideWindow *guide = shownGuide();
    QVERIFY(guide);
    // The subsection that points to the sections on export, search and earlier states.
    const int pointer = guide->guide().sectionNamed(QStringLiteral("書き出し検索以前の状態--export-search-earlier-states"));
    QVERIFY2(pointer >= 0, "README.md has no subsection 書き出し・検索・以前の状態");
    guide->showSection(pointer);
    guide->m_text->setFocus();
    // Tab goes to the first link, Return follows it.
    QTest::keyClick(guide->m_text, Qt::Key_Tab);
    QTest::keyClick(guide->m_text, Qt::Key_Return);
    // Following the link changes the shown section, the text and the contents tree together.
    QCOMPARE(shownTitle(guide), QStringLiteral("書き出し / Export"));
    QVERIFY(guide->m_text->toPlainText().startsWith(QStringLiteral("書き出し / Export")));
    QCOMPARE(guide->m_contents->currentItem()->text(0), QStringLiteral("書き出し / Export"));
}

void TestGuide::choosingInTheContentsShowsThatSection()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    w.showGuide(UserGuide::Place::Top);
    GuideWindow *guide = shownGuide();
    QVERIFY(guide);
    guide->m_contents->setFocus();
    // From 使い方 down to its first subsection.
    QTest::keyClick(guide->m_contents, Qt::Key_Down);
    // Moving in the contents alone is enough to change the shown section and its text.
    QCOMPARE(shownTitle(guide), QStringLiteral("起動と作業日 / Start and the working date"));
    QVERIFY(guide->m_text->toPlainText().startsWith(QStringLiteral("起動と作業日")));
}

void TestGuide::everyPictureOfTheGuideComesFromTheResources()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    w.showGuide(UserGuide::Place::Top);
    GuideWindow *guide = shownGuide();
    QVERIFY(guide);
    int pictures = 0;
    // Every section is shown in turn, and every image fragment of its document is checked.
    for (int index = 0; index < guide->guide().sections().size(); ++index) {
        guide->showSection(index);
        QTextDocument *document = guide->m_text->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextCharFormat format = fragment.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                const QString name = format.toImageFormat().name();
                // Each picture must resolve as an image resource of the document, be non-null and
                // be no wider than GuideWindow::kMaxPictureWidth.
                const QImage picture = document->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>();
                QVERIFY2(!picture.isNull(), qPrintable(name));
                QVERIFY2(picture.width() <= GuideWindow::kMaxPictureWidth, qPrintable(name));
                ++pictures;
            }
    }
    // At least one picture must be found, so a guide without images cannot pass unnoticed.
    QVERIFY2(pictures > 0, "the guide shows no pictures");
}

QTEST_MAIN(TestGuide)
#include "tst_guide.moc"
