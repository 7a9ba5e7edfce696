#pragma once

#include <QLineEdit>

#include <functional>

class QValidator;

// The one-line edit field that a grid lays over its current cell.
//
// Keys reach keyHandler first, translated to this program's key codes (see
// EditKey; editKeyOf names them): Left, Right, Up, Down, Return, keypad Enter,
// Backspace, Escape, Tab as Right and Shift+Tab as Left (the keyboard stays in
// the field), any other key as the text it types (keys that type nothing, such
// as a lone Shift, go straight to the field). keyHandler returning true refuses the
// key: the field does not take it. Text from an input method reaches keyHandler
// once, like a typed key, when a composition starts (its first text) or when
// text is committed without one; refused, it stays out of the field. While an
// input method is composing, keys belong to it and keyHandler is not called; only
// committed text enters the field.
//
// A disabled field lets mouse clicks through to what lies beneath it (the
// grid it stands over), so that it never hides a cell from the user.
//
// The field holds only text that MacJapanese can store: typed, pasted, dropped
// or committed text that it cannot hold is refused with a beep, as is an edit
// that would take the text past the byte limit. The character limit refuses
// edits silently. Both limits apply to the user's edits only: setText() keeps
// any text whole, so an owner can park the full text of a cell in the field.
class CellEditor : public QLineEdit
{
    Q_OBJECT

public:
    explicit CellEditor(QWidget *parent = nullptr);

    // Called for every key before the field takes it; true refuses the key.
    std::function<bool(const QString &key)> keyHandler;

    // Called for the desktop's undo key (redo false) and redo keys (redo
    // true) in place of the field's own undo, so that the owner can undo
    // more than the field's typing. Empty: the field undoes its typing.
    std::function<void(bool redo)> undoHandler;

    // Called for the desktop's cut, copy and paste keys in place of the
    // field's own, so that the owner can act on more than the field's text
    // (whole rows of a grid). Empty: the field cuts, copies and pastes.
    enum class ClipboardKey { Cut, Copy, Paste };
    std::function<void(ClipboardKey key)> clipboardHandler;

    // Called for Shift+Up (step -1) and Shift+Down (+1) in place of the
    // moves of Up and Down, so that the owner can extend a choice of rows.
    // Empty: they are Up and Down.
    std::function<void(int step)> extendHandler;

    // Called for a context menu (a right click, the Menu key, Shift+F10) in
    // place of the field's own; byKeyboard when a key asked for it, globalPos
    // then being where the field puts its text cursor. Empty: the field's menu.
    std::function<void(const QPoint &globalPos, bool byKeyboard)> contextMenuHandler;

    // A further rule for the text an edit of the user may leave; an edit it
    // refuses is undone with a beep. Empty: no rule.
    std::function<bool(const QString &text)> acceptText;

    // Longest text, in MacJapanese bytes, that editing may leave; 0 = no limit.
    void setMaxBytes(int bytes);
    int maxBytes() const;

    // Longest text, in characters, that editing may leave; 0 = no limit.
    void setMaxChars(int chars);
    int maxChars() const;

    // True while an input method holds uncommitted text in the field.
    bool isComposing() const;

    // The key code keyHandler receives for a key event; empty when the key types
    // nothing and has no code.
    static QString keyCode(const QKeyEvent *event);

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    class Limits;

    // An edit by the user runs between these two; finishEdit beeps when the
    // edit was refused for its encoding or its bytes.
    void startEdit();
    void finishEdit();

    Limits *m_limits;
    bool m_composing = false;
};
