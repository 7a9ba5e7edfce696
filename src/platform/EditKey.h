#pragma once

#include <QString>

// The keys an edit field over a grid acts on. The field hands its owner each
// key as a code: one control character for a key that types nothing (Left
// 28, Right 29, Up 30, Down 31, Return 13, keypad Enter 3, Backspace 8,
// Escape 27), or the text the key types, so that a typed character travels
// with its text. These functions are the one place that knows the numbers.
enum class EditKey {
    None, // no key: an empty code, or a control character none of the keys below sends
    Left,
    Right,
    Up,
    Down,
    Return,
    Enter, // the keypad's Enter
    Backspace,
    Escape,
    Space, // a lone space
    Text,  // any other typed text
};

// The key a code names, read from its first character; only " " alone is
// Space, longer text that starts with a space is Text.
EditKey editKeyOf(const QString &code);

// The code of key: its control character, " " for Space; empty for None and
// Text, which have no code of their own.
QString codeOf(EditKey key);

// True for the keys that type text into the field: Space and Text.
bool typesText(EditKey key);
