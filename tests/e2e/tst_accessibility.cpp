// The program read by a real client of the accessibility bus, as a screen
// reader reads it: on a session bus of the test's own (dbus-run-session),
// with at-spi2-core's bus and registry, the program under a window manager
// (openbox) with Qt's AT-SPI bridge switched on, and a Python client of
// pyatspi (accessibility_client.py) that reads the tree and presses a button
// through its action. Rows are keyed with real keys. Skipped (77) where
// those packages are not installed.

#include "CashSaleRow.h"
#include "ProgramSession.h"
#include "RealProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

using namespace RealProgram;

namespace {

const QString kMoment = QStringLiteral("2001-09-03T09:05:07");
const QString kClient = QStringLiteral(LEDGERPINE_SOURCE_DIR "/tests/e2e/accessibility_client.py");
// Set in the run inside the private session bus.
const char *const kOnPrivateBus = "LEDGERPINE_TEST_PRIVATE_BUS";

// The bus launcher of at-spi2-core, where Debian puts it; empty when missing.
QString busLauncher()
{
    for (const QString &path : {QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                                QStringLiteral("/usr/lib/at-spi2-core/at-spi-bus-launcher")}) {
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return QString();
}

// A Python 3 that has pyatspi (Debian's own first: another Python on the
// PATH does not see Debian's modules); empty when none has.
QString pythonWithPyatspi()
{
    static const QString found = [] {
        for (const QString &python : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess probe;
            probe.start(python, {QStringLiteral("-c"), QStringLiteral("import pyatspi")});
            if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return python;
        }
        return QString();
    }();
    return found;
}

QStringList missingAccessibilityTools()
{
    QStringList missing = missingDesktopTools();
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty())
        missing.append(QStringLiteral("dbus-run-session (dbus-daemon)"));
    if (busLauncher().isEmpty())
        missing.append(QStringLiteral("at-spi-bus-launcher (at-spi2-core)"));
    if (pythonWithPyatspi().isEmpty())
        missing.append(QStringLiteral("pyatspi (python3-pyatspi)"));
    return missing;
}

// at-spi2-core's accessibility bus on the test's session bus: the launcher
// starts the bus, whose registry is started on demand. Stopped by the
// destructor (it ends with the session bus in any case).
class AccessibilityBus
{
public:
    ~AccessibilityBus()
    {
        if (m_launcher.state() != QProcess::NotRunning) {
            m_launcher.terminate();
            if (!m_launcher.waitForFinished(5000))
                m_launcher.kill();
            m_launcher.waitForFinished(5000);
        }
    }

    bool start(QString *error)
    {
        m_launcher.setProgram(busLauncher());
        m_launcher.setArguments({QStringLiteral("--launch-immediately")});
        m_launcher.start();
        if (!m_launcher.waitForStarted(10000)) {
            *error = QStringLiteral("at-spi-bus-launcher does not start: ") + m_launcher.errorString();
            return false;
        }
        return true;
    }

private:
    QProcess m_launcher;
};

// What the client printed as JSON; a null object (and the reason in error)
// when it failed.
QJsonObject runClient(const QStringList &arguments, QString *error)
{
    QProcess client;
    client.start(pythonWithPyatspi(), QStringList{kClient} + arguments);
    if (!client.waitForFinished(120000)) {
        client.kill();
        client.waitForFinished(5000);
        *error = QStringLiteral("the accessibility client did not finish");
        return {};
    }
    const QByteArray out = client.readAllStandardOutput();
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        *error = QStringLiteral("the accessibility client failed: ") + QString::fromUtf8(client.readAllStandardError());
        return {};
    }
    const QJsonDocument document = QJsonDocument::fromJson(out);
    if (!document.isObject()) {
        *error = QStringLiteral("the accessibility client printed no object: ") + QString::fromUtf8(out);
        return {};
    }
    return document.object();
}

QStringList strings(const QJsonValue &array)
{
    QStringList list;
    for (const QJsonValue &value : array.toArray())
        list.append(value.toString());
    return list;
}

QString shown(const QJsonObject &object) { return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)); }

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theMainWindowIsOnTheAccessibilityBus();
    void aKeyedRowIsReadBackFromTheTable();
    void anAccountButtonPressedThroughItsActionFillsTheCell();
    void eachMoveOfTheCurrentCellIsAnnouncedAsTheFocus();

private:
    // The client's reading of the main window with rows rows of the slip,
    // read again (the keys typed may still be on their way) until settled
    // holds for it or 30 seconds have passed; empty when the client failed.
    QJsonObject readWindow(int rows, const std::function<bool(const QJsonObject &)> &settled = {});

    ProgramSession m_session;
    WindowManager m_windowManager;
    AccessibilityBus m_accessibilityBus;
};

void TestAccessibility::initTestCase()
{
    QVERIFY(m_session.prepare(QStringLiteral("accessibility")));
    QString error;
    QVERIFY2(m_windowManager.start(qEnvironmentVariable("DISPLAY"), m_session.home(), &error), qPrintable(error));
    QVERIFY2(m_accessibilityBus.start(&error), qPrintable(error));
}

void TestAccessibility::init()
{
    if (m_session.broken())
        QSKIP("an earlier step failed");
}

void TestAccessibility::cleanup() { m_session.afterStep(); }

QJsonObject TestAccessibility::readWindow(int rows, const std::function<bool(const QJsonObject &)> &settled)
{
    QJsonObject read;
    QElapsedTimer waited;
    waited.start();
    do {
        QString error;
        read = runClient({QStringLiteral("read"), QString::number(rows)}, &error);
        if (read.isEmpty()) {
            qWarning("%s", qPrintable(error));
            return read;
        }
        if (!settled || settled(read))
            return read;
        QTest::qWait(500);
    } while (waited.elapsed() < 30000);
    return read;
}

namespace {

// The texts of row (from 0) of the slip's table as read.
QStringList rowRead(const QJsonObject &read, int row)
{
    return strings(read.value(QStringLiteral("table")).toObject().value(QStringLiteral("cells")).toArray().at(row));
}

QString totalRead(const QJsonObject &read, const QString &name)
{
    return read.value(QStringLiteral("totals")).toObject().value(name).toString();
}

} // namespace

void TestAccessibility::theMainWindowIsOnTheAccessibilityBus()
{
    QString error;
    QVERIFY2(m_session.startAndChooseDate(kMoment, 0, &error), qPrintable(error));
    const QJsonObject read = readWindow(1);
    QVERIFY(!read.isEmpty());
    QVERIFY2(read.value(QStringLiteral("window")).toString().startsWith(QStringLiteral("振替伝票")), qPrintable(shown(read)));
    const QJsonObject table = read.value(QStringLiteral("table")).toObject();
    QCOMPARE(table.value(QStringLiteral("name")).toString(), QStringLiteral("振替伝票"));
    QCOMPARE(table.value(QStringLiteral("columns")).toInt(), 6);
    QCOMPARE(table.value(QStringLiteral("rows")).toInt(), 500);
    QCOMPARE(strings(table.value(QStringLiteral("headers"))),
             (QStringList{QStringLiteral("借方金額"), QStringLiteral("借方科目"), QStringLiteral("適用"),
                          QStringLiteral("記号"), QStringLiteral("貸方科目"), QStringLiteral("貸方金額")}));
    const QJsonObject date = read.value(QStringLiteral("date")).toObject();
    QCOMPARE(date.value(QStringLiteral("text")).toString(), QStringLiteral("2001/09/03"));
}

void TestAccessibility::aKeyedRowIsReadBackFromTheTable()
{
    CashSaleRow::key(QStringLiteral("1000"));
    const QJsonObject read = readWindow(2, [](const QJsonObject &read) {
        return totalRead(read, QStringLiteral("貸方合計")) == QStringLiteral("1,000");
    });
    QVERIFY(!read.isEmpty());
    // The amount as stored and shown, the account titles the numbers found.
    QCOMPARE(rowRead(read, 0), (QStringList{QStringLiteral("1,000"), QStringLiteral("現金"), QStringLiteral("sale"),
                                            QString(), QStringLiteral("売上高"), QStringLiteral("1,000")}));
    QCOMPARE(rowRead(read, 1), QStringList(6));
    // The last Return went on to the first cell of the next row.
    QCOMPARE(read.value(QStringLiteral("table")).toObject().value(QStringLiteral("focused")).toArray(),
             (QJsonArray{1, 0}));
    QCOMPARE(totalRead(read, QStringLiteral("借方合計")), QStringLiteral("1,000"));
    QCOMPARE(totalRead(read, QStringLiteral("貸方合計")), QStringLiteral("1,000"));
}

void TestAccessibility::anAccountButtonPressedThroughItsActionFillsTheCell()
{
    // An amount, then the debit title's cell, where the account panel shows.
    typeAndReturn(QStringLiteral("2500"));
    const QJsonObject keyed = readWindow(2, [](const QJsonObject &read) {
        return totalRead(read, QStringLiteral("借方合計")) == QStringLiteral("3,500");
    });
    QCOMPARE(rowRead(keyed, 1).mid(0, 2), (QStringList{QStringLiteral("2,500"), QString()}));
    QString error;
    const QJsonObject pressed =
        runClient({QStringLiteral("press"), QStringLiteral("勘定科目"), QStringLiteral("普通預金")}, &error);
    QVERIFY2(!pressed.isEmpty(), qPrintable(error));
    QCOMPARE(pressed.value(QStringLiteral("role")).toString(), QStringLiteral("push button"));
    const QJsonObject read = readWindow(2, [](const QJsonObject &read) { return !rowRead(read, 1).value(1).isEmpty(); });
    QVERIFY(!read.isEmpty());
    QCOMPARE(rowRead(read, 1).mid(0, 2), (QStringList{QStringLiteral("2,500"), QStringLiteral("普通預金")}));
    // The keyboard is still in the row: Return takes the account as keyed
    // numbers are taken, and the description follows.
    key(QStringLiteral("Return"));
    typeAndReturn(QStringLiteral("deposit"));
    const QJsonObject after = readWindow(2, [](const QJsonObject &read) { return !rowRead(read, 1).value(2).isEmpty(); });
    QVERIFY(!after.isEmpty());
    QCOMPARE(rowRead(after, 1).mid(0, 3),
             (QStringList{QStringLiteral("2,500"), QStringLiteral("普通預金"), QStringLiteral("deposit")}));
}

void TestAccessibility::eachMoveOfTheCurrentCellIsAnnouncedAsTheFocus()
{
    // From the mark of row 2: up into row 1, then left twice.
    QProcess client;
    client.start(pythonWithPyatspi(), {kClient, QStringLiteral("watch-focus"), QStringLiteral("8")});
    QVERIFY2(waitUntil([&] { return client.canReadLine() || client.state() == QProcess::NotRunning; }, 60000),
             "the accessibility client did not start listening");
    QCOMPARE(client.readLine().trimmed(), QByteArray("listening"));
    // The program hears of the new listener through the registry.
    QTest::qWait(3000);
    keys({QStringLiteral("Up"), QStringLiteral("Left"), QStringLiteral("Left")});
    QVERIFY2(client.waitForFinished(60000), "the accessibility client did not finish");
    QVERIFY2(client.exitCode() == 0, client.readAllStandardError().constData());
    const QJsonArray heard =
        QJsonDocument::fromJson(client.readAllStandardOutput()).object().value(QStringLiteral("focus")).toArray();
    QList<QStringList> cells;
    for (const QJsonValue &value : heard) {
        const QJsonObject gained = value.toObject();
        if (gained.contains(QStringLiteral("row")))
            cells.append({QString::number(gained.value(QStringLiteral("row")).toInt()),
                          QString::number(gained.value(QStringLiteral("column")).toInt()),
                          gained.value(QStringLiteral("name")).toString()});
    }
    const QList<QStringList> expected = {{QStringLiteral("0"), QStringLiteral("3"), QString()},
                                         {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("sale")},
                                         {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("現金")}};
    QVERIFY2(cells == expected, QJsonDocument(heard).toJson(QJsonDocument::Compact).constData());
}

int main(int argc, char *argv[])
{
    const QStringList missing = missingAccessibilityTools();
    if (!missing.isEmpty()) {
        std::printf("SKIP: the accessibility test needs %s\n", qPrintable(missing.join(QStringLiteral(", "))));
        return kSkipped;
    }
    if (qEnvironmentVariableIsEmpty(kOnPrivateBus)) {
        // Everything below talks on a session bus of the test's own, which
        // ends with it: the test runs again inside one.
        qputenv(kOnPrivateBus, "1");
        std::vector<char *> command = {const_cast<char *>("dbus-run-session"), const_cast<char *>("--")};
        for (int i = 0; i < argc; ++i)
            command.push_back(argv[i]);
        command.push_back(nullptr);
        ::execvp("dbus-run-session", command.data());
        std::perror("dbus-run-session");
        return 1;
    }
    XServer server(QSize(1280, 1024));
    QString error;
    if (!server.start(&error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    qputenv("DISPLAY", server.display().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    // For the program's runs, which take the test's environment: Qt's
    // bridge to the accessibility bus, on without a screen reader running.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
