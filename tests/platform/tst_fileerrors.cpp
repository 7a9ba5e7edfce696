/*
 * Checks that FileErrors::reason turns an errno value and a kind of access into the Japanese
 * reason the user is shown. Most codes give one text for reading and writing alike, but EACCES and
 * EPERM give a read text or a write text depending on the access. Codes without a text of their
 * own fall back to a numbered text.
 */
#include "platform/FileErrors.h"

#include "MessageTexts.h"

#include <QtTest>

#include <cerrno>

using FileErrors::Access;
using namespace MessageTexts;

// Registers Access so it can be a column type in the row table.
Q_DECLARE_METATYPE(Access)

class TestFileErrors : public QObject
{
    Q_OBJECT

private slots:
    void reasonIsJapaneseAndFitsTheAccess_data();
    void reasonIsJapaneseAndFitsTheAccess();
    void everyReasonIsFreeOfLatinLetters();
};

void TestFileErrors::reasonIsJapaneseAndFitsTheAccess_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<Access>("access");
    QTest::addColumn<QString>("reason");

    QTest::newRow("ENOSPC writing") << ENOSPC << Access::Write << kNoSpaceOnDisk;
    QTest::newRow("EDQUOT writing") << EDQUOT << Access::Write << kQuotaReached;
    QTest::newRow("EFBIG writing") << EFBIG << Access::Write << kFileTooLarge;
    QTest::newRow("EACCES reading") << EACCES << Access::Read << kReadNotPermitted;
    QTest::newRow("EACCES writing") << EACCES << Access::Write << kWriteNotPermitted;
    QTest::newRow("EPERM reading") << EPERM << Access::Read << kReadNotPermitted;
    QTest::newRow("EPERM writing") << EPERM << Access::Write << kWriteNotPermitted;
    QTest::newRow("EROFS writing") << EROFS << Access::Write << kReadOnlyPlace;
    QTest::newRow("ENOENT reading") << ENOENT << Access::Read << kNotFound;
    QTest::newRow("EIO reading") << EIO << Access::Read << kInputOutputError;
    QTest::newRow("EIO writing") << EIO << Access::Write << kInputOutputError;
    QTest::newRow("EISDIR reading") << EISDIR << Access::Read << kFolderOfTheSameName;
    QTest::newRow("ENOTDIR writing") << ENOTDIR << Access::Write << kFileInPlaceOfFolder;
    QTest::newRow("EEXIST writing") << EEXIST << Access::Write << kFileOfTheSameName;
    QTest::newRow("ENAMETOOLONG writing") << ENAMETOOLONG << Access::Write << kNameTooLong;
    // EMFILE and ENFILE share one reason text.
    QTest::newRow("EMFILE reading") << EMFILE << Access::Read << kTooManyOpenFiles;
    QTest::newRow("ENFILE reading") << ENFILE << Access::Read << kTooManyOpenFiles;
    // ENXIO has no text of its own, so the reason is a fixed text with the errno number filled in.
    QTest::newRow("ENXIO: its number") << ENXIO << Access::Read << QStringLiteral("エラー番号 %1").arg(ENXIO);
}

void TestFileErrors::reasonIsJapaneseAndFitsTheAccess()
{
    QFETCH(int, code);
    QFETCH(Access, access);
    QFETCH(QString, reason);
    QCOMPARE(FileErrors::reason(code, access), reason);
}

// Walks errno values 1 to 133 for both accesses and fails on any ASCII letter in a reason. The
// numbered fallback passes because, besides its Japanese words, it holds only digits.
void TestFileErrors::everyReasonIsFreeOfLatinLetters()
{
    // No system text in the words the user reads, for any errno.
    for (int code = 1; code < 134; ++code)
        for (Access access : {Access::Read, Access::Write}) {
            const QString reason = FileErrors::reason(code, access);
            for (const QChar c : reason)
                QVERIFY2(!(c.isLetter() && c.unicode() < 0x80),
                         qPrintable(QStringLiteral("errno %1: %2").arg(code).arg(reason)));
        }
}

QTEST_GUILESS_MAIN(TestFileErrors)
#include "tst_fileerrors.moc"
