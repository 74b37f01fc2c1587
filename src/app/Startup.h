// What the process and the application object need before the first window: a quiet standard
// error in normal use, and Qt's own texts (standard buttons, context menus) in Chinese.
#pragma once

#include <QString>

class QCoreApplication;

namespace Startup {

// Before the application object: a private runtime folder when the session gives none (Qt
// warns without one), and logging rules that quiet the browser engine's start-up report.
// Warnings and errors still print; QT_LOGGING_RULES still overrides the rules.
void prepareProcess();

// The logging rules prepareProcess installs.
QString quietLoggingRules();

// The runtime folder for a session without XDG_RUNTIME_DIR: one of this user's own, mode 0700.
// Empty when none can be made.
QString privateRuntimeFolder();

// Loads Qt's Chinese translation (qt_zh_CN, else qtbase_zh_CN) from Qt's translations folder
// into `app`. False when there is none: the program then runs with Qt's English button texts.
bool installQtTranslation(QCoreApplication& app);

// After the application object: its name (and no display name, which the window system would
// append to every caption) and the translation.
void setUpApplication(QCoreApplication& app);

} // namespace Startup
