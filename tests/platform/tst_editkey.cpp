/*
 * Checks the mapping between the one-character codes that editing keys send and EditKey values.
 * editKeyOf reads a key from a code string, codeOf gives a key's code back, and typesText tells
 * which keys put text into a field. Each check is data-driven: a _data slot fills the rows and its
 * partner checks one row at a time.
 */
#include "platform/EditKey.h"

#include <QTest>

class TestEditKey : public QObject
{
    Q_OBJECT

private slots:
    void codeNamesItsKey_data();
    void codeNamesItsKey();
    void everyKeyWithACodeComesBackFromIt_data();
    void everyKeyWithACodeComesBackFromIt();
    void onlySpaceAndTextType_data();
    void onlySpaceAndTextType();
};

void TestEditKey::codeNamesItsKey_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<EditKey>("key");
    // Left, Right, Up and Down take the consecutive codes 28 to 31. The keypad's Enter (3) is kept
    // apart from Return (13).
    QTest::newRow("28 is Left") << QString(QChar(28)) << EditKey::Left;
    QTest::newRow("29 is Right") << QString(QChar(29)) << EditKey::Right;
    QTest::newRow("30 is Up") << QString(QChar(30)) << EditKey::Up;
    QTest::newRow("31 is Down") << QString(QChar(31)) << EditKey::Down;
    QTest::newRow("13 is Return") << QString(QChar(13)) << EditKey::Return;
    QTest::newRow("3 is the keypad's Enter") << QString(QChar(3)) << EditKey::Enter;
    QTest::newRow("8 is Backspace") << QString(QChar(8)) << EditKey::Backspace;
    QTest::newRow("27 is Escape") << QString(QChar(27)) << EditKey::Escape;
    // Space is chosen only when the code is exactly one space; a longer string that starts with a
    // space is Text.
    QTest::newRow("a lone space is Space") << QStringLiteral(" ") << EditKey::Space;
    QTest::newRow("a digit is Text") << QStringLiteral("5") << EditKey::Text;
    QTest::newRow("a full-width character is Text") << QStringLiteral("売") << EditKey::Text;
    QTest::newRow("committed text that starts with a space is Text") << QStringLiteral(" 売上") << EditKey::Text;
    // DEL (127) is not among the control keys, so it falls to Text rather than None.
    QTest::newRow("DEL is Text, as the field takes it") << QString(QChar(127)) << EditKey::Text;
    // An empty string and an unmapped control character such as 1 both give None.
    QTest::newRow("an empty code is None") << QString() << EditKey::None;
    QTest::newRow("a control character no key sends is None") << QString(QChar(1)) << EditKey::None;
    // For control codes only the first character decides: Return followed by x is still Return.
    QTest::newRow("the first character names the key") << QString(QChar(13)) + QStringLiteral("x") << EditKey::Return;
}

void TestEditKey::codeNamesItsKey()
{
    QFETCH(QString, code);
    QTEST(editKeyOf(code), "key");
}

// Checks codeOf against the same codes as the table above. For each key that has a code, it also
// checks that editKeyOf maps that code straight back to the key.
void TestEditKey::everyKeyWithACodeComesBackFromIt_data()
{
    QTest::addColumn<EditKey>("key");
    QTest::addColumn<QString>("code");
    QTest::newRow("Left") << EditKey::Left << QString(QChar(28));
    QTest::newRow("Right") << EditKey::Right << QString(QChar(29));
    QTest::newRow("Up") << EditKey::Up << QString(QChar(30));
    QTest::newRow("Down") << EditKey::Down << QString(QChar(31));
    QTest::newRow("Return") << EditKey::Return << QString(QChar(13));
    QTest::newRow("Enter") << EditKey::Enter << QString(QChar(3));
    QTest::newRow("Backspace") << EditKey::Backspace << QString(QChar(8));
    QTest::newRow("Escape") << EditKey::Escape << QString(QChar(27));
    QTest::newRow("Space") << EditKey::Space << QStringLiteral(" ");
    // None and Text give an empty code, so their round trip is skipped; editKeyOf of an empty code
    // would give None even for Text.
    QTest::newRow("None has no code") << EditKey::None << QString();
    QTest::newRow("Text has no code of its own") << EditKey::Text << QString();
}

void TestEditKey::everyKeyWithACodeComesBackFromIt()
{
    QFETCH(EditKey, key);
    QFETCH(QString, code);
    QCOMPARE(codeOf(key), code);
    if (!code.isEmpty())
        QCOMPARE(editKeyOf(codeOf(key)), key);
}

// Only Space and Text count as typing text; every navigation and command key, and None, does not.
void TestEditKey::onlySpaceAndTextType_data()
{
    QTest::addColumn<EditKey>("key");
    QTest::addColumn<bool>("types");
    QTest::newRow("None") << EditKey::None << false;
    QTest::newRow("Left") << EditKey::Left << false;
    QTest::newRow("Down") << EditKey::Down << false;
    QTest::newRow("Return") << EditKey::Return << false;
    QTest::newRow("Enter") << EditKey::Enter << false;
    QTest::newRow("Backspace") << EditKey::Backspace << false;
    QTest::newRow("Escape") << EditKey::Escape << false;
    QTest::newRow("Space") << EditKey::Space << true;
    QTest::newRow("Text") << EditKey::Text << true;
}

void TestEditKey::onlySpaceAndTextType()
{
    QFETCH(EditKey, key);
    QTEST(typesText(key), "types");
}

QTEST_GUILESS_MAIN(TestEditKey)
#include "tst_editkey.moc"
