/*
 * Opens a fresh INI-format QSettings on a fixed file name in the preferences folder; the caller
 * owns it.
 */
#include "platform/UserSettings.h"

#include "platform/AppFolders.h"

namespace UserSettings {

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(AppFolders::preferencesFolder() + QStringLiteral("/ledgerpine.conf"),
                                       QSettings::IniFormat);
}

} // namespace UserSettings
