/*
 * Checks what the grid offers screen readers. It is a table whose rows and shown columns map onto
 * the grid's cells, with the column headers as its first children. Focus and selection follow the
 * current cell, events are raised on moves and text changes, and the edit field is named after the
 * cell it edits. A recorder installed once for the run appends every accessible event to a shared
 * list; init empties the list before each test and data row, and announced filters it by event
 * type. Table rows and columns count from 0, while the grid's setCell, clickCell and
 * setCurrentCell count from 1, so grid cell (1, 1) is table cell (0, 0).
 */
#include "controls/CellEditor.h"
#include "controls/ControlAccessibility.h"
#include "controls/GridControl.h"

#include "SlipGridColumns.h"
#include "platform/AccessibleEvents.h"
#include "platform/EditKey.h"
#include "platform/PlatformFonts.h"

#include <QAccessible>
#include <QTest>

namespace {

// What the grid announced: the kind of event, and the cell it was about
// (table row and column, -1 for the grid itself) with its name then.
struct Announcement
{
    QAccessible::Event type;
    int row = -1;
    int column = -1;
    QString name;
};
// Shared by every test and filled only by recordAnnouncement, so counts taken after init cover
// just the running test.
QList<Announcement> announcements;

void recordAnnouncement(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    Announcement heard{event->type(), -1, -1, QString()};
    // Events about the table itself keep row and column -1 and an empty name; a cell's name is
    // read as the event arrives, so a NameChanged entry holds the new text.
    if (iface && iface->tableCellInterface()) {
        heard.row = iface->tableCellInterface()->rowIndex();
        heard.column = iface->tableCellInterface()->columnIndex();
        heard.name = iface->text(QAccessible::Name);
    }
    announcements.append(heard);
}

QList<Announcement> announced(QAccessible::Event type)
{
    QList<Announcement> found;
    for (const Announcement &a : std::as_const(announcements)) {
        if (a.type == type)
            found.append(a);
    }
    return found;
}

// The slip's grid as the main window sets it up, its mark column named.
QList<GridColumn> namedSlipColumns()
{
    QList<GridColumn> columns = slipGridColumns();
    // Index 3 is the mark column, whose header in slipGridColumns is empty; this name is what the
    // header cell and the edit field report for it.
    columns[3].name = QStringLiteral("記号");
    return columns;
}

// A window with the grid over its own cells, its edit field wired to it.
class GridHost : public QWidget
{
public:
    GridHost()
    {
        resize(1114, 500);
        grid = new GridControl(this);
        grid->setGeometry(22, 61, 1055, 404);
        field = new CellEditor(this);
        field->setFont(PlatformFonts::font(QStringLiteral("アニト-Ｌ等幅"), 18));
        field->hide();
        // Keys typed into the field reach the grid, which decides moves and storing; arrows and
        // Return in these tests move the current cell only through this route.
        field->keyHandler = [this](const QString &key) { return grid->handleKey(editKeyOf(key)); };
        grid->setTextFont(QStringLiteral("アニト-Ｌ等幅"), 18);
        grid->setColumns(namedSlipColumns());
        grid->setEditor(field);
        grid->setSelectionMode(GridControl::SelectionMode::Cell);
        // Gives the table its 500 rows, table rows 0 to 499.
        grid->setLastClickableRow(500);
        // Row 1: 1,000 from cash to sales, described with a full-width blank.
        grid->setCell(1, 1, QStringLiteral("        1,000"));
        grid->setCell(1, 2, QStringLiteral("現金"));
        grid->setCell(1, 3, QStringLiteral("現金　売上"));
        grid->setCell(1, 5, QStringLiteral("売上高"));
        grid->setCell(1, 6, QStringLiteral("        1,000"));
        // Column 7 lies past the six slip columns, so no shown column holds this text.
        grid->setCell(1, 7, QStringLiteral("101"));
        show();
        activateWindow();
        // Only warns; a test that needs focus then fails on its own checks.
        if (!QTest::qWaitForWindowActive(this))
            qWarning("the grid's window is not active");
    }

    void clickCell(int row, int column)
    {
        const GridGeometry g = grid->gridGeometry();
        // cellFill takes the row on screen, counted from the top row, so the row is made relative
        // before the cell's middle is clicked.
        QTest::mouseClick(grid, Qt::LeftButton, {}, g.cellFill(row - grid->topRow(), column).center());
    }
    void press(Qt::Key key) { QTest::keyClick(field, key); }

    QAccessibleInterface *table() const { return QAccessible::queryAccessibleInterface(grid); }
    // Indexes here are the table's, counted from 0.
    QAccessibleInterface *cellAt(int row, int column) const { return table()->tableInterface()->cellAt(row, column); }

    GridControl *grid;
    CellEditor *field;
};

} // namespace

class TestGridAccessible : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void theGridIsATableOfItsRowsAndShownColumns();
    void columnsHaveTheirNamesAsHeaders_data();
    void columnsHaveTheirNamesAsHeaders();
    void cellsReadTheTextTheGridShows_data();
    void cellsReadTheTextTheGridShows();
    void childrenAreTheHeadersThenTheCellsRowByRow();
    void theCellUnderAPointIsFound();
    void theFocusedCellFollowsTheCurrentCell_data();
    void theFocusedCellFollowsTheCurrentCell();
    void eachMoveOfTheCurrentCellIsAnnouncedOnce();
    void aCellWhoseTextChangesIsAnnounced();
    void theEditFieldIsNamedByTheCellItEdits_data();
    void theEditFieldIsNamedByTheCellItEdits();
};

void TestGridAccessible::initTestCase()
{
    // Done once for the run, before any GridHost is built.
    ControlAccessibility::install();
    AccessibleEvents::setRecorder(recordAnnouncement);
}

void TestGridAccessible::init() { announcements.clear(); }

// With the recorder cleared, events after the last test no longer reach the shared list.
void TestGridAccessible::cleanupTestCase() { AccessibleEvents::setRecorder({}); }

void TestGridAccessible::theGridIsATableOfItsRowsAndShownColumns()
{
    GridHost host;
    // A hidden column after the six keeps texts a screen reader must not see.
    host.grid->setColumns(namedSlipColumns() << GridColumn{.width = 4, .header = QStringLiteral("番号"), .hidden = true});
    QAccessibleInterface *table = host.table();
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QVERIFY(table->tableInterface());
    QCOMPARE(table->tableInterface()->rowCount(), 500);
    // The hidden seventh column is not there.
    QCOMPARE(table->tableInterface()->columnCount(), 6);
    // Six header children plus 500 rows of six cells: 6 + 3000 = 6 × 501.
    QCOMPARE(table->childCount(), 6 * 501);
    // Each index is one past the last valid row or column.
    QCOMPARE(host.cellAt(500, 0), nullptr);
    QCOMPARE(host.cellAt(0, 6), nullptr);
}

void TestGridAccessible::columnsHaveTheirNamesAsHeaders_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    QTest::newRow("0: 借方金額") << 0 << QStringLiteral("借方金額");
    QTest::newRow("1: 借方科目") << 1 << QStringLiteral("借方科目");
    QTest::newRow("2: 適用") << 2 << QStringLiteral("適用");
    QTest::newRow("3: 記号, named though the screen shows no header") << 3 << QStringLiteral("記号");
    QTest::newRow("4: 貸方科目") << 4 << QStringLiteral("貸方科目");
    QTest::newRow("5: 貸方金額") << 5 << QStringLiteral("貸方金額");
}

void TestGridAccessible::columnsHaveTheirNamesAsHeaders()
{
    QFETCH(int, column);
    QFETCH(QString, name);
    GridHost host;
    // Any row would do: every cell of a column reports the same single header.
    QAccessibleInterface *cell = host.cellAt(41, column);
    QVERIFY(cell && cell->tableCellInterface());
    const QList<QAccessibleInterface *> headers = cell->tableCellInterface()->columnHeaderCells();
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.first()->role(), QAccessible::ColumnHeader);
    QCOMPARE(headers.first()->text(QAccessible::Name), name);
    QCOMPARE(host.table()->tableInterface()->columnDescription(column), name);
    // Headers are the table's first children, so a column's header sits at the column's own index.
    QCOMPARE(host.table()->indexOfChild(headers.first()), column);
}

void TestGridAccessible::cellsReadTheTextTheGridShows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    // Grid cell (1, 1) holds the amount right-aligned with leading spaces; the cell's name is the
    // trimmed text.
    QTest::newRow("an amount as shown, without its justifying blanks") << 0 << 0 << QStringLiteral("1,000");
    QTest::newRow("an account title") << 0 << 1 << QStringLiteral("現金");
    QTest::newRow("a full-width blank inside the text stays") << 0 << 2 << QStringLiteral("現金　売上");
    // Table column 3 is grid column 4, never set for row 1.
    QTest::newRow("an empty mark") << 0 << 3 << QString();
    QTest::newRow("the credit title") << 0 << 4 << QStringLiteral("売上高");
    // Table row 1 is grid row 2, which holds nothing.
    QTest::newRow("an empty row") << 1 << 0 << QString();
}

void TestGridAccessible::cellsReadTheTextTheGridShows()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    GridHost host;
    QAccessibleInterface *cell = host.cellAt(row, column);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
    QCOMPARE(cell->tableCellInterface()->table(), host.table());
    QCOMPARE(cell->parent(), host.table());
    // Asked again, the same cell answers.
    QCOMPARE(host.cellAt(row, column), cell);
}

void TestGridAccessible::childrenAreTheHeadersThenTheCellsRowByRow()
{
    GridHost host;
    QAccessibleInterface *table = host.table();
    QCOMPARE(table->child(0)->role(), QAccessible::ColumnHeader);
    QCOMPARE(table->child(5)->text(QAccessible::Name), QStringLiteral("貸方金額"));
    // After the six headers, cell (r, c) is child 6 + 6r + c: (0, 0) is child 6, and (0, 1), which
    // reads 現金, is child 7.
    QCOMPARE(table->child(6), host.cellAt(0, 0));
    QCOMPARE(table->child(7)->text(QAccessible::Name), QStringLiteral("現金"));
    // 6 + 6 × 499 + 5 = 3005 = 6 × 501 − 1 is the last child; one past it is null.
    QCOMPARE(table->child(6 * 501 - 1), host.cellAt(499, 5));
    QCOMPARE(table->child(6 * 501), nullptr);
    // Round-trips headers, the first cells, a row boundary from 11 to 12, and the last child.
    for (const int index : {0, 3, 6, 11, 12, 1000, 6 * 501 - 1})
        QCOMPARE(table->indexOfChild(table->child(index)), index);
}

void TestGridAccessible::theCellUnderAPointIsFound()
{
    GridHost host;
    QAccessibleInterface *cell = host.cellAt(0, 1);
    QVERIFY(cell->rect().isValid());
    // The centre of the cell's screen rectangle must lead back to the very same interface.
    QCOMPARE(host.table()->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    // A row scrolled out of view is off the screen.
    QVERIFY(host.cellAt(400, 0)->state().offscreen);
    QVERIFY(!cell->state().offscreen);
}

void TestGridAccessible::theFocusedCellFollowsTheCurrentCell_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Expected positions are table indexes: the click on grid cell (3, 2) focuses table cell (2,
    // 1).
    QTest::newRow("a click on row 3, column 2") << QList<int>{} << 2 << 1;
    QTest::newRow("then Right") << QList<int>{Qt::Key_Right} << 2 << 2;
    QTest::newRow("then Down") << QList<int>{Qt::Key_Down} << 3 << 1;
    // Return moves right as Right does, to grid column 3, table cell (2, 2).
    QTest::newRow("then Return, which moves on without a word") << QList<int>{Qt::Key_Return} << 2 << 2;
    // From grid cell (3, 2), the first Left reaches column 1 and the second wraps to the last
    // column of grid row 2, table cell (1, 5).
    QTest::newRow("then Left twice, into the row above") << QList<int>{Qt::Key_Left, Qt::Key_Left} << 1 << 5;
}

void TestGridAccessible::theFocusedCellFollowsTheCurrentCell()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, row);
    QFETCH(int, column);
    GridHost host;
    // No cell is focused before any click.
    QCOMPARE(host.table()->focusChild(), nullptr);
    host.clickCell(3, 2);
    for (const int key : keys)
        host.press(Qt::Key(key));
    QAccessibleInterface *focused = host.table()->focusChild();
    QVERIFY(focused);
    QCOMPARE(focused, host.cellAt(row, column));
    QVERIFY(focused->state().focused);
    QVERIFY(focused->state().selected);
    // Guards against a second focused cell; table cell (2, 0) is grid cell (3, 1), left of the
    // clicked cell, and is never the expected one.
    QVERIFY(!host.cellAt(2, 0)->state().focused || (row == 2 && column == 0));
    // In cell selection mode, the selection is exactly the focused cell.
    QCOMPARE(host.table()->tableInterface()->selectedCells(), QList<QAccessibleInterface *>{focused});
}

void TestGridAccessible::eachMoveOfTheCurrentCellIsAnnouncedOnce()
{
    GridHost host;
    QVERIFY(host.table());
    host.clickCell(3, 2);
    host.press(Qt::Key_Right);
    host.press(Qt::Key_Return);
    // Made current again where it already is: nothing new to say.
    host.grid->setCurrentCell(3, 4);
    host.grid->refresh();
    // Three moves give three Focus events: the click at (2, 1), Right to (2, 2) and Return to (2,
    // 3). setCurrentCell(3, 4) names grid cell (3, 4), which is already current, so it adds none.
    const QList<Announcement> focus = announced(QAccessible::Focus);
    QCOMPARE(focus.size(), 3);
    QCOMPARE(focus.at(0).row, 2);
    QCOMPARE(focus.at(0).column, 1);
    QCOMPARE(focus.at(1).column, 2);
    QCOMPARE(focus.at(2).column, 3);
    QCOMPARE(focus.at(2).row, 2);
}

void TestGridAccessible::aCellWhoseTextChangesIsAnnounced()
{
    GridHost host;
    // Reads table cells (0, 0) and (1, 1), that is grid cells (1, 1) and (2, 2), before anything
    // changes.
    QCOMPARE(host.cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("1,000"));
    QCOMPARE(host.cellAt(1, 1)->text(QAccessible::Name), QString());
    // Grid cell (1, 1) is table cell (0, 0), read above; grid cell (3, 3) is table cell (2, 2),
    // never read.
    host.grid->setCell(1, 1, QStringLiteral("       25,000"));
    host.grid->setCell(3, 3, QStringLiteral("普通預金"));
    host.grid->refresh();
    const QList<Announcement> named = announced(QAccessible::NameChanged);
    // Only the cell read before and changed since: the one read is unchanged,
    // and the one changed was never read.
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.first().row, 0);
    QCOMPARE(named.first().column, 0);
    // The recorded name is the trimmed new text.
    QCOMPARE(named.first().name, QStringLiteral("25,000"));
    // A single TableModelChanged covers the whole refresh, beside the one cell event.
    QCOMPARE(announced(QAccessible::TableModelChanged).size(), 1);
    // Told once: a further refresh says nothing.
    announcements.clear();
    host.grid->refresh();
    QVERIFY(announced(QAccessible::NameChanged).isEmpty());
}

void TestGridAccessible::theEditFieldIsNamedByTheCellItEdits_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("name");
    // The field's name is the column's name from namedSlipColumns, a space, then the grid row
    // number followed by 行目; columns count from 1 here.
    QTest::newRow("row 3, debit amount") << 3 << 1 << QStringLiteral("借方金額 3行目");
    QTest::newRow("row 1, mark") << 1 << 4 << QStringLiteral("記号 1行目");
    QTest::newRow("row 12, credit title") << 12 << 5 << QStringLiteral("貸方科目 12行目");
}

void TestGridAccessible::theEditFieldIsNamedByTheCellItEdits()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, name);
    GridHost host;
    host.clickCell(row, column);
    // The widget's own accessibleName and the name its accessible interface reports must agree.
    QCOMPARE(host.field->accessibleName(), name);
    QCOMPARE(QAccessible::queryAccessibleInterface(host.field)->text(QAccessible::Name), name);
}

QTEST_MAIN(TestGridAccessible)
#include "tst_gridaccessible.moc"
