/*
 * Exposes a control's painted parts as its accessible children, each a PaintedPart known by a key.
 * The child list is worked out from partKeys on every call, while part interfaces are made on
 * first request, registered with QAccessible and kept by id in m_parts until the control's
 * interface is destroyed. A PaintedPart holds its owner through a QPointer, so after the widget is
 * gone it reports itself invalid, with no name, an empty rect and no action. A press goes through
 * only when the owner is visible, enabled and not blocked by another modal window.
 */
#include "controls/PaintedPartsAccessible.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

PaintedPartsAccessible::PaintedPartsAccessible(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

PaintedPartsAccessible::~PaintedPartsAccessible()
{
    // Frees every part interface this object registered, whether or not it is still shown.
    for (const QAccessible::Id id : std::as_const(m_parts))
        QAccessible::deleteAccessibleInterface(id);
}

// Recomputed from partKeys each time, so the count follows the control as it changes.
int PaintedPartsAccessible::childCount() const { return int(partKeys().size()); }

QAccessibleInterface *PaintedPartsAccessible::child(int index) const
{
    const QList<int> keys = partKeys();
    // An index outside the current keys gives nullptr.
    return (index >= 0 && index < keys.size()) ? part(keys.at(index)) : nullptr;
}

int PaintedPartsAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *painted = dynamic_cast<const PaintedPart *>(child);
    // A child counts only if it is the very interface registered here under its key; a part of
    // another control with the same key fails this.
    if (!painted || !m_parts.contains(painted->key())
        || QAccessible::accessibleInterface(m_parts.value(painted->key())) != child)
        return -1;
    // -1 when the key is no longer among the keys shown.
    return int(partKeys().indexOf(painted->key()));
}

QAccessibleInterface *PaintedPartsAccessible::childAt(int x, int y) const
{
    // The first part in reading order whose screen rect holds the point wins; asking makes any
    // parts not yet made.
    for (const int key : partKeys()) {
        QAccessibleInterface *candidate = part(key);
        if (candidate->rect().contains(x, y))
            return candidate;
    }
    return nullptr;
}

QAccessibleInterface *PaintedPartsAccessible::part(int key) const
{
    // A key seen before returns its existing interface, so repeated requests give the same object.
    if (const auto found = m_parts.constFind(key); found != m_parts.constEnd())
        return QAccessible::accessibleInterface(found.value());
    PaintedPart *made = makePart(key);
    // QAccessible owns the registered interface; only its id is kept here.
    m_parts.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

PaintedPart::PaintedPart(QWidget *owner, int key) : m_owner(owner), m_key(key) {}

// The QPointer turns null when the owner is destroyed, which makes every part invalid.
bool PaintedPart::isValid() const { return m_owner && shown(); }

QWindow *PaintedPart::window() const { return m_owner ? m_owner->window()->windowHandle() : nullptr; }

QAccessibleInterface *PaintedPart::parent() const { return QAccessible::queryAccessibleInterface(m_owner); }

QString PaintedPart::text(QAccessible::Text type) const
{
    // Only the name is given; every other text is empty.
    return (type == QAccessible::Name && isValid()) ? name() : QString();
}

QRect PaintedPart::rect() const
{
    if (!isValid())
        return QRect();
    // area is in the owner's pixels; the owner's screen origin moves it to screen coordinates, so
    // an area at (10, 20) of an owner at (100, 200) becomes (110, 220).
    return area().translated(m_owner->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State PaintedPart::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        // An invalid part reports only invalid, without the owner's states.
        state.invalid = true;
        return state;
    }
    if (!m_owner->isVisible())
        state.invisible = true;
    if (!m_owner->isEnabled())
        state.disabled = true;
    // The subclass's own states come last, on top of invisible and disabled.
    addStates(state);
    return state;
}

void PaintedPart::addStates(QAccessible::State &) const {}

void *PaintedPart::interface_cast(QAccessible::InterfaceType type)
{
    // Only the action interface is offered.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList PaintedPart::actionNames() const { return {pressAction()}; }

void PaintedPart::doAction(const QString &actionName)
{
    // A click cannot reach a part that is not on the screen, is disabled, or
    // lies behind a window that waits for the user.
    if (actionName != pressAction() || !isValid() || !m_owner->isVisible() || !m_owner->isEnabled())
        return;
    // When a modal widget is active and is not the owner's own window, the press is ignored.
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_owner->window())
        return;
    press();
}

QStringList PaintedPart::keyBindingsForAction(const QString &) const { return {}; }
