// Whether the slip on screen differs from what was saved, as the session
// announces it: the window's unsaved mark follows these announcements alone,
// so each change must be announced at the step that makes it.

#include "SessionScript.h"

#include "session/SlipSession.h"

#include <QSignalSpy>
#include <QTest>

using namespace SessionScript;

namespace {
const QDate kDate(2001, 9, 3);
} // namespace

class TestSavedState : public QObject
{
    Q_OBJECT

private slots:
    void everyChangeOfTheSavedStateIsAnnounced_data();
    void everyChangeOfTheSavedStateIsAnnounced();
};

void TestSavedState::everyChangeOfTheSavedStateIsAnnounced_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("saved");
    QTest::newRow("a digit typed, not yet stored") << QStringList{"cell 1 1", "type 5"} << false;
    QTest::newRow("a stored amount") << QStringList{"cell 1 1", "type 500", "return"} << false;
    QTest::newRow("a stored amount undone") << QStringList{"cell 1 1", "type 500", "return", "undo"} << true;
    QTest::newRow("typing undone") << QStringList{"cell 1 1", "type 5", "undo"} << true;
    QTest::newRow("a panel pick") << QStringList{"cell 1 2", "account 売上 401"} << false;
    QTest::newRow("a balanced row saved") << (keyedRow(1, QStringLiteral("1000")) << QStringLiteral("save")) << true;
    QTest::newRow("saved, then a row inserted")
        << (keyedRow(1, QStringLiteral("1000")) << QStringLiteral("save") << QStringLiteral("cell 1 1")
                                               << QStringLiteral("insert"))
        << false;
    QTest::newRow("a refused save") << QStringList{"cell 1 1", "type 500", "return", "save"} << false;
    QTest::newRow("a refused save, then undone to the start")
        << QStringList{"cell 1 1", "type 500", "return", "save", "undo"} << true;
}

void TestSavedState::everyChangeOfTheSavedStateIsAnnounced()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, saved);
    OpenSession open;
    open.session.openDate(kDate);
    QVERIFY(open.session.isSaved());
    QSignalSpy announced(&open.session, &SlipSession::savedChanged);

    bool shown = true;
    for (const QString &step : steps) {
        run(open.session, step);
        for (const QList<QVariant> &arguments : announced)
            shown = arguments.first().toBool();
        announced.clear();
        // What a window shows after each step is what the session holds.
        QCOMPARE(shown, open.session.isSaved());
    }
    QCOMPARE(open.session.isSaved(), saved);
}

QTEST_GUILESS_MAIN(TestSavedState)
#include "tst_savedstate.moc"
