#pragma once

#include <QProxyStyle>

// The desktop's style, with one habit of other desktops added: Alt pressed
// and released alone takes the keyboard to the menu bar, where the arrows
// and Return open the menus and Escape goes back to the window.
class MenuKeyStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
};
