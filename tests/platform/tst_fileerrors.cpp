#include "platform/FileErrors.h"

#include <QtTest>

#include <cerrno>

using FileErrors::Access;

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

    QTest::newRow("ENOSPC writing") << ENOSPC << Access::Write << QStringLiteral("ディスクの空きが足りません");
    QTest::newRow("EDQUOT writing") << EDQUOT << Access::Write << QStringLiteral("使える容量の上限に達しています");
    QTest::newRow("EFBIG writing") << EFBIG << Access::Write << QStringLiteral("ファイルが大きすぎます");
    QTest::newRow("EACCES reading") << EACCES << Access::Read << QStringLiteral("読み込みが許可されていません");
    QTest::newRow("EACCES writing") << EACCES << Access::Write << QStringLiteral("書き込みが許可されていません");
    QTest::newRow("EPERM reading") << EPERM << Access::Read << QStringLiteral("読み込みが許可されていません");
    QTest::newRow("EPERM writing") << EPERM << Access::Write << QStringLiteral("書き込みが許可されていません");
    QTest::newRow("EROFS writing") << EROFS << Access::Write << QStringLiteral("書き込みできない場所です");
    QTest::newRow("ENOENT reading") << ENOENT << Access::Read << QStringLiteral("見つかりません");
    QTest::newRow("EIO reading") << EIO << Access::Read << QStringLiteral("読み書きの途中でエラーが起きました");
    QTest::newRow("EIO writing") << EIO << Access::Write << QStringLiteral("読み書きの途中でエラーが起きました");
    QTest::newRow("EISDIR reading") << EISDIR << Access::Read << QStringLiteral("同じ名前のフォルダがあります");
    QTest::newRow("ENOTDIR writing") << ENOTDIR << Access::Write << QStringLiteral("フォルダの代わりにファイルがあります");
    QTest::newRow("EEXIST writing") << EEXIST << Access::Write << QStringLiteral("同じ名前のファイルがすでにあります");
    QTest::newRow("ENAMETOOLONG writing") << ENAMETOOLONG << Access::Write << QStringLiteral("名前が長すぎます");
    QTest::newRow("EMFILE reading") << EMFILE << Access::Read << QStringLiteral("開いているファイルが多すぎます");
    QTest::newRow("ENFILE reading") << ENFILE << Access::Read << QStringLiteral("開いているファイルが多すぎます");
    QTest::newRow("ENXIO: its number") << ENXIO << Access::Read << QStringLiteral("エラー番号 %1").arg(ENXIO);
}

void TestFileErrors::reasonIsJapaneseAndFitsTheAccess()
{
    QFETCH(int, code);
    QFETCH(Access, access);
    QFETCH(QString, reason);
    QCOMPARE(FileErrors::reason(code, access), reason);
}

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
