// 使い方 (F1) with the real program under a window manager (openbox), as on
// a desktop: F1 over the start's calendar (a modal window) and over the
// slip grid opens the guide at the section for it, in a window that takes
// the keyboard; its text, copied out with Ctrl+A Ctrl+C, is the README's
// section as the README renders, so the two cannot drift apart. The steps
// build on each other: once one fails, the later ones are skipped.

#include "ProgramSession.h"
#include "RealProgram.h"
#include "RealProgramMain.h"
#include "SlipWindowOnScreen.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <cstdio>

using namespace RealProgram;

namespace {

const QString kMoment = QStringLiteral("2001-09-03T09:05:07");
// The desktop adds the program's name after the title: "使い方 — 振替伝票".
const QString kGuideTitle = QStringLiteral("^使い方( |$)");

// The README's section under heading (its "#" marks included) up to the next
// heading of any level, as text once rendered from Markdown: what a reader of
// the README sees.
QString readmeSection(const QString &heading)
{
    QFile file(QStringLiteral(LEDGERPINE_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString readme = QString::fromUtf8(file.readAll());
    const qsizetype start = readme.indexOf(QLatin1Char('\n') + heading + QLatin1Char('\n'));
    if (start < 0)
        return {};
    const qsizetype end = readme.indexOf(QStringLiteral("\n#"), start + 1);
    QTextDocument rendered;
    rendered.setMarkdown(readme.mid(start + 1, end < 0 ? -1 : end - start - 1));
    return rendered.toPlainText().trimmed();
}

// F1, then the guide's window; nullopt when none came.
std::optional<Window> pressF1ForTheGuide()
{
    key(QStringLiteral("F1"));
    return waitForWindow(kGuideTitle, 20000);
}

// The guide's whole text, taken as a user would: select all, copy.
std::optional<QString> guideText(const Window &guide)
{
    focus(guide.id);
    std::optional<QString> copied = copyWithKeys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
    if (copied)
        *copied = copied->trimmed();
    return copied;
}

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void f1OverTheStartsCalendarOpensItsSectionAboveIt();
    void escapeClosesTheGuideAndTheCalendarStillTakesItsKeys();
    void f1OverTheGridOpensKeyingARowAsTheReadmeHasIt();
    void f1AfterEscapeOpensTheGuideAgain();

private:
    ProgramSession m_session;
    WindowManager m_windowManager;
    quint64 m_calendar = 0;
    quint64 m_guide = 0;
};

void TestHelp::initTestCase()
{
    QVERIFY(m_session.prepare(QStringLiteral("help")));
    QString error;
    QVERIFY2(m_windowManager.start(QString::fromLocal8Bit(qgetenv("DISPLAY")), m_session.home(), &error),
             qPrintable(error));
    QVERIFY2(m_session.start(kMoment, &error), qPrintable(error));
}

void TestHelp::init()
{
    if (m_session.broken())
        QSKIP("an earlier step failed");
}

void TestHelp::cleanup() { m_session.afterStep(); }

void TestHelp::f1OverTheStartsCalendarOpensItsSectionAboveIt()
{
    const std::optional<Window> calendar = waitForWindow(QStringLiteral("^カレンダー"), 20000);
    QVERIFY2(calendar, "no calendar at the start");
    m_calendar = calendar->id;
    focus(m_calendar);
    const std::optional<Window> guide = pressF1ForTheGuide();
    QVERIFY2(guide, "F1 over the calendar opened no window 使い方");
    m_guide = guide->id;
    QVERIFY(screenshot(guide->id, m_session.picture(QStringLiteral("00-guide-over-the-calendar"))));
    // The calendar is modal: copying works only when the guide takes keys.
    const std::optional<QString> text = guideText(*guide);
    QVERIFY2(text, "Ctrl+A Ctrl+C in the guide copied nothing");
    QVERIFY2(text->startsWith(QStringLiteral("起動と作業日 / Start and the working date\n")), qPrintable(text->left(200)));
    QCOMPARE(*text, readmeSection(QStringLiteral("### 起動と作業日 / Start and the working date")));
}

void TestHelp::escapeClosesTheGuideAndTheCalendarStillTakesItsKeys()
{
    focus(m_guide);
    key(QStringLiteral("Escape"));
    QVERIFY2(waitForWindowGone(m_guide, 20000), "Escape did not close the guide");
    // The calendar is still there, and Return is its OK.
    QVERIFY2(confirmCalendar(0), "the calendar did not close with Return after the guide");
    m_session.main().focus();
}

void TestHelp::f1OverTheGridOpensKeyingARowAsTheReadmeHasIt()
{
    const std::optional<Window> guide = pressF1ForTheGuide();
    QVERIFY2(guide, "F1 over the grid opened no window 使い方");
    m_guide = guide->id;
    QVERIFY(screenshot(guide->id, m_session.picture(QStringLiteral("01-guide-over-the-grid"))));
    const std::optional<QString> text = guideText(*guide);
    QVERIFY2(text, "Ctrl+A Ctrl+C in the guide copied nothing");
    QVERIFY2(text->startsWith(QStringLiteral("行の入力 / Keying a row\n表は6列です")), qPrintable(text->left(200)));
    const QString readme = readmeSection(QStringLiteral("### 行の入力 / Keying a row"));
    QVERIFY2(!readme.isEmpty(), "README.md has no section 行の入力 / Keying a row");
    QCOMPARE(*text, readme);
}

void TestHelp::f1AfterEscapeOpensTheGuideAgain()
{
    focus(m_guide);
    key(QStringLiteral("Escape"));
    QVERIFY2(waitForWindowGone(m_guide, 20000), "Escape did not close the guide");
    // The guide closed is kept: F1 shows it again, at the grid's section.
    m_session.main().focus();
    const std::optional<Window> again = pressF1ForTheGuide();
    QVERIFY2(again, "F1 after Escape opened no guide");
    const std::optional<QString> text = guideText(*again);
    QVERIFY2(text && text->startsWith(QStringLiteral("行の入力 / Keying a row")), qPrintable(text.value_or(QString())));
    focus(again->id);
    key(QStringLiteral("Escape"));
    QVERIFY(waitForWindowGone(again->id, 20000));
}

REAL_DESKTOP_TEST_MAIN(TestHelp)

#include "tst_help.moc"
