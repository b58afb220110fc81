#pragma once
// Quest action: makes its item the source of the quest log text (a translation key with
// optional "Param_" parameters, formatted as the dialogue texts are); finishes at once.
// Created by QuestsManager from its campaign item.
#include <string>

#include "quests/QAction.h"

class QAction_SetLogText : public QAction {
public:
    bool Step() override;

    // The item's text formatted with the current values of its parameters.
    static std::string GetCurrentLogText(const Qorquest::ProjectItem& data);

    static inline const std::string param_TextID = "TextID";
};
