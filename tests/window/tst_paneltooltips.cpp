// The panels' buttons tell, as the pointer rests on them, the number or
// code that keys the same pick, so that a user learns them.

#include "SlipWindowHarness.h"

#include "controls/ButtonPanel.h"
#include "controls/geometry/ButtonPanelGeometry.h"
#include "window/SlipWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

namespace {

// What the tooltip of a panel's cell shows; empty when none shows.
QString tipOf(ButtonPanel *panel, int column, int row)
{
    // Any tooltip left from an earlier data row is hidden first, so isVisible below reflects only
    // this event and a cell with nothing to tell returns an empty string rather than the previous
    // tip.
    QToolTip::hideText();
    // The cells are laid out from the panel's shown width and height and its column and row
    // counts, so the point sent is the centre of the face drawn for that cell.
    const ButtonPanelGeometry g(panel->width(), panel->height(), panel->columnCount(), panel->rowCount());
    const QPoint at = g.face(column, row).center();
    // The help event carries both the local point and its global position, as a pointer resting
    // there would. sendEvent delivers it at once, so the tooltip's state can be read on the next
    // line.
    QHelpEvent event(QEvent::ToolTip, at, panel->mapToGlobal(at));
    QApplication::sendEvent(panel, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

class TestPanelToolTips : public QObject
{
    Q_OBJECT

private slots:
    void eachButtonTellsItsNumberOrCode_data();
    void eachButtonTellsItsNumberOrCode();
};

void TestPanelToolTips::eachButtonTellsItsNumberOrCode_data()
{
    QTest::addColumn<bool>("accounts");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("tip");

    QTest::newRow("an account: its title and number") << true << 1 << 1 << QStringLiteral("現金（科目番号 101）");
    QTest::newRow("another account, in another column") << true << 2 << 3 << QStringLiteral("売上高（科目番号 501）");
    // Cell (1,2) holds 諸口 with an empty number in the table below, so nothing is shown for it.
    QTest::newRow("an account without a number tells nothing") << true << 1 << 2 << QString();
    // Cell (4,4) is not written in the table, so no button stands there.
    QTest::newRow("an empty cell tells nothing") << true << 4 << 4 << QString();
    QTest::newRow("a description: its text and code") << false << 1 << 1 << QStringLiteral("売上入金（コード 12）");
    QTest::newRow("a description without a code tells nothing") << false << 2 << 1 << QString();
}

void TestPanelToolTips::eachButtonTellsItsNumberOrCode()
{
    QFETCH(bool, accounts);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, tip);
    SlipWindowHarness h;
    // Both the account table and the description list are written before open, so the window
    // builds its panels from them.
    h.writeAccountTable({{1, 1, QStringLiteral("現金"), QStringLiteral("101")},
                         {1, 2, QStringLiteral("諸口"), QString()},
                         {2, 3, QStringLiteral("売上高"), QStringLiteral("501")}});
    h.writeDescriptionList({{1, 1, QStringLiteral("売上入金"), QStringLiteral("12")},
                            {2, 1, QStringLiteral("振込"), QString()}});
    SlipWindow &w = h.open();
    ButtonPanel *panel = accounts ? accountPanel(w) : descriptionPanel(w);
    // The panel is shown so that a tooltip can appear over it and the sizes tipOf reads are those
    // of a shown widget.
    panel->show();
    QCOMPARE(tipOf(panel, column, row), tip);
}

QTEST_MAIN(TestPanelToolTips)
#include "tst_paneltooltips.moc"
