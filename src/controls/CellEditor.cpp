#include "controls/CellEditor.h"

#include "platform/EditKey.h"
#include "platform/MacJapanese.h"
#include "platform/Messages.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

#include <optional>

// The validator is the one gate every edit of the user passes (typing, paste,
// drop, input-method commits, undo), so the limits live here. The line edit
// undoes a refused edit; a refusal it did not undo (the text was set beyond the
// limits by the program) is no refusal to the user and gets no beep.
class CellEditor::Limits : public QValidator
{
public:
    explicit Limits(CellEditor *field) : QValidator(field), m_field(field) {}

    State validate(QString &input, int &) const override
    {
        if (!MacJapanese::canEncode(input) || (maxBytes > 0 && MacJapanese::byteLength(input) > maxBytes)
            || (m_field->acceptText && !m_field->acceptText(input))) {
            loudlyRefused = input;
            return Invalid;
        }
        if (maxChars > 0 && input.size() > maxChars)
            return Invalid;
        return Acceptable;
    }

    int maxBytes = 0;
    int maxChars = 0;
    mutable std::optional<QString> loudlyRefused;

private:
    CellEditor *m_field;
};

CellEditor::CellEditor(QWidget *parent) : QLineEdit(parent), m_limits(new Limits(this))
{
    setValidator(m_limits);
}

void CellEditor::setMaxBytes(int bytes) { m_limits->maxBytes = qMax(0, bytes); }
int CellEditor::maxBytes() const { return m_limits->maxBytes; }

void CellEditor::setMaxChars(int chars) { m_limits->maxChars = qMax(0, chars); }
int CellEditor::maxChars() const { return m_limits->maxChars; }

bool CellEditor::isComposing() const { return m_composing; }

void CellEditor::startEdit() { m_limits->loudlyRefused.reset(); }

void CellEditor::finishEdit()
{
    std::optional<QString> &refused = m_limits->loudlyRefused;
    if (refused && *refused != text())
        Messages::beep();
    refused.reset();
}

QString CellEditor::keyCode(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left: return codeOf(EditKey::Left);
    case Qt::Key_Right: return codeOf(EditKey::Right);
    case Qt::Key_Up: return codeOf(EditKey::Up);
    case Qt::Key_Down: return codeOf(EditKey::Down);
    case Qt::Key_Return: return codeOf(EditKey::Return);
    case Qt::Key_Enter: return codeOf(EditKey::Enter);
    case Qt::Key_Backspace: return codeOf(EditKey::Backspace);
    case Qt::Key_Escape: return codeOf(EditKey::Escape);
    default: break;
    }
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))) {
        if (event->key() == Qt::Key_Backtab || (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier)))
            return codeOf(EditKey::Left);
        if (event->key() == Qt::Key_Tab)
            return codeOf(EditKey::Right);
    }
    // Control combinations are the field's own shortcuts (copy, paste, select
    // all); their control characters would read as key codes (Ctrl+C as Enter).
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier | Qt::AltModifier))
        return {};
    return event->text();
}

bool CellEditor::focusNextPrevChild(bool next)
{
    // Over a grid, Tab and Shift+Tab reach keyPressEvent as moves between
    // cells; a field of a form moves the focus like any other.
    if (keyHandler)
        return false;
    return QLineEdit::focusNextPrevChild(next);
}

namespace {
// 0 for no undo key, 1 for undo, 2 for redo.
int undoKind(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Undo))
        return 1;
    // Ctrl+Y as well as the desktop's redo key: spreadsheets take both.
    if (event->matches(QKeySequence::Redo) || event->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y))
        return 2;
    return 0;
}


std::optional<CellEditor::ClipboardKey> clipboardKind(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cut))
        return CellEditor::ClipboardKey::Cut;
    if (event->matches(QKeySequence::Copy))
        return CellEditor::ClipboardKey::Copy;
    if (event->matches(QKeySequence::Paste))
        return CellEditor::ClipboardKey::Paste;
    return std::nullopt;
}

// 0 for none, -1 for Shift+Up, 1 for Shift+Down.
int extendStep(const QKeyEvent *event)
{
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
        return 0;
    return event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
}

bool isMenuKey(const QKeyEvent *event)
{
    return event->keyCombination() == QKeyCombination(Qt::SHIFT, Qt::Key_F10);
}
} // namespace

bool CellEditor::event(QEvent *event)
{
    // The undo and clipboard keys stay with this field (a menu item with the
    // same key would take them first, and the line edit would take the
    // clipboard keys for its own text), so that they reach the owner.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((undoHandler && undoKind(key)) || (clipboardHandler && clipboardKind(key))) {
            event->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CellEditor::keyPressEvent(QKeyEvent *event)
{
    if (undoHandler && !m_composing) {
        if (const int kind = undoKind(event)) {
            undoHandler(kind == 2);
            event->accept();
            return;
        }
    }
    if (!m_composing) {
        const std::optional<ClipboardKey> clipboard = clipboardKind(event);
        if (clipboardHandler && clipboard) {
            clipboardHandler(*clipboard);
            event->accept();
            return;
        }
        if (extendHandler && extendStep(event) != 0) {
            extendHandler(extendStep(event));
            event->accept();
            return;
        }
        // Shift+F10 is the context menu's key on desktops whose keyboards
        // have no Menu key.
        if (contextMenuHandler && isMenuKey(event)) {
            contextMenuHandler(mapToGlobal(cursorRect().center()), true);
            event->accept();
            return;
        }
    }
    const QString key = keyCode(event);
    if (!m_composing && !key.isEmpty() && keyHandler && keyHandler(key)) {
        event->accept();
        return;
    }
    // A Tab the field does not take must not travel on to the window, which
    // would move the keyboard focus out of the grid.
    if (keyHandler && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
        event->accept();
        return;
    }
    startEdit();
    QLineEdit::keyPressEvent(event);
    finishEdit();
}

void CellEditor::inputMethodEvent(QInputMethodEvent *event)
{
    // The first text of a composition, or a commit that comes without one, is
    // the user typing: the owner sees it as a key, so that it can bring the
    // field over its cell first, or refuse it.
    if (!m_composing && keyHandler) {
        const QString typed = event->commitString().isEmpty() ? event->preeditString() : event->commitString();
        if (!typed.isEmpty() && keyHandler(typed)) {
            event->accept();
            return;
        }
    }
    startEdit();
    QLineEdit::inputMethodEvent(event);
    finishEdit();
    m_composing = !event->preeditString().isEmpty();
}

void CellEditor::focusOutEvent(QFocusEvent *event)
{
    // The input method's composition follows the focus; some input methods
    // drop it without a last event to the field that had it.
    m_composing = false;
    QLineEdit::focusOutEvent(event);
}

void CellEditor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        setAttribute(Qt::WA_TransparentForMouseEvents, !isEnabled());
    QLineEdit::changeEvent(event);
}

void CellEditor::dropEvent(QDropEvent *event)
{
    startEdit();
    QLineEdit::dropEvent(event);
    finishEdit();
}

void CellEditor::mouseReleaseEvent(QMouseEvent *event)
{
    startEdit();
    QLineEdit::mouseReleaseEvent(event);
    finishEdit();
}

void CellEditor::contextMenuEvent(QContextMenuEvent *event)
{
    if (contextMenuHandler) {
        contextMenuHandler(event->globalPos(), event->reason() == QContextMenuEvent::Keyboard);
        event->accept();
        return;
    }
    // The menu's paste runs after this handler has returned, from the action.
    QMenu *menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &QMenu::aboutToHide, this, &CellEditor::startEdit);
    connect(menu, &QMenu::triggered, this, &CellEditor::finishEdit);
    menu->popup(event->globalPos());
}
