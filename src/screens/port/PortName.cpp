/*
 * Builds the sign's text from the player's day and area whenever the component is enabled.
 * DateLine makes the date line; OnEnable adds the name, worded for the party that holds the town,
 * and hands the result to the text mesh.
 */
#include "screens/port/PortName.h"

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "state/GameDate.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "world/Location.h"
#include "world/Map.h"

void PortName::Describe(TypeBuilder<PortName>& type) {
    type.Field("text", &PortName::text).Field("bkg", &PortName::bkg);
}
REGISTER_COMPONENT(PortName, Component)

std::string PortName::DateLine(int day) {
    const int d = day + dayOffset;
    // A year is 12 months of 30 days. Day 0 gives d = 78, so "19 III" of the start year; day 282
    // gives d = 360, so "1 I" of the next.
    const int year = GameDate::startGameYear + d / 360;
    return std::to_string(d % 30 + 1) + " " + monthText[static_cast<size_t>((d / 30) % 12)] + " " +
           std::to_string(year) + "\n";
}

void PortName::OnEnable() {
    if (!text) return;
    std::string s = DateLine(Player::day);
    Location* loc = Map::GetLocation(Player::area);
    // Without a location the sign keeps its former text.
    if (!loc) {
        Log::Error("Cant find area " + std::to_string(Player::area));
        return;
    }
    if (loc->IsTown()) {
        if (loc->GetParty() == cannibalParty) s += Trl::Get("tCannibalPort") + "\n" + loc->GetName();
        else if (loc->GetParty() == smugglersParty) s += Trl::Get("tSmugglersPort") + "\n" + loc->GetName();
        else s += Trl::Get("tPortOf") + " " + loc->GetName();
    } else {
        s += loc->GetName();
    }
    text->SetText(s);
    text->gameObject()->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
}
