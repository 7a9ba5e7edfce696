#pragma once

#include <QLocale>

class QTranslator;

// Qt's own texts (the buttons of message boxes, the print, preview and page
// setup dialogs, the file chooser) in the user's language, from the
// translations Qt installs. This program's own texts are Japanese whatever the
// language; a Japanese desktop then shows Qt's dialogs in Japanese too.
namespace QtTranslations {

// Installs Qt's translation for locale into the application and gives it
// (the application owns it). Null when Qt has none for the locale or the
// translations are not installed: Qt's texts stay in English.
QTranslator *install(const QLocale &locale);

} // namespace QtTranslations
