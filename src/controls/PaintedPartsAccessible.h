#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>

class PaintedPart;

// What assistive technology sees of a control that paints the parts a user
// presses (the buttons of a panel, the days of a month): the control, with
// one child per part shown. A part is known by a key that the control
// gives it; its interface is made on the first request and kept while the
// control lives.
class PaintedPartsAccessible : public QAccessibleWidget
{
public:
    PaintedPartsAccessible(QWidget *widget, QAccessible::Role role);
    ~PaintedPartsAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;

protected:
    // The keys of the parts shown now, in the order a user reads them.
    virtual QList<int> partKeys() const = 0;
    virtual PaintedPart *makePart(int key) const = 0;

private:
    QAccessibleInterface *part(int key) const;

    mutable QHash<int, QAccessible::Id> m_parts;
};

// One painted part as a button: its name, where it lies, and a press action
// that does what a click on it does.
class PaintedPart : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PaintedPart(QWidget *owner, int key);

    int key() const { return m_key; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

protected:
    QWidget *owner() const { return m_owner; }
    // True while the owner still shows the part.
    virtual bool shown() const = 0;
    virtual QString name() const = 0;
    // Where the part lies, in the owner's pixels.
    virtual QRect area() const = 0;
    // Does what a click on the part does.
    virtual void press() = 0;
    // The part's own states (pressed, selected) added to state.
    virtual void addStates(QAccessible::State &state) const;

private:
    QPointer<QWidget> m_owner;
    int m_key;
};
