#pragma once

#include "common/Text.h"

class QCoreApplication;
class QMessageBox;

namespace px {

class Profile;

// Puts the program in a language: the core's texts (common/Text.h), the window's own catalog
// (built into the program from the translations) and Qt's own texts (file dialogs, print
// dialogs, edit menus, standard buttons) from Qt's translations folder or a "translations"
// folder next to the program. Replaces what an earlier call installed; windows made after it
// speak the language. False when a catalog could not be loaded (the texts then show as they
// are written, in Chinese, or in Qt's English).
bool InstallLanguage(QCoreApplication& app, Language language);

// The language the window speaks: the one chosen in its 语言 menu, remembered in the profile,
// else the system's.
Language ChosenLanguage(Profile& profile);
void RememberLanguage(Profile& profile, Language language);

// Names the standard buttons of a message box in Chinese ("确定", "取消", "是", "否", "关闭")
// when the program speaks Chinese, so a box reads the same with or without Qt's translations.
void NameStandardButtons(QMessageBox& box);

} // namespace px
