#pragma once

#include "gui/main/MainWindowLayout.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <map>
#include <span>

namespace px {

// A menu's title or entry in the window's language (the tables keep the Chinese).
inline QString MenuText(const char* text)
{
    return QCoreApplication::translate("MainWindow", text);
}

inline QString MenuTitle(const MenuSpec& spec)
{
    return MenuText(spec.title);
}

// Adds a menu's entries as named actions (separators where the table has them) and keeps each
// action by its command.
inline void AddMenuEntries(QMenu* menu, std::span<const MenuEntry> entries,
                           std::map<Command, QAction*>& actions)
{
    for (const MenuEntry& entry : entries) {
        if (entry.command == Command::None) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(MenuText(entry.text));
        action->setObjectName(QString::fromUtf8(entry.name));
        actions[entry.command] = action;
    }
}

} // namespace px
