// The grid's context menu: the window's own edit and row items with their
// keys, opened by a right click, the Menu key or Shift+F10, and acting on
// the rows chosen.

#include "SlipFixture.h"
#include "SlipWindowHarness.h"

#include "controls/CellEditor.h"
#include "controls/GridControl.h"
#include "dialogs/CalendarDialog.h"
#include "session/SlipSession.h"
#include "slip/Amount.h"
#include "slip/SlipLayout.h"
#include "window/SlipWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace SlipLayout;

namespace {

// Found by object name, so the result is null if the window has no menu of that name.
QMenu *gridMenu(SlipWindow &w) { return w.findChild<QMenu *>(QStringLiteral("gridMenu")); }

// Each item as "caption shortcut", a separator as "-".
QStringList itemsOf(const QMenu *menu)
{
    // Each entry is caption, space and shortcut in portable text, trimmed so that an item without
    // a shortcut has no trailing space. For example: コピー(&C) Ctrl+C.
    QStringList items;
    for (QAction *action : menu->actions())
        items << (action->isSeparator() ? QStringLiteral("-")
                                         : (action->text() + QLatin1Char(' ')
                                            + action->shortcut().toString(QKeySequence::PortableText))
                                               .trimmed());
    return items;
}

void rightClick(SlipWindowHarness &h, int row, int column)
{
    GridControl *g = grid(h.window());
    const QPoint at = h.cellCentre(row, column);
    // QTest's click sends only press and release, which may move the current cell, so the context
    // menu event is sent after it at the same point.
    QTest::mouseClick(g, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, g->mapToGlobal(at));
    QApplication::sendEvent(g, &event);
}

void putThreeRows(SlipWindow &w)
{
    for (int row = 1; row <= 3; ++row) {
        // Rows 1 to 3 carry 100, 200 and 300 on both sides, with descriptions row 1 to row 3.
        putRow(w, row, {.debitAmount = Amount(row * 100).cellText(), .debitNumber = QStringLiteral("101"),
                        .debitTitle = SlipFixture::kCash, .description = QStringLiteral("row %1").arg(row),
                        .creditNumber = QStringLiteral("401"), .creditTitle = SlipFixture::kSales,
                        .creditAmount = Amount(row * 100).cellText()});
    }
}

} // namespace

class TestGridMenu : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void theMenuHoldsTheWindowsEditAndRowItemsWithTheirKeys();
    void aKeyOpensItUnderTheCurrentCell_data();
    void aKeyOpensItUnderTheCurrentCell();
    void aRightClickMakesItsCellCurrentUnlessItIsOnTheChosenRows();
    void anItemChosenWithTheKeysActsOnTheChosenRows();
};

void TestGridMenu::cleanup()
{
    // A menu left open would still take input in the next test, so any popup is closed after each
    // test.
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

void TestGridMenu::theMenuHoldsTheWindowsEditAndRowItemsWithTheirKeys()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    SlipWindowHarness::putBalancedRow(w);
    rightClick(h, 1, 3);
    QMenu *menu = gridMenu(w);
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    // The order is checked too: edit items, then undo and redo, then the row items, split by two
    // separators.
    QCOMPARE(itemsOf(menu), (QStringList{QStringLiteral("カット(&T) Ctrl+X"), QStringLiteral("コピー(&C) Ctrl+C"),
                                         QStringLiteral("ペースト(&P) Ctrl+V"), QStringLiteral("-"),
                                         QStringLiteral("取り消し(&U) Ctrl+Z"), QStringLiteral("やり直し(&R) Ctrl+Shift+Z"),
                                         QStringLiteral("-"), QStringLiteral("行の挿入(&I) Ctrl++"),
                                         QStringLiteral("行の削除(&K) Ctrl+-"), QStringLiteral("上の行を複写(&O) Ctrl+D")}));
    // The 編集 menu's own items: the same keys, enabled alike, and shown.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // The QAction objects themselves are compared, not their texts, so the context menu and
        // the menu bar share keys and enabled state.
        QCOMPARE(SlipWindowHarness::menuItem(w, SlipWindowHarness::plainCaption(action->text())), action);
        QVERIFY2(action->isShortcutVisibleInContextMenu(), qPrintable(action->text()));
    }
}

void TestGridMenu::aKeyOpensItUnderTheCurrentCell_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the Menu key (the desktop's keyboard context menu)") << QStringLiteral("menu key");
    QTest::newRow("Shift+F10 in the cell's field") << QStringLiteral("shift+f10");
    QTest::newRow("Shift+F10 with the grid scrolled, the field out of use") << QStringLiteral("scrolled");
}

void TestGridMenu::aKeyOpensItUnderTheCurrentCell()
{
    QFETCH(QString, how);
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    h.clickCell(2, 3);
    CellEditor *field = editor(w);
    if (how == u"menu key") {
        // The Menu key arrives as a keyboard context menu event at the centre of the field's
        // cursor rectangle.
        const QPoint cursor = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, cursor, field->mapToGlobal(cursor));
        QApplication::sendEvent(field, &event);
    } else if (how == u"shift+f10") {
        QTest::keyClick(field, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        // Scrolling away and back leaves the field disabled, so Shift+F10 has to reach the window
        // instead.
        gridScrollBar(w)->setValue(2);
        gridScrollBar(w)->setValue(1);
        QVERIFY(!field->isEnabled());
        QTest::keyClick(&w, Qt::Key_F10, Qt::ShiftModifier);
    }
    QMenu *menu = gridMenu(w);
    QTRY_VERIFY(menu->isVisible());
    const QRect cell = grid(w)->gridGeometry().fieldRect(2, 3);
    // In every case the menu opens at the bottom-left corner of the field rectangle for row 2,
    // column 3, mapped to global coordinates.
    QCOMPARE(menu->pos(), grid(w)->mapToGlobal(cell.bottomLeft()));
}

void TestGridMenu::aRightClickMakesItsCellCurrentUnlessItIsOnTheChosenRows()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    putThreeRows(w);
    h.clickCell(1, 3);
    // Shift+Down from row 1 chooses rows 1 and 2.
    QTest::keyClick(editor(w), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(w.session().selectedRows().count, 2);

    // Row 2 is inside the chosen rows, so the current row and the choice both stay.
    rightClick(h, 2, 5);
    QTRY_VERIFY(gridMenu(w)->isVisible());
    QCOMPARE(w.session().currentRow(), 1);
    QCOMPARE(w.session().selectedRows().count, 2);
    gridMenu(w)->close();

    // Row 3 is outside them: its column 5 cell, the credit title, becomes current, and the choice
    // is dropped.
    rightClick(h, 3, 5);
    QTRY_VERIFY(gridMenu(w)->isVisible());
    QCOMPARE(w.session().currentRow(), 3);
    QCOMPARE(w.session().currentColumn(), kCreditTitle);
    QVERIFY(!w.session().hasRowSelection());
}

void TestGridMenu::anItemChosenWithTheKeysActsOnTheChosenRows()
{
    SlipWindowHarness h;
    SlipWindow &w = h.openInFront();
    putThreeRows(w);
    h.clickCell(2, 1);
    // Shift+Up from row 2 chooses rows 1 and 2 before the menu opens.
    QTest::keyClick(editor(w), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(editor(w), Qt::Key_F10, Qt::ShiftModifier);
    QMenu *menu = gridMenu(w);
    QTRY_VERIFY(menu->isVisible());
    // Down to 行の削除, the arrows passing over the separators.
    for (int k = 0; k < 10 && !(menu->activeAction() && SlipWindowHarness::plainCaption(menu->activeAction()->text()) == u"行の削除"); ++k)
        QTest::keyClick(menu, Qt::Key_Down);
    QVERIFY(menu->activeAction());
    QCOMPARE(SlipWindowHarness::plainCaption(menu->activeAction()->text()), QStringLiteral("行の削除"));
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    // Both chosen rows are gone: row 3's text has moved up to row 1, and row 2 is now empty.
    QCOMPARE(w.session().slip().text(1, kDescription), QStringLiteral("row 3"));
    QCOMPARE(w.session().slip().text(2, kDescription), QString());
}

QTEST_MAIN(TestGridMenu)
#include "tst_gridmenu.moc"
