/*
 * Exposes a button panel to assistive technology as a group whose parts are its captioned cells,
 * each part known by an integer key that packs its column and row. Each part reads its caption,
 * rectangle and pressed state from the panel when asked and presses through ButtonPanel::press, so
 * it follows the panel's current contents.
 */
#include "controls/ButtonPanelAccessible.h"

#include "controls/ButtonPanel.h"

namespace {

// A cell's key: its column and row.
int keyOf(const QPoint &cell) { return cell.x() * ButtonPanel::kRows + cell.y(); }
// cellOf undoes keyOf because a row is always below kRows: with kRows 33, cell (2, 5) gives key 2
// * 33 + 5 = 71, and 71 / 33 = 2, 71 % 33 = 5.
QPoint cellOf(int key) { return QPoint(key / ButtonPanel::kRows, key % ButtonPanel::kRows); }

class PanelButton : public PaintedPart
{
public:
    PanelButton(ButtonPanel *panel, int key) : PaintedPart(panel, key), m_cell(cellOf(key)) {}

protected:
    bool shown() const override { return panel()->captionedCells().contains(m_cell); }
    QString name() const override { return panel()->caption(m_cell.x(), m_cell.y()); }
    QRect area() const override { return panel()->cellRect(m_cell.x(), m_cell.y()); }
    void press() override { panel()->press(m_cell.x(), m_cell.y()); }
    void addStates(QAccessible::State &state) const override
    {
        state.pressed = panel()->isPressed(m_cell.x(), m_cell.y());
    }

private:
    ButtonPanel *panel() const { return static_cast<ButtonPanel *>(owner()); }

    QPoint m_cell;
};

} // namespace

ButtonPanelAccessible::ButtonPanelAccessible(ButtonPanel *panel) : PaintedPartsAccessible(panel, QAccessible::Grouping)
{
}

ButtonPanel *ButtonPanelAccessible::panel() const { return static_cast<ButtonPanel *>(widget()); }

QList<int> ButtonPanelAccessible::partKeys() const
{
    QList<int> keys;
    for (const QPoint &cell : panel()->captionedCells())
        keys.append(keyOf(cell));
    return keys;
}

PaintedPart *ButtonPanelAccessible::makePart(int key) const { return new PanelButton(panel(), key); }
