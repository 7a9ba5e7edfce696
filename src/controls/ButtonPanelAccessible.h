#pragma once

#include "controls/PaintedPartsAccessible.h"

class ButtonPanel;

// A button panel to assistive technology: a group (named by its owner) of
// buttons, one per cell with a caption that reacts to the mouse
// (ButtonPanel::captionedCells), each named by its caption and pressed by
// its press action as by a click.
class ButtonPanelAccessible : public PaintedPartsAccessible
{
public:
    explicit ButtonPanelAccessible(ButtonPanel *panel);

protected:
    QList<int> partKeys() const override;
    PaintedPart *makePart(int key) const override;

private:
    ButtonPanel *panel() const;
};
