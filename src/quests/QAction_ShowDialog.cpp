/*
 * Formats a translated text and then waits on the dialogue window in two phases. Step retries
 * until the window of the running scene can take the text, hands it over and sets showing; later
 * steps only watch for the window to close. GetFormattedText turns the item's prefixed properties
 * into strings through ParamText and fills the text through Format.
 */
#include "quests/QAction_ShowDialog.h"

#include <vector>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "quests/ProjectItem.h"
#include "quests/QuestEnumNames.h"
#include "quests/QuestsManager.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Captain.h"
#include "state/Cargo.h"
#include "state/Party.h"
#include "ui/game/IngameUI.h"
#include "world/BData.h"
#include "world/Location.h"
#include "world/Map.h"
#include "world/TreasureIsland.h"

namespace {

// Format has one case for each count from 1 up to this limit, so the two must change together.
constexpr size_t maxParams = 9;
// The text whose sea form gets a second translation appended on its own line.
constexpr const char* extendedTextID = "tQD_7_2_Start";
constexpr const char* extensionTextID = "tQD_7_2_Extra";

bool IsShown(const Window_Quest* w) { return w && w->gameObject()->activeSelf(); }

// The text of one parameter of type `type`; false for a type outside the table.
bool ParamText(const std::string& type, const Qorquest::ItemProperty& p, std::string& out) {
    if (type == "String") {
        out = p.StringValue();
        // A leading small t marks a translation key, so plain text that begins with that letter is
        // looked up as well.
        if (!out.empty() && out[0] == 't') out = Trl::Get(out);
    } else if (type == "int") {
        out = Invariant::ToString(p.IntValue());
    } else if (type == "float") {
        // The game formats its numbers in one culture, the invariant one.
        out = Invariant::ToString(p.FloatValue());
    } else if (type == "enum_AllLocations") {
        Location* l = Map::GetLocation(p.IntValue());
        // An unknown location still yields a text, so the parameters after it keep their places.
        out = l ? l->GetName() : "[unknown]";
    } else if (type == "enum_eParty_which") {
        out = Party::GetName(static_cast<int>(p.EnumValue<eParty>()));
    } else if (type == "enum_eParty_of") {
        const int party = static_cast<int>(p.EnumValue<eParty>());
        const std::string key = "tPartyOf_" + Party::EnumName(party);
        // The special form of the party name is used only where the translation has it; otherwise
        // the plain name stands in.
        out = Trl::Has(key) ? Trl::Get(key) : Party::GetName(party);
    } else if (type == "enum_eCargo_single") {
        out = Cargo::GetName(static_cast<int>(p.EnumValue<eCargo>()));
    } else if (type == "enum_eCargo_of") {
        out = Trl::Get("tCargoOf_" + Cargo::EnumName(static_cast<int>(p.EnumValue<eCargo>())));
    } else if (type == "enum_eBuilding") {
        out = BData::GetName(static_cast<int>(p.EnumValue<eBuilding>()));
    } else if (type == "enum_eCaptain") {
        out = Trl::Get("tCharacterName_" + Captain::EnumName(static_cast<int>(p.EnumValue<eCaptain>())));
    } else {
        return false;
    }
    return true;
}

std::string Format(const std::string& key, const std::vector<std::string>& p) {
    switch (p.size()) {
        case 1: return Trl::GetFormat(key, p[0]);
        case 2: return Trl::GetFormat(key, p[0], p[1]);
        case 3: return Trl::GetFormat(key, p[0], p[1], p[2]);
        case 4: return Trl::GetFormat(key, p[0], p[1], p[2], p[3]);
        case 5: return Trl::GetFormat(key, p[0], p[1], p[2], p[3], p[4]);
        case 6: return Trl::GetFormat(key, p[0], p[1], p[2], p[3], p[4], p[5]);
        case 7: return Trl::GetFormat(key, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
        case 8: return Trl::GetFormat(key, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
        case 9: return Trl::GetFormat(key, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
        // Reached with no parameters, since the caller turns away more than nine; the text is then
        // fetched without formatting.
        default: return Trl::Get(key);
    }
}

}  // namespace

std::string QAction_ShowDialog::GetFormattedText(const Qorquest::ProjectItem& data) {
    std::vector<std::string> params;
    for (const Qorquest::ItemProperty& p : data.properties) {
        if (!StringUtil::StartsWith(p.id, param_Prefix)) continue;
        std::string text;
        // The part after the prefix selects the conversion: a property "Param_int" with the value
        // 5 has the type "int" and gives "5".
        if (!ParamText(p.id.substr(param_Prefix.size()), p, text)) {
            Log::Error("Invalid dialog param type " + p.id);
            // Later parameters move up: if the second of three is skipped, the third fills the
            // second place.
            continue;
        }
        params.push_back(std::move(text));
    }
    const std::string key = data.StringValue(param_TextID);
    if (params.size() > maxParams) {
        Log::Error("GetFormattedText- unsupported number of parameters " + data.name);
        return Trl::Get(key);
    }
    return Format(key, params);
}

bool QAction_ShowDialog::Step() {
    TreasureIsland* island = TreasureIsland::instance.get();
    Mission_UI* ui = Mission_UI::Instance();
    Window_Quest* seaWindow = ui ? ui->windowQuest.get() : nullptr;
    // The text is already handed over, so this branch must come first; otherwise a closed window
    // would be filled again.
    if (showing) {
        // While the sea window is open the HUD does not count as visible, so only a closed
        // window (or the island's) is ever watched here.
        const Window_Quest* watched = island ? island->windowQuest.get()
                                      : IngameUI::IsVisible() ? seaWindow
                                                              : nullptr;
        // Having no window to watch is not the same as a closed one, so the action goes on
        // waiting.
        return watched && !IsShown(watched);
    }
    if (island) {
        Window_Quest* w = island->windowQuest.get();
        const bool startShown = island->windowStart && island->windowStart->activeSelf();
        // Waits while the start window or another dialogue is open, so this text does not replace
        // one the player is still reading.
        if (!w || startShown || IsShown(w)) return false;
        w->ShowText(GetFormattedText(*data), false, true, {});
        if (data->BoolValue(param_SetAsLogText)) QuestsManager::SetLogTextAction(*this);
    } else {
        // Nothing has been changed at this point, so a missing window, a hidden HUD or an open
        // dialogue just means another try at the next step.
        if (!seaWindow || !IngameUI::IsVisible() || IsShown(seaWindow)) return false;
        std::string text = GetFormattedText(*data);
        // The line is added here and not in GetFormattedText, so the quest log's text stays
        // without it.
        if (data->StringValue(param_TextID) == extendedTextID) text += "\n" + Trl::Get(extensionTextID);
        seaWindow->ShowText(text, false, true, {});
        if (data->BoolValue(param_SetAsLogText)) QuestsManager::SetLogTextAction(*this);
        // Stopping applies to the sea branch only, and is skipped when there is no active ship.
        if (data->BoolValue(param_StopShip))
            if (Ship* ship = ShipControl::GetShip()) ship->Stop();
    }
    // Returning false keeps the action alive; it finishes in a later step that finds the window
    // closed.
    showing = true;
    return false;
}
