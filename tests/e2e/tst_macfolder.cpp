// An application folder as a Mac left it, opened by the real program end to
// end (its own Xvfb, xdotool, the clock at 2001/09/03 10:00:00): names with
// ":" for "/", folder and file names in decomposed Unicode (NFD), a month
// file with Apple's own characters and records in the blank tail, a
// printer-settings file of the Mac's opaque bytes. Every record of the day
// is shown and printed, and the save keeps every other record byte for
// byte, in the folders that were there, creating no composed twin of them.

#include "EndToEndChecks.h"
#include "RealProgram.h"
#include "ProgramSession.h"
#include "RealProgramMain.h"
#include "SlipFixture.h"
#include "SlipWindowOnScreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace SlipFixture;
using namespace RealProgram;

namespace {

const QString kMoment = QStringLiteral("2001-09-03T10:00:00");

// Names as a Mac writes them to a foreign disk: voiced and semi-voiced
// kana decomposed (テ + U+3099 for デ, フ + U+309A for プ, ヒ + U+309A for ピ).
const QString kDataFolderNfd = QStringLiteral("振替伝票テ\u3099ータ");
const QString kPrinterSettingsNfd = QStringLiteral("フ\u309Aリンター設定");
const QString kCopyFolderNfd = QStringLiteral("出力された振替伝票（コヒ\u309Aー）");

// MacJapanese bytes.
const QByteArray kRent("\x92\x6e\x91\xe3\x89\xc6\x92\xc0");          // 地代家賃
const QByteArray kMeeting("\x89\xef\x8b\x63\x94\xef");                // 会議費
const QByteArray kTravel("\x97\xb7\x94\xef\x8c\xf0\x92\xca\x94\xef"); // 旅費交通費
const QByteArray kSundry("\x8e\x47\x94\xef");                         // 雑費
const QByteArray kDeposit("\x95\x81\x92\xca\x97\x61\x8b\xe0");        // 普通預金
// Apple's characters: 0x8540 ①, 0x8541 ②, 0x85AB the Roman numeral XIII
// (one code for five code points); 0xB1 0xB2 half-width ｱｲ.
const QByteArray kCircledRent("\x85\x40\x89\xc6\x92\xc0");           // ①家賃
const QByteArray kThirteenMeeting("\x85\xab\x89\xef\x8b\x63");       // XIII会議
const QByteArray kCircledFare("\x85\x41\x8c\xf0\x92\xca\x94\xef");   // ②交通費
const QByteArray kReception("\x8e\xf3\x95\x74");                     // 受付
const QByteArray kAdded("\x92\xc7\x89\xc1\x95\xaa");                 // 追加分
const QByteArray kSundrySettled("\x8e\x47\x94\xef\x90\xb8\x8e\x5a"); // 雑費精算

// The month file of 2001/09: the 3rd's rows among records of the 2nd and
// the 4th, in both tails and three department codes.
const QByteArray kSecond =
    blankTailRecord({"2001/09/02", "5,000", "722", kRent, kCircledRent, "", "101", kCashBytes, "5,000"});
const QByteArray kThird1 =
    departmentRecord({"2001/09/03", "3,000", "710", kMeeting, kThirteenMeeting, "", "101", kCashBytes, "3,000"});
const QByteArray kThird2 =
    blankTailRecord({"2001/09/03", "1,200", "711", kTravel, kCircledFare, "\xb1\xb2", "101", kCashBytes, "1,200"});
const QByteArray kFourth =
    departmentRecord({"2001/09/04", "700", "730", kSundry, kReception, "", "101", kCashBytes, "700"}, "2");
const QByteArray kThird3 =
    departmentRecord({"2001/09/03", "450", "730", kSundry, kReception, "", "104", kDeposit, "450"}, "3");
const QByteArray kMonth = kSecond + kThird1 + kThird2 + kFourth + kThird3;

// The output slip another program left for the 3rd.
const QByteArray kOutputSlip =
    departmentRecord({"2001/09/03", "2,500", "101", kCashBytes, kAdded, "", "104", kDeposit, "2,500"});

// Bytes no program but the Mac's print manager reads.
QByteArray opaquePrinterSettings()
{
    QByteArray bytes;
    for (int k = 0; k < 120; ++k)
        bytes.append(char((k * 37 + 11) & 0xFF));
    return bytes;
}

// The names of a folder's entries, sorted.
QStringList entries(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    return names;
}

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestMacFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyRecordOfTheDayIsShown();
    void everyRecordOfTheDayIsPrinted();
    void saveKeepsEveryOtherRecordAndTheMacsNames();
    void quitLeavesTheFolderAsSaved();

private:
    QString app(const QString &relative) const { return m_session.app(relative); }
    QString picture(const QString &name) const { return m_session.picture(name); }
    QString dataFolder() const { return app(kDataFolderNfd); }
    QByteArray monthFile() const { return fileBytes(dataFolder() + QStringLiteral("/2001/振伝2001:09")); }

    ProgramSession m_session;
    SlipWindowOnScreen &m_main = m_session.main();
};

void TestMacFolder::initTestCase()
{
    // The folder is laid out here as the Mac left it.
    QVERIFY(m_session.prepare(QStringLiteral("macfolder"), false));

    for (const QString &name : {QStringLiteral("勘定科目"), QStringLiteral("適用内容")})
        QVERIFY(writeFile(app(QStringLiteral("設定/") + name), fileBytes(bundledSettingsFolder() + QLatin1Char('/') + name)));
    QVERIFY(writeFile(dataFolder() + QStringLiteral("/2001/振伝2001:09"), kMonth));
    QVERIFY(writeFile(dataFolder() + QLatin1Char('/') + kPrinterSettingsNfd, opaquePrinterSettings()));
    QVERIFY(QDir().mkpath(app(kCopyFolderNfd)));
    QVERIFY(writeFile(app(QStringLiteral("出力された振替伝票/振替伝票2001:09:03")), kOutputSlip));

    QString error;
    QVERIFY2(m_session.startAndChooseDate(kMoment, 0, &error), qPrintable(error));
}

void TestMacFolder::init()
{
    if (m_session.broken())
        QSKIP("an earlier step failed");
}

void TestMacFolder::cleanup() { m_session.afterStep(); }

void TestMacFolder::everyRecordOfTheDayIsShown()
{
    QVERIFY(m_main.savePicture(picture(QStringLiteral("01-mac-slip"))));
    // The three records of the 3rd in file order, then the output slip's row.
    key(QStringLiteral("Down"));
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("3000"));
    keyTimes(QStringLiteral("Right"), 2);
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("\uF862XIII会議"));
    key(QStringLiteral("Down"));
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("②交通費"));
    key(QStringLiteral("Right"));
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("ｱｲ"));
    keys({QStringLiteral("Down"), QStringLiteral("Left")});
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("受付"));
    keyTimes(QStringLiteral("Right"), 2);
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("普通預金"));
    keys({QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Left")});
    QCOMPARE(orNothing(m_main.editedText()), QStringLiteral("追加分"));

    // The copy of the output slip went into the decomposed copy folder.
    QCOMPARE(fileBytes(app(kCopyFolderNfd + QStringLiteral("/振替伝票2001:09:03-3:1000R"))), kOutputSlip);
}

void TestMacFolder::everyRecordOfTheDayIsPrinted()
{
    const QString pdf = m_session.printedPdf();
    QString error;
    QVERIFY2(m_session.printWithDialog(&error), qPrintable(error));
    QVERIFY(waitUntil([&] { return QFileInfo(pdf).size() > 0; }, 20000));
    const QString text = pdfText(pdf);
    QVERIFY2(!text.isEmpty(), "no PDF, or pdftotext could not read it");
    for (const QString &expected :
         {QStringLiteral("2001年9月3日"), QStringLiteral("3,000会議費XIII会議現金3,000"),
          QStringLiteral("1,200旅費交通費②交通費ｱｲ現金1,200"), QStringLiteral("450雑費受付普通預金450"),
          QStringLiteral("2,500現金追加分普通預金2,500"), QStringLiteral("7,1507,150")})
        QVERIFY2(text.contains(expected), qPrintable(QStringLiteral("the PDF lacks %1:\n%2").arg(expected, text)));
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                         QStringLiteral("-singlefile"), pdf, picture(QStringLiteral("02-mac-printed")).chopped(4)});
}

void TestMacFolder::saveKeepsEveryOtherRecordAndTheMacsNames()
{
    // A row keyed under the four, then saved.
    key(QStringLiteral("Down"));
    keyTimes(QStringLiteral("Left"), 2);
    typeAndReturn(QStringLiteral("600"));
    typeAndReturn(QStringLiteral("730"));
    typeAndReturn(QStringLiteral("雑費精算"));
    typeAndReturn({});
    typeAndReturn(QStringLiteral("101"));
    keys({QStringLiteral("space"), QStringLiteral("Return"), QStringLiteral("ctrl+s")});

    // The other dates' records first, byte for byte and in their order; then
    // the 3rd's rows, each record read keeping its bytes and its tail; the
    // imported row and the keyed one in this program's department tail.
    const QByteArray expected = kSecond + kFourth + kThird1 + kThird2 + kThird3 + kOutputSlip
        + departmentRecord({"2001/09/03", "600", "730", kSundry, kSundrySettled, "", "101", kCashBytes, "600"});
    waitUntil([&] { return monthFile() == expected; }, 20000);
    COMPARE_RECORDS(monthFile(), expected);

    // Found by their composed names, the Mac's folders and files took
    // everything: no composed twin beside them; beside them only this
    // copy's lock on the folder while it runs.
    QCOMPARE(entries(m_session.appFolder()),
             sorted({QStringLiteral(".ledgerpine.lock"), QStringLiteral("出力された振替伝票"),
                     QStringLiteral("出力された振替伝票（済）"), kCopyFolderNfd, kDataFolderNfd,
                     QStringLiteral("振替伝票履歴"), QStringLiteral("設定")}));
    QCOMPARE(entries(dataFolder()), sorted({QStringLiteral("2001"), kPrinterSettingsNfd, QStringLiteral("印刷待")}));
    QCOMPARE(entries(dataFolder() + QStringLiteral("/2001")), QStringList{QStringLiteral("振伝2001:09")});
    QCOMPARE(fileBytes(dataFolder() + QLatin1Char('/') + kPrinterSettingsNfd), opaquePrinterSettings());
    // The Mac's month file is kept as it came.
    QCOMPARE(fileBytes(app(QStringLiteral("振替伝票履歴/2001/振伝2001:09 #000001 20010903-100000"))), kMonth);
    QCOMPARE(entries(app(QStringLiteral("出力された振替伝票"))), QStringList());
    QCOMPARE(fileBytes(app(QStringLiteral("出力された振替伝票（済）/振替伝票2001:09:03-3:1000R"))), kOutputSlip);
}

void TestMacFolder::quitLeavesTheFolderAsSaved()
{
    const QByteArray month = monthFile();
    m_main.clickQuitButton();
    QVERIFY2(m_session.run().waitForExit(20000), "終了 did not end the program");
    QCOMPARE(m_session.run().exitCode(), 0);
    COMPARE_RECORDS(monthFile(), month);
    QCOMPARE(fileBytes(dataFolder() + QLatin1Char('/') + kPrinterSettingsNfd), opaquePrinterSettings());
    // Nothing of this program is left in the Mac's folder: no lock, no recovery file.
    QVERIFY(!entries(m_session.appFolder()).join(QLatin1Char(' ')).contains(QStringLiteral(".ledgerpine")));
}

REAL_PROGRAM_TEST_MAIN(TestMacFolder)
#include "tst_macfolder.moc"
