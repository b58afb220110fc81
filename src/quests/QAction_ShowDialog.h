#pragma once
// Quest action: shows one translated text, filled with up to nine parameters of its item,
// in the dialogue window of the running scene (the sea HUD's or the treasure island's) and
// finishes once the player has closed it; it can make its text the quest log and stop the
// active ship. Its formatting is shared with the quest log. Created by QuestsManager.
#include <string>

#include "quests/QAction.h"

class QAction_ShowDialog : public QAction {
public:
    bool Step() override;

    // The item's "TextID" translated and filled with its "Param_" properties in document
    // order; a property of an unknown type is logged and left out, more than nine leave the
    // text unformatted (logged).
    static std::string GetFormattedText(const Qorquest::ProjectItem& data);
    // The quest log's text of this item: GetFormattedText, so that it follows the language
    // and the parameters' current values.
    static std::string GetCurrentLogText(const Qorquest::ProjectItem& data) { return GetFormattedText(data); }

    static inline const std::string param_TextID = "TextID";
    static inline const std::string param_SetAsLogText = "SetAsLogText";
    static inline const std::string param_StopShip = "StopShip";
    // Prefix of the parameter properties; the rest of the name is the parameter's type.
    static inline const std::string param_Prefix = "Param_";

private:
    // The text has been handed to the window.
    bool showing = false;
};
