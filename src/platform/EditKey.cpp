/*
 * Maps key codes to EditKey and back through the single table kCodes, which both directions scan
 * in order. Space is handled outside the table because its code is printable.
 */
#include "platform/EditKey.h"

namespace {

struct KeyCode
{
    EditKey key;
    char16_t code;
};

constexpr KeyCode kCodes[] = {
    {EditKey::Left, 28},      {EditKey::Right, 29}, {EditKey::Up, 30},        {EditKey::Down, 31},
    {EditKey::Return, 13},    {EditKey::Enter, 3},  {EditKey::Backspace, 8}, {EditKey::Escape, 27},
};

} // namespace

EditKey editKeyOf(const QString &code)
{
    if (code.isEmpty())
        return EditKey::None;
    if (code == QLatin1String(" "))
        return EditKey::Space;
    const char16_t first = code.at(0).unicode();
    for (const KeyCode &known : kCodes)
        if (known.code == first)
            return known.key;
    // A first character of 32 or more means typed text; an unlisted control character such as 9
    // (tab) gives None.
    return first < 32 ? EditKey::None : EditKey::Text;
}

QString codeOf(EditKey key)
{
    if (key == EditKey::Space)
        return QStringLiteral(" ");
    for (const KeyCode &known : kCodes)
        if (known.key == key)
            return QString(QChar(known.code));
    return {};
}

bool typesText(EditKey key) { return key == EditKey::Space || key == EditKey::Text; }
