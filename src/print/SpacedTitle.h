#pragma once

#include <QString>

// An account title spread with blanks for printing, by its MacJapanese length:
// 4 bytes (A B) → A, 7 blanks, B; 6 bytes (A B C) → A, 2 blanks, B, 2 blanks,
// C; 8 bytes (A B C D) → A, 1 blank, B, 1 blank, C, 1 blank, D; any other
// length unchanged. A, B, C, D are the title's successive 2-byte pieces.
QString spacedTitle(const QString &title);
