/*
 * Tests CellEditor, a text field that hands each key to a keyHandler callback and enforces
 * character and byte limits. pressKey and typeText send keys the way the platform would.
 * QInputMethodEvent drives compositions and commits, and the clipboard feeds pastes. Each test
 * gets a fresh field and MessageRecorder from init. By default the handler records every key in
 * m_keys and returns false, which lets the key in. The tests then check the text, the recorded
 * keys and the recorder's beep count.
 */
#include "controls/CellEditor.h"
#include "platform/EditKey.h"

#include "TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTest>

namespace {

// A key as the platform delivers it, with the text it types.
void pressKey(QWidget *widget, int key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The press and the release both carry the text, as a platform key event does. A field that
    // reads the text from either event sees the same characters.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

// Types text key by key: ASCII through its key, other characters as a key
// that types them (as a keyboard layout or a plain input method does).
void typeText(QWidget *widget, const QString &text)
{
    // Going through UCS-4 keeps a character outside the BMP, such as an emoji, as one key rather
    // than two surrogate halves.
    for (char32_t c : text.toUcs4()) {
        // ASCII goes through QTest::keyClick, so it gets a real key code. Any other character
        // arrives as Key_unknown with its text.
        if (c < 0x80)
            QTest::keyClick(widget, char(c));
        else
            pressKey(widget, Qt::Key_unknown, QString::fromUcs4(&c, 1));
    }
}

} // namespace

// Each slot runs between init and cleanup, so no test sees another's field, keys or beeps.
class TestCellEditor : public QObject
{
    Q_OBJECT

private slots:
    void tabMovesTheFocusOfAFieldWithoutAKeyHandler();
    void init();
    void cleanup();
    void keysReachTheKeyHandlerAsCodes_data();
    void keysReachTheKeyHandlerAsCodes();
    void refusedKeyIsNotInserted();
    void typedTextMacJapaneseCannotHoldIsRefusedWithBeep_data();
    void typedTextMacJapaneseCannotHoldIsRefusedWithBeep();
    void typingPastTheByteLimitIsRefusedWithBeep();
    void typingPastTheCharacterLimitIsRefusedSilently();
    void setTextKeepsTextBeyondTheLimitsWhole();
    void compositionStaysOutOfTheTextUntilCommitted();
    void keysWhileComposingBelongToTheInputMethod();
    void inputMethodTextReachesKeyDownOnceLikeATypedKey_data();
    void inputMethodTextReachesKeyDownOnceLikeATypedKey();
    void compositionEndsWhenTheFieldLosesFocus();
    void refusedCommitsBeep_data();
    void refusedCommitsBeep();
    void pasteIsCheckedLikeTyping_data();
    void pasteIsCheckedLikeTyping();

private:
    // The beeps count read after each action belongs to this recorder. It is rebuilt for every
    // test, so counts start at zero.
    std::unique_ptr<MessageRecorder> m_recorder;
    std::unique_ptr<CellEditor> m_field;
    // Every key string the default handler receives, in order.
    QStringList m_keys;
};

// The recorder is created before the field and destroyed after it.
void TestCellEditor::init()
{
    m_recorder = std::make_unique<MessageRecorder>();
    m_field = std::make_unique<CellEditor>();
    m_keys.clear();
    // The return value decides refusal. Returning false accepts the key; refusedKeyIsNotInserted
    // shows that true keeps the key out of the text.
    m_field->keyHandler = [this](const QString &key) {
        m_keys << key;
        return false;
    };
}

// The field is reset before the recorder, the reverse of the order in which init creates them.
void TestCellEditor::cleanup()
{
    m_field.reset();
    m_recorder.reset();
}

// Each row pairs a key event with the codes the handler should receive and the EditKey that
// editKeyOf gives the first code. A row with no code expects EditKey::None for the empty string
// that QStringList::value returns.
void TestCellEditor::keysReachTheKeyHandlerAsCodes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<EditKey>("named");
    // Arrow keys carry no text, so the field must supply their codes itself.
    QTest::newRow("left arrow is 28") << int(Qt::Key_Left) << 0 << QString() << QStringList{QChar(28)}
                                      << EditKey::Left;
    QTest::newRow("right arrow is 29") << int(Qt::Key_Right) << 0 << QString() << QStringList{QChar(29)}
                                       << EditKey::Right;
    QTest::newRow("up arrow is 30") << int(Qt::Key_Up) << 0 << QString() << QStringList{QChar(30)} << EditKey::Up;
    QTest::newRow("down arrow is 31") << int(Qt::Key_Down) << 0 << QString() << QStringList{QChar(31)}
                                      << EditKey::Down;
    QTest::newRow("Return is 13") << int(Qt::Key_Return) << 0 << QStringLiteral("\r") << QStringList{QChar(13)}
                                  << EditKey::Return;
    // The keypad Enter types "\r" like Return, but the KeypadModifier sets it apart as code 3
    // rather than 13.
    QTest::newRow("keypad Enter is 3") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << QStringLiteral("\r")
                                       << QStringList{QChar(3)} << EditKey::Enter;
    QTest::newRow("Backspace is 8") << int(Qt::Key_Backspace) << 0 << QStringLiteral("\b") << QStringList{QChar(8)}
                                    << EditKey::Backspace;
    QTest::newRow("Escape is 27") << int(Qt::Key_Escape) << 0 << QStringLiteral("\x1b") << QStringList{QChar(27)}
                                  << EditKey::Escape;
    // With a handler set, Tab reaches it as the right arrow's code 29 instead of moving the focus.
    QTest::newRow("Tab is Right") << int(Qt::Key_Tab) << 0 << QStringLiteral("\t") << QStringList{QChar(29)}
                                  << EditKey::Right;
    QTest::newRow("the space bar is a space") << int(Qt::Key_Space) << 0 << QStringLiteral(" ") << QStringList{" "}
                                              << EditKey::Space;
    QTest::newRow("a digit is its text") << int(Qt::Key_5) << 0 << QStringLiteral("5") << QStringList{"5"}
                                         << EditKey::Text;
    QTest::newRow("a shifted letter is its text") << int(Qt::Key_A) << int(Qt::ShiftModifier) << QStringLiteral("A")
                                                  << QStringList{"A"} << EditKey::Text;
    // Ctrl+C types "\x03", the same character as Enter's code. The field must keep the shortcut
    // and send nothing to the handler.
    QTest::newRow("Ctrl+C is the field's own, not Enter") << int(Qt::Key_C) << int(Qt::ControlModifier)
                                                          << QStringLiteral("\x03") << QStringList() << EditKey::None;
    // A modifier pressed alone has no text and must not reach the handler as an empty key.
    QTest::newRow("a lone Shift types nothing") << int(Qt::Key_Shift) << int(Qt::ShiftModifier) << QString()
                                                << QStringList() << EditKey::None;
}

void TestCellEditor::keysReachTheKeyHandlerAsCodes()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    pressKey(m_field.get(), key, text, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_keys, codes);
    // value(0) returns an empty string when no key arrived, so the rows that expect no codes check
    // that editKeyOf maps it to None.
    QTEST(editKeyOf(m_keys.value(0)), "named");
}

void TestCellEditor::refusedKeyIsNotInserted()
{
    // Only "x" is refused. The row checks that the refused key is left out without a beep, and
    // that the keys on either side still go in.
    m_field->keyHandler = [](const QString &key) { return key == QLatin1String("x"); };
    typeText(m_field.get(), QStringLiteral("axb"));
    QCOMPARE(m_field->text(), QStringLiteral("ab"));
    QCOMPARE(m_recorder->beeps, 0);
}

// Each row is one character the field cannot hold in MacJapanese. The emoji and the kanji lie
// outside the BMP, which is why typeText goes through UCS-4.
void TestCellEditor::typedTextMacJapaneseCannotHoldIsRefusedWithBeep_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("emoji") << QStringLiteral("😀");
    QTest::newRow("kanji outside JIS X 0208") << QStringLiteral("𠮷");
    QTest::newRow("hangul") << QStringLiteral("한");
}

void TestCellEditor::typedTextMacJapaneseCannotHoldIsRefusedWithBeep()
{
    QFETCH(QString, typed);
    typeText(m_field.get(), QStringLiteral("日本"));
    // Sent as one key with its text, the way a layout or a plain input method would type it.
    pressKey(m_field.get(), Qt::Key_unknown, typed);
    QCOMPARE(m_field->text(), QStringLiteral("日本"));
    QCOMPARE(m_recorder->beeps, 1);
    // The handler still sees the character before the field refuses it. Refusal happens after
    // keyHandler accepts, and only then comes the beep.
    QCOMPARE(m_keys.last(), typed);
}

// With a 4-byte limit, a and b count 1 each and 日 counts 2, so "ab日" fills the limit exactly. The
// next "c" would make 5 and is refused with a beep.
void TestCellEditor::typingPastTheByteLimitIsRefusedWithBeep()
{
    m_field->setMaxBytes(4);
    typeText(m_field.get(), QStringLiteral("ab日"));
    QCOMPARE(m_field->text(), QStringLiteral("ab日"));
    QCOMPARE(m_recorder->beeps, 0);
    typeText(m_field.get(), QStringLiteral("c"));
    QCOMPARE(m_field->text(), QStringLiteral("ab日"));
    QCOMPARE(m_recorder->beeps, 1);
    // A selection replaced by no more bytes than it held is within the limit.
    m_field->setSelection(2, 1);
    // The selection holds 日, 2 bytes. Typing "c" replaces it and leaves 3 bytes, then "d" brings
    // the total back to 4, so no beep follows.
    typeText(m_field.get(), QStringLiteral("cd"));
    QCOMPARE(m_field->text(), QStringLiteral("abcd"));
    QCOMPARE(m_recorder->beeps, 1);
}

// The fourth character would exceed a 3-character limit. It is dropped without a beep, unlike a
// byte-limit refusal.
void TestCellEditor::typingPastTheCharacterLimitIsRefusedSilently()
{
    m_field->setMaxChars(3);
    typeText(m_field.get(), QStringLiteral("日本語の"));
    QCOMPARE(m_field->text(), QStringLiteral("日本語"));
    QCOMPARE(m_recorder->beeps, 0);
}

// The 13 characters exceed both the 10-character and the 4-byte limits. setText must store them
// whole and silently, since the limits apply only to input.
void TestCellEditor::setTextKeepsTextBeyondTheLimitsWhole()
{
    m_field->setMaxChars(10);
    m_field->setMaxBytes(4);
    m_field->setText(QStringLiteral("    1,234,567"));
    QCOMPARE(m_field->text(), QStringLiteral("    1,234,567"));
    QCOMPARE(m_recorder->beeps, 0);
}

// A preedit shows the composition but leaves text() unchanged until the commit arrives.
void TestCellEditor::compositionStaysOutOfTheTextUntilCommitted()
{
    typeText(m_field.get(), QStringLiteral("a"));
    QInputMethodEvent preedit(QStringLiteral("にほん"), {});
    QApplication::sendEvent(m_field.get(), &preedit);
    QCOMPARE(m_field->text(), QStringLiteral("a"));
    QVERIFY(m_field->isComposing());

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QApplication::sendEvent(m_field.get(), &commit);
    QCOMPARE(m_field->text(), QStringLiteral("a日本"));
    QVERIFY(!m_field->isComposing());
    // The handler sees the preedit "にほん" once, as the composition's first text. The committed "日本"
    // does not reach it again.
    QCOMPARE(m_keys, (QStringList{"a", QStringLiteral("にほん")}));
    QCOMPARE(m_recorder->beeps, 0);
}

// Return and Down sent during a composition must not reach the handler. After the commit, Return
// reaches it again as code 13.
void TestCellEditor::keysWhileComposingBelongToTheInputMethod()
{
    QInputMethodEvent preedit(QStringLiteral("にほん"), {});
    QApplication::sendEvent(m_field.get(), &preedit);
    m_keys.clear();
    QTest::keyClick(m_field.get(), Qt::Key_Return);
    QTest::keyClick(m_field.get(), Qt::Key_Down);
    QCOMPARE(m_keys, QStringList());

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("日本"));
    QApplication::sendEvent(m_field.get(), &commit);
    QTest::keyClick(m_field.get(), Qt::Key_Return);
    QCOMPARE(m_keys, QStringList{QChar(13)});
}

// Each row sends its preedits in order, then a commit. It lists every string the handler should
// receive and the text that should result.
void TestCellEditor::inputMethodTextReachesKeyDownOnceLikeATypedKey_data()
{
    QTest::addColumn<QStringList>("preedits");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");
    // Only the first preedit reaches the handler. The later "にほ" and the commit pass unseen, and
    // the committed text goes in.
    QTest::newRow("a composition is seen at its first text only")
        << QStringList{QStringLiteral("に"), QStringLiteral("にほ")} << QStringLiteral("日本") << false
        << QStringList{QStringLiteral("に")} << QStringLiteral("日本");
    // A commit with no preedit before it reaches the handler as one typed key.
    QTest::newRow("a commit without composition is seen as typed")
        << QStringList() << QStringLiteral("日本") << false << QStringList{QStringLiteral("日本")}
        << QStringLiteral("日本");
    // When the handler refuses each text, it sees every preedit and the commit, and nothing enters
    // the field.
    QTest::newRow("a refused composition never enters the field")
        << QStringList{QStringLiteral("に"), QStringLiteral("にほ")} << QStringLiteral("日本") << true
        << QStringList{QStringLiteral("に"), QStringLiteral("にほ"), QStringLiteral("日本")} << QString();
}

void TestCellEditor::inputMethodTextReachesKeyDownOnceLikeATypedKey()
{
    QFETCH(QStringList, preedits);
    QFETCH(QString, committed);
    QFETCH(bool, refuse);
    // Captures refuse by value, so every call returns the row's choice.
    m_field->keyHandler = [this, refuse](const QString &key) {
        m_keys << key;
        return refuse;
    };
    for (const QString &preedit : preedits) {
        QInputMethodEvent event(preedit, {});
        QApplication::sendEvent(m_field.get(), &event);
    }
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QApplication::sendEvent(m_field.get(), &commit);
    QTEST(m_keys, "keys");
    QTEST(m_field->text(), "text");
    // Whether the commit was taken or refused, the composition must be over afterwards.
    QVERIFY(!m_field->isComposing());
}

// Needs a real window and focus changes, so it builds its own field and a second focusable widget
// instead of using m_field.
void TestCellEditor::compositionEndsWhenTheFieldLosesFocus()
{
    QWidget window;
    auto *field = new CellEditor(&window);
    auto *other = new QLineEdit(&window);
    QStringList keys;
    field->keyHandler = [&keys](const QString &key) {
        keys << key;
        return false;
    };
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QInputMethodEvent preedit(QStringLiteral("に"), {});
    QApplication::sendEvent(field, &preedit);
    QVERIFY(field->isComposing());
    // An input method that drops the composition without a word to the field.
    other->setFocus();
    QVERIFY(!field->isComposing());
    field->setFocus();
    keys.clear();
    QTest::keyClick(field, Qt::Key_Return);
    // If the composition had stayed open, Return would still belong to the input method and keys
    // would stay empty.
    QCOMPARE(keys, QStringList{QChar(13)});
}

// Each row is a commit the field refuses after "ab" is typed. A maxBytes of 0 sets no byte limit,
// as the first paste row shows by taking kanji with 0.
void TestCellEditor::refusedCommitsBeep_data()
{
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("committed");
    QTest::newRow("emoji") << 0 << QStringLiteral("😀");
    QTest::newRow("kanji with one character MacJapanese lacks") << 0 << QStringLiteral("日𠮷");
    // "ab" takes 2 bytes and "日本" takes 4, so the commit would make 6, past the 5-byte limit.
    QTest::newRow("2 kanji past a 5-byte limit after 2 bytes") << 5 << QStringLiteral("日本");
}

void TestCellEditor::refusedCommitsBeep()
{
    QFETCH(int, maxBytes);
    QFETCH(QString, committed);
    m_field->setMaxBytes(maxBytes);
    typeText(m_field.get(), QStringLiteral("ab"));
    QInputMethodEvent preedit(QStringLiteral("かな"), {});
    QApplication::sendEvent(m_field.get(), &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(committed);
    QApplication::sendEvent(m_field.get(), &commit);
    // A refused commit adds nothing, not even part of its text, and beeps once. The preedit "かな"
    // is dropped as well.
    QCOMPARE(m_field->text(), QStringLiteral("ab"));
    QCOMPARE(m_recorder->beeps, 1);
}

// Each row pastes into a field that holds "a", and gives the text and beep count expected.
void TestCellEditor::pasteIsCheckedLikeTyping_data()
{
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    QTest::newRow("kanji are pasted") << 0 << QStringLiteral("日本") << QStringLiteral("a日本") << 0;
    QTest::newRow("emoji are refused") << 0 << QStringLiteral("x😀") << QStringLiteral("a") << 1;
    // "a" takes 1 byte and "日本" takes 4, so 5 is past a 4-byte limit. The next row's 5-byte limit
    // takes the paste whole.
    QTest::newRow("past the byte limit is refused") << 4 << QStringLiteral("日本") << QStringLiteral("a") << 1;
    QTest::newRow("up to the byte limit is pasted") << 5 << QStringLiteral("日本") << QStringLiteral("a日本") << 0;
}

void TestCellEditor::pasteIsCheckedLikeTyping()
{
    QFETCH(int, maxBytes);
    QFETCH(QString, clipboard);
    m_field->setMaxBytes(maxBytes);
    typeText(m_field.get(), QStringLiteral("a"));
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keySequence(m_field.get(), QKeySequence::Paste);
    QTEST(m_field->text(), "text");
    QTEST(m_recorder->beeps, "beeps");
    // Neither the paste shortcut nor the pasted text reaches the key handler. Only the typed "a"
    // was recorded.
    QCOMPARE(m_keys, QStringList{"a"});
}

// These fields have no keyHandler assigned, so Tab and Backtab take the default focus chain
// instead of becoming arrow codes.
void TestCellEditor::tabMovesTheFocusOfAFieldWithoutAKeyHandler()
{
    // The description editor's two fields: a form, not a grid.
    QWidget form;
    auto *first = new CellEditor(&form);
    auto *second = new CellEditor(&form);
    second->move(0, 40);
    form.show();
    form.activateWindow();
    // The focus checks below only hold once the window is active, hence the wait before setFocus.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    first->setFocus();
    QTRY_VERIFY(first->hasFocus());
    QTest::keyClick(first, Qt::Key_Tab);
    QTRY_VERIFY(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_VERIFY(first->hasFocus());
    // Tab and Backtab moved the focus and typed nothing into the field.
    QCOMPARE(first->text(), QString());
}

QTEST_MAIN(TestCellEditor)
#include "tst_celleditor.moc"
