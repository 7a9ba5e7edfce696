// The main window on a desktop with a window manager (openbox), driven by
// the keyboard alone: the unsaved mark in the title as the X server holds it,
// the menus opened with F10, Alt and Alt with a menu's letter, the window's
// place kept from one run to the next, and another application folder
// opened from the File menu and opened again at the next start.

#include "CashSaleRow.h"
#include "EndToEndChecks.h"
#include "ProgramSession.h"
#include "RealProgram.h"
#include "RealProgramMain.h"
#include "SlipWindowOnScreen.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace RealProgram;

namespace {

const QString kMoment = QStringLiteral("2001-09-03T09:05:07");

// The title of window id as the window manager reads it (_NET_WM_NAME).
QString titleOf(quint64 id)
{
    const QString out = runTool(QStringLiteral("xprop"),
                                {QStringLiteral("-id"), QString::number(id), QStringLiteral("_NET_WM_NAME")});
    const QRegularExpressionMatch quoted = QRegularExpression(QStringLiteral("= \"(.*)\"")).match(out);
    return quoted.hasMatch() ? quoted.captured(1) : out.trimmed();
}

bool titleBecomes(quint64 id, const QString &title)
{
    return waitUntil([&] { return titleOf(id) == title; }, 10000);
}

// Copies every file of the bundled settings into folder/設定: a folder the
// program has used before.
bool layOutUsedFolder(const QString &folder)
{
    const QString settings = folder + QStringLiteral("/設定");
    if (!QDir().mkpath(settings))
        return false;
    const QDir bundled(bundledSettingsFolder());
    for (const QString &name : bundled.entryList(QDir::Files)) {
        if (!QFile::copy(bundled.filePath(name), settings + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

bool locked(const QString &folder) { return QFile::exists(folder + QStringLiteral("/.ledgerpine.lock")); }

} // namespace

class TestDesktopWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theTitleMarksAnUnsavedSlip();
    void f10ThenAnItemsLetterSaves();
    void altWithAMenusLetterOpensIt();
    void altAloneTakesTheKeysToTheMenuBar();
    void theWindowStandsWhereItWasLeft();
    void anotherFolderOpensAndIsOpenedAgainAtTheNextStart();

private:
    QString picture(const QString &name) const { return m_session.picture(name); }
    quint64 mainWindow() { return m_session.main().id(); }

    ProgramSession m_session;
    WindowManager m_windowManager;
};

void TestDesktopWindow::initTestCase()
{
    QVERIFY(m_session.prepare(QStringLiteral("desktopwindow")));
    QString error;
    QVERIFY2(m_windowManager.start(QString::fromLocal8Bit(qgetenv("DISPLAY")), m_session.home(), &error),
             qPrintable(error));
}

void TestDesktopWindow::init()
{
    if (m_session.broken())
        QSKIP("an earlier step failed");
}

void TestDesktopWindow::cleanup() { m_session.afterStep(); }

void TestDesktopWindow::theTitleMarksAnUnsavedSlip()
{
    QString error;
    QVERIFY2(m_session.startAndChooseDate(kMoment, 0, &error), qPrintable(error));
    QCOMPARE(titleOf(mainWindow()), QStringLiteral("振替伝票"));
    CashSaleRow::key(QStringLiteral("1000"));
    QVERIFY2(titleBecomes(mainWindow(), QStringLiteral("振替伝票*")), qPrintable(titleOf(mainWindow())));
}

void TestDesktopWindow::f10ThenAnItemsLetterSaves()
{
    // F10 opens ファイル(F); its item 保存(S) is chosen by its letter.
    key(QStringLiteral("F10"));
    key(QStringLiteral("s"));
    QVERIFY2(titleBecomes(mainWindow(), QStringLiteral("振替伝票")), qPrintable(titleOf(mainWindow())));
    QVERIFY(fileBytes(m_session.app(QStringLiteral("振替伝票データ/2001/振伝2001:09")))
                .contains(CashSaleRow::record("1,000")));
}

void TestDesktopWindow::altWithAMenusLetterOpensIt()
{
    // Alt+E opens 編集(E); F chooses 検索(F)...
    keys({QStringLiteral("alt+e")});
    key(QStringLiteral("f"));
    const std::optional<Window> search = waitForWindow(QStringLiteral("^検索"), 20000);
    QVERIFY2(search, "Alt+E, F did not open the search");
    screenshot(search->id, picture(QStringLiteral("01-search-by-keys")));
    focus(search->id);
    key(QStringLiteral("Escape"));
    QVERIFY(waitForWindowGone(search->id, 20000));
    m_session.main().focus();
}

void TestDesktopWindow::altAloneTakesTheKeysToTheMenuBar()
{
    // Alt pressed and let go: the menu bar takes the keys. Down opens
    // ファイル, E chooses 書き出し(E)...
    key(QStringLiteral("Alt_L"));
    keys({QStringLiteral("Down"), QStringLiteral("e")});
    const std::optional<Window> dialog = waitForWindow(QStringLiteral("^書き出し"), 20000);
    QVERIFY2(dialog, "Alt, Down, E did not open the export");
    focus(dialog->id);
    key(QStringLiteral("Escape"));
    QVERIFY(waitForWindowGone(dialog->id, 20000));
    m_session.main().focus();
}

void TestDesktopWindow::theWindowStandsWhereItWasLeft()
{
    runTool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), QString::number(mainWindow()),
                                        QStringLiteral("37"), QStringLiteral("41")});
    QPoint left;
    QVERIFY(waitUntil(
        [&] {
            const std::optional<Window> now = waitForWindow(QStringLiteral("^振替伝票$"), 1000);
            left = now ? now->frame.topLeft() : QPoint();
            return now && qAbs(left.x() - 37) <= 12 && qAbs(left.y() - 41) <= 40;
        },
        10000));
    keys({QStringLiteral("ctrl+q")});
    QVERIFY(m_session.run().waitForExit(20000));

    QString error;
    QVERIFY2(m_session.startAndChooseDate(kMoment, 0, &error), qPrintable(error));
    const QPoint back = m_session.main().window().frame.topLeft();
    QVERIFY2((back - left).manhattanLength() <= 2,
             qPrintable(QStringLiteral("left at %1,%2, back at %3,%4").arg(left.x()).arg(left.y()).arg(back.x()).arg(back.y())));
}

void TestDesktopWindow::anotherFolderOpensAndIsOpenedAgainAtTheNextStart()
{
    const QString books = m_session.home() + QStringLiteral("/帳簿2");
    QVERIFY(layOutUsedFolder(books));
    QVERIFY(locked(m_session.appFolder()));

    // ファイル(F) → 別のデータフォルダを開く(O)..., the folder's path typed, Return.
    keys({QStringLiteral("alt+f")});
    key(QStringLiteral("o"));
    const std::optional<Window> dialog = waitForWindow(QStringLiteral("^別のデータフォルダを開く"), 20000);
    QVERIFY2(dialog, "Alt+F, O did not open the folder dialog");
    focus(dialog->id);
    keys({QStringLiteral("ctrl+a")});
    type(books);
    screenshot(dialog->id, picture(QStringLiteral("02-another-folder")));
    key(QStringLiteral("Return"));
    QVERIFY(waitForWindowGone(dialog->id, 20000));

    // The other folder's start: its calendar, then its window; this
    // folder's lock is given up and the other's taken.
    QVERIFY2(confirmCalendar(0, picture(QStringLiteral("03-other-folders-calendar"))),
             "the other folder's calendar did not come");
    QVERIFY(m_session.main().find());
    QVERIFY(waitUntil([&] { return locked(books) && !locked(m_session.appFolder()); }, 10000));
    m_session.main().focus();
    keys({QStringLiteral("ctrl+q")});
    QVERIFY(m_session.run().waitForExit(20000));
    QCOMPARE(m_session.run().exitCode(), 0);
    QVERIFY(!locked(books));

    // Started as from the desktop's menu (no --app-dir): the folder opened
    // last opens again.
    Run fromMenu;
    QString error;
    QVERIFY2(fromMenu.start(QString(), m_session.home(), kMoment, &error), qPrintable(error));
    QVERIFY2(confirmCalendar(0), "no calendar at the start without --app-dir");
    QVERIFY(waitUntil([&] { return locked(books); }, 10000));
    QVERIFY(!locked(m_session.appFolder()));
    QVERIFY(m_session.main().find());
    m_session.main().focus();
    keys({QStringLiteral("ctrl+q")});
    QVERIFY(fromMenu.waitForExit(20000));

    // The command line still wins.
    QVERIFY2(m_session.startAndChooseDate(kMoment, 0, &error), qPrintable(error));
    QVERIFY(waitUntil([&] { return locked(m_session.appFolder()); }, 10000));
    QVERIFY(!locked(books));
}

REAL_DESKTOP_TEST_MAIN(TestDesktopWindow)
#include "tst_desktopwindow.moc"
