/*
 * Tests UserGuide, which takes README markdown and keeps only the user's part of it as a list of
 * sections, each with a title, level, parent index and its markdown as written. Most cases parse
 * the sample kReadme; the last two parse the real README.md from the source tree. Places map to
 * sections through sectionAt, and GitHub-style anchors map to sections through sectionNamed. The
 * static anchorFor and headingFor give the anchor of a title and the heading each place looks for.
 * Data-driven cases use QtTest's _data slots, which feed rows to the slot of the same name.
 */
#include "text/UserGuide.h"

#include <QFile>
#include <QtTest>

using Place = UserGuide::Place;
// Lets Place be a QtTest column type, so addColumn<Place> and QFETCH(Place, ...) below compile.
Q_DECLARE_METATYPE(UserGuide::Place)

namespace {

// A README laid out as the real one: a preamble and a start section before
// the guide, subsections, sections after it, and the developers' sections,
// one of which has a subsection named like a guide section. The decoy
// "書き出し・検索・以前の状態" comes before the sections it names.
const QString kReadme = QStringLiteral(
    "# Ledgerpine\n"
    "intro\n"
    "\n"
    "## Start / 起動\n"
    "```\n"
    "./run.sh\n"
    "```\n"
    "\n"
    "## 使い方 / User guide\n"
    "\n"
    "### 起動と作業日 / Start and the working date\n"
    "calendar text\n"
    "\n"
    "### 行の入力 / Keying a row\n"
    "grid text\n"
    "\n"
    "![picture](docs/main-window.png)\n"
    "\n"
    "\n"
    "### 日付けの変更と適用内容の編集 / Changing the date, editing descriptions\n"
    "dialogs text\n"
    "### 印刷 / Printing\n"
    "printing text\n"
    "### 書き出し・検索・以前の状態 / Export, search, earlier states\n"
    "see [書き出し](#書き出し--export)\n"
    "\n"
    "## Keys / キー操作\n"
    "| Key | What it does |\n"
    "|---|---|\n"
    "| F1 | help |\n"
    "\n"
    "## 以前の状態に戻す / Earlier states\n"
    "restore text\n"
    "\n"
    "## 書き出し / Export\n"
    "export text\n"
    "\n"
    "## Tests / テスト\n"
    "### 検索 / the search's tests\n"
    "test text\n"
    "\n"
    "## Search / 検索\n"
    "search text\n"
    "```\n"
    "## not a heading\n"
    "```\n"
    "\n"
    "## Performance / 速度\n"
    "table\n"
    "\n"
    "## Layout\n"
    "folders\n");

// Flattens the guide into one line per section, indenting level-3 titles by two blanks so that a
// comparison shows the nesting, e.g. "  印刷 / Printing" under "使い方 / User guide".
QStringList titles(const UserGuide &guide)
{
    QStringList result;
    for (const UserGuide::Section &section : guide.sections())
        result.append(QString(section.level == 3 ? QStringLiteral("  ") : QString()) + section.title);
    return result;
}

// Reads the project's real README.md. If it cannot be opened, the empty string gives a guide with
// no sections, so the README cases below fail at their emptiness or startsWith checks instead of
// crashing.
QString readme()
{
    QFile file(QStringLiteral(LEDGERPINE_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Decoded as UTF-8 because the headings mix Japanese and English.
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestUserGuide : public QObject
{
    Q_OBJECT

private slots:
    void theGuideIsTheUsersSectionsFromUserGuideOn();
    void aReadmeWithoutTheGuideGivesNone_data();
    void aReadmeWithoutTheGuideGivesNone();

    void eachPlaceFindsItsSection_data();
    void eachPlaceFindsItsSection();
    void aPlaceWithoutItsHeadingFallsBackToTheTop();

    void aSectionIsItsMarkdownAsWritten_data();
    void aSectionIsItsMarkdownAsWritten();
    void subsectionsKnowTheirSection();

    void anchorsAreGithubs_data();
    void anchorsAreGithubs();
    void aLinkNamesItsSection_data();
    void aLinkNamesItsSection();

    void theReadmeHasASectionForEveryPlace_data();
    void theReadmeHasASectionForEveryPlace();
    void theReadmesGuideLeavesOutTheDevelopersSections();
};

// The expected list keeps the guide section, its five subsections and the later top-level sections
// Keys, earlier states, Export and Search. It leaves out the preamble, Start, Tests with its 検索
// subsection, Performance, Layout and the "## not a heading" line inside the code fence.
void TestUserGuide::theGuideIsTheUsersSectionsFromUserGuideOn()
{
    const QStringList expected = {
        QStringLiteral("使い方 / User guide"),
        QStringLiteral("  起動と作業日 / Start and the working date"),
        QStringLiteral("  行の入力 / Keying a row"),
        QStringLiteral("  日付けの変更と適用内容の編集 / Changing the date, editing descriptions"),
        QStringLiteral("  印刷 / Printing"),
        QStringLiteral("  書き出し・検索・以前の状態 / Export, search, earlier states"),
        QStringLiteral("Keys / キー操作"),
        QStringLiteral("以前の状態に戻す / Earlier states"),
        QStringLiteral("書き出し / Export"),
        QStringLiteral("Search / 検索"),
    };
    QCOMPARE(titles(UserGuide(kReadme)), expected);
}

// Each row lacks a real top-level 使い方 heading: there is no text, the heading never appears, it
// sits only inside a code fence, or it is a level-3 heading. Every one must give an empty guide.
void TestUserGuide::aReadmeWithoutTheGuideGivesNone_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("only a start section") << QStringLiteral("# Title\n## Start / 起動\ntext\n### 行の入力\n");
    QTest::newRow("使い方 only inside fenced code") << QStringLiteral("```\n## 使い方 / User guide\n```\n## Tests\n");
    QTest::newRow("使い方 as a subsection") << QStringLiteral("## Start\n### 使い方 / User guide\ntext\n");
}

void TestUserGuide::aReadmeWithoutTheGuideGivesNone()
{
    QFETCH(QString, text);
    const UserGuide guide(text);
    QVERIFY2(guide.sections().isEmpty(), qPrintable(titles(guide).join(QLatin1Char('|'))));
    // With no sections, a place gets -1, not the index-0 fallback that a non-empty guide gives.
    QCOMPARE(guide.sectionAt(Place::Keying), -1);
}

// The EarlierStates, Export and Search rows guard against the first match by name. The decoy
// subsection and the developers' "### 検索" both come before the real headings, so a lookup that
// stopped at the first heading containing those words would land on the wrong section.
void TestUserGuide::eachPlaceFindsItsSection_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("title");
    QTest::newRow("anywhere else: the guide's first section") << Place::Top << "使い方 / User guide";
    QTest::newRow("calendar: 起動と作業日") << Place::Calendar << "起動と作業日 / Start and the working date";
    QTest::newRow("grid: 行の入力") << Place::Keying << "行の入力 / Keying a row";
    QTest::newRow("date and description dialogs: their subsection")
        << Place::DateAndDescriptions << "日付けの変更と適用内容の編集 / Changing the date, editing descriptions";
    QTest::newRow("print dialogs: 印刷") << Place::Printing << "印刷 / Printing";
    QTest::newRow("keys: the Keys section") << Place::Keys << "Keys / キー操作";
    QTest::newRow("restore: its section, not the subsection that names it")
        << Place::EarlierStates << "以前の状態に戻す / Earlier states";
    QTest::newRow("export: its section, not the subsection that names it") << Place::Export << "書き出し / Export";
    QTest::newRow("search: its section, not the developers' subsection before it")
        << Place::Search << "Search / 検索";
}

void TestUserGuide::eachPlaceFindsItsSection()
{
    QFETCH(Place, place);
    QFETCH(QString, title);
    const UserGuide guide(kReadme);
    // sectionAt gives an index into sections(), or a negative value when nothing fits.
    const int index = guide.sectionAt(place);
    QVERIFY(index >= 0);
    QCOMPARE(guide.sections().at(index).title, title);
}

// In this two-section guide Keying has no heading of its own and falls back to index 0, the
// guide's first section, while Search finds its own section at index 1.
void TestUserGuide::aPlaceWithoutItsHeadingFallsBackToTheTop()
{
    const UserGuide guide(QStringLiteral("## 使い方 / User guide\ntext\n## Search / 検索\ntext\n"));
    QCOMPARE(guide.sectionAt(Place::Keying), 0);
    QCOMPARE(guide.sectionAt(Place::Search), 1);
}

// A section's markdown runs from its heading line to the next heading of the same or higher level,
// outside code fences. Trailing blank lines are dropped, inner ones kept: in the keying row the
// two blanks before the next heading go, but the blank between "grid text" and the picture stays.
void TestUserGuide::aSectionIsItsMarkdownAsWritten_data()
{
    QTest::addColumn<QString>("anchor");
    QTest::addColumn<QString>("markdown");
    QTest::newRow("a subsection runs to the next heading, its trailing blank lines dropped")
        << "行の入力--keying-a-row"
        << QStringLiteral("### 行の入力 / Keying a row\ngrid text\n\n![picture](docs/main-window.png)");
    QTest::newRow("a subsection ends at the next subsection")
        << "日付けの変更と適用内容の編集--changing-the-date-editing-descriptions"
        << QStringLiteral("### 日付けの変更と適用内容の編集 / Changing the date, editing descriptions\ndialogs text");
    QTest::newRow("the last subsection ends at the next section")
        << "書き出し検索以前の状態--export-search-earlier-states"
        << QStringLiteral("### 書き出し・検索・以前の状態 / Export, search, earlier states\nsee [書き出し](#書き出し--export)");
    QTest::newRow("a section keeps its table")
        << "keys--キー操作" << QStringLiteral("## Keys / キー操作\n| Key | What it does |\n|---|---|\n| F1 | help |");
    QTest::newRow("a heading inside fenced code does not end a section")
        << "search--検索" << QStringLiteral("## Search / 検索\nsearch text\n```\n## not a heading\n```");
}

void TestUserGuide::aSectionIsItsMarkdownAsWritten()
{
    QFETCH(QString, anchor);
    QFETCH(QString, markdown);
    const UserGuide guide(kReadme);
    // sectionNamed takes an anchor as anchorFor makes it, without the leading "#".
    const int index = guide.sectionNamed(anchor);
    QVERIFY(index >= 0);
    QCOMPARE(guide.sections().at(index).markdown, markdown);
}

// A level-3 section's parent is the index of the "##" section above it; top-level sections have
// parent -1. The top section's markdown ends with its last subsection's line, because the blank
// line before "## Keys" is dropped.
void TestUserGuide::subsectionsKnowTheirSection()
{
    const UserGuide guide(kReadme);
    const QList<UserGuide::Section> &sections = guide.sections();
    const UserGuide::Section &top = sections.at(guide.sectionAt(Place::Top));
    QCOMPARE(top.parent, -1);
    QCOMPARE(sections.at(guide.sectionAt(Place::Keying)).parent, guide.sectionAt(Place::Top));
    QCOMPARE(sections.at(guide.sectionAt(Place::Keys)).parent, -1);
    // The "##" section holds all of its subsections' text.
    QVERIFY(top.markdown.startsWith(QStringLiteral("## 使い方 / User guide\n\n### 起動と作業日")));
    QVERIFY(top.markdown.endsWith(QStringLiteral("see [書き出し](#書き出し--export)")));
}

// The anchors follow GitHub's rules as the rows show: lower case, each blank becomes a hyphen, and
// other punctuation is dropped. In "C++ (a_b-c)!", "C++" becomes "c", the blank a hyphen,
// "(a_b-c)" keeps "a_b-c" and "!" goes, so the anchor is "c-a_b-c". In "書き出し / Export" the slash
// drops out between two blanks, which leaves "--".
void TestUserGuide::anchorsAreGithubs_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("the slash goes, both blanks stay as hyphens") << "書き出し / Export" << "書き出し--export";
    QTest::newRow("the long vowel mark is a letter") << "Keys / キー操作" << "keys--キー操作";
    QTest::newRow("lower case, blanks become hyphens") << "行の入力 / Keying a row" << "行の入力--keying-a-row";
    QTest::newRow("the middle dot and commas go")
        << "書き出し・検索・以前の状態 / Export, search, earlier states"
        << "書き出し検索以前の状態--export-search-earlier-states";
    QTest::newRow("symbols and brackets go, hyphen and underscore stay") << "C++ (a_b-c)!" << "c-a_b-c";
    QTest::newRow("voiced marks and digits stay") << "データ 2001" << "データ-2001";
}

void TestUserGuide::anchorsAreGithubs()
{
    QFETCH(QString, title);
    QFETCH(QString, anchor);
    // anchorFor is static, so no guide is built for this case.
    QCOMPARE(UserGuide::anchorFor(title), anchor);
}

// Anchors are numbered over the whole text, as on GitHub, so the guide's "Notes" is "notes-1". A
// fragment of a heading outside the guide, or of no heading at all, must find nothing.
void TestUserGuide::aLinkNamesItsSection_data()
{
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("title");
    QTest::newRow("a section") << "書き出し--export" << "書き出し / Export";
    QTest::newRow("a subsection") << "行の入力--keying-a-row" << "行の入力 / Keying a row";
    QTest::newRow("a second heading of the same name takes -1")
        << "notes-1" << "Notes";
    QTest::newRow("a developers' section is not in the guide") << "tests--テスト" << "";
    QTest::newRow("no such heading") << "nowhere" << "";
}

void TestUserGuide::aLinkNamesItsSection()
{
    QFETCH(QString, fragment);
    QFETCH(QString, title);
    // The first "Notes" is the preamble's, outside the guide; the one in the
    // guide is the second of that name.
    const UserGuide guide(QStringLiteral("# Ledgerpine\n## Notes\n") + kReadme.mid(kReadme.indexOf(QStringLiteral("## 使い方")))
                          + QStringLiteral("## Notes\ntext\n"));
    // A negative index maps to an empty title, so the last two rows expect "".
    const int index = guide.sectionNamed(fragment);
    QCOMPARE(index >= 0 ? guide.sections().at(index).title : QString(), title);
}

// Top is left out because it resolves to index 0, which the check "index > 0" below would reject.
// Each row is named by the heading its place looks for.
void TestUserGuide::theReadmeHasASectionForEveryPlace_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("heading");
    for (Place place : {Place::Calendar, Place::Keying, Place::DateAndDescriptions, Place::Printing, Place::Keys,
                        Place::EarlierStates,
                        Place::Export, Place::Search})
        QTest::newRow(qPrintable(UserGuide::headingFor(place))) << place << UserGuide::headingFor(place);
}

void TestUserGuide::theReadmeHasASectionForEveryPlace()
{
    QFETCH(Place, place);
    QFETCH(QString, heading);
    const UserGuide guide(readme());
    QVERIFY2(!guide.sections().isEmpty(), "README.md has no user guide");
    const int index = guide.sectionAt(place);
    // Not the fallback: the README has a heading of that name.
    QVERIFY2(index > 0, qPrintable(QStringLiteral("README.md has no heading \"%1\"").arg(heading)));
    // Titles are bilingual, so the heading may match either half: "Keys / キー操作" splits into "Keys"
    // and "キー操作".
    QVERIFY(guide.sections().at(index).title.split(QStringLiteral(" / ")).contains(heading));
}

// List membership only catches a title that is exactly one of these words. The "\n" + left check
// also catches a top-level title that begins with it, such as "Tests / テスト". Indented subsections
// and the first line are not covered by that check, which is why the first line is separately
// required to be 使い方.
void TestUserGuide::theReadmesGuideLeavesOutTheDevelopersSections()
{
    const UserGuide guide(readme());
    const QString shown = titles(guide).join(QLatin1Char('\n'));
    QVERIFY2(shown.startsWith(QStringLiteral("使い方 / User guide")), qPrintable(shown));
    for (const QString &left : {QStringLiteral("Tests"), QStringLiteral("Performance"), QStringLiteral("Layout"),
                                QStringLiteral("Start / 起動")})
        QVERIFY2(!titles(guide).contains(left) && !shown.contains(QStringLiteral("\n") + left), qPrintable(left));
}

// Runs without a GUI application, since UserGuide is exercised on text alone.
QTEST_GUILESS_MAIN(TestUserGuide)
#include "tst_userguide.moc"
