#pragma once

#include <QSettings>

#include <memory>

// The user's preferences that only this program reads: where the windows
// stood, the last export folder, the application folder chosen in the
// program. They are kept in "ledgerpine.conf" (an INI file) in the
// preferences folder, beside "振替伝票初期設定ファイル". A missing or unreadable
// file is the same as no preferences; nothing there is ever needed.
namespace UserSettings {

// The settings, read afresh from the file of the current preferences folder.
// Changes are written when the object is destroyed (or on sync()).
std::unique_ptr<QSettings> open();

} // namespace UserSettings
