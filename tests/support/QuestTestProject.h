#pragma once
// The quest engine's test projects: one project file of tests/data/Quests loaded as the
// campaign with the action classes registered, and an item of it started as a fresh object
// of its class, as the quest engine starts it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "quests/Project.h"
#include "quests/QAction.h"
#include "quests/QuestsManager.h"

// Loads tests/data/Quests/<file> as the campaign; false when it does not parse.
inline bool LoadQuestTestProject(const std::string& file) {
    std::ifstream in(std::string(GALEBORN_TEST_DATA_DIR) + "/Quests/" + file);
    std::stringstream text;
    text << in.rdbuf();
    QuestsManager::project = std::make_unique<Qorquest::Project>();
    if (!QuestsManager::project->LoadText(text.str())) return false;
    QuestsManager::initialized = true;
    QuestsManager::FillActionObjectTypes();
    // The items of a project loaded before (by a quest manager's start) go with it.
    QuestsManager::projectItems.clear();
    QuestsManager::FillQuestItems(QuestsManager::project->root.get());
    return true;
}

// A fresh object of the item's class, started with it (null, with a failure, when the
// project has no such item or class).
inline std::unique_ptr<QAction> StartQuestItem(int uid) {
    const Qorquest::ProjectItem* item = QuestsManager::FindProjectItemByUID(uid);
    EXPECT_NE(item, nullptr) << uid;
    if (!item) return nullptr;
    const QuestsManager::ActionType* type = QuestsManager::GetActionObjectType(item->id);
    EXPECT_NE(type, nullptr) << item->id;
    if (!type) return nullptr;
    std::unique_ptr<QAction> action = type->create();
    action->Start(item);
    return action;
}
