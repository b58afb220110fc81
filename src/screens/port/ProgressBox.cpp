/*
 * Counts what the player has found and conquered of one party and writes the numbers as texts and
 * shader bars. Fill reads the counts afresh from Player and Map on each call, and both bars are
 * measured against the same total.
 */
#include "screens/port/ProgressBox.h"

#include <algorithm>
#include <string>

#include "frame/Trl.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/text/Invariant.h"
#include "screens/ScreenWidgets.h"
#include "state/Party.h"
#include "state/Player.h"
#include "world/Map.h"

void ProgressBox::Describe(TypeBuilder<ProgressBox>& type) {
    type.Field("party", &ProgressBox::party)
        .Field("progressF", &ProgressBox::progressF)
        .Field("progressC", &ProgressBox::progressC)
        .Field("title", &ProgressBox::title)
        .Field("textFound", &ProgressBox::textFound)
        .Field("textConquered", &ProgressBox::textConquered);
}
REGISTER_COMPONENT(ProgressBox, Component)

void ProgressBox::SetBar(Renderer* bar, int value, int total) {
    if (!bar) return;
    // The cast comes before the division, so 3 of 12 gives 0.25 and not 0; a total of 0 skips the
    // division.
    if (auto m = bar->material())
        m->SetFloat(progressProperty, total > 0 ? static_cast<float>(value) / static_cast<float>(total) : 0.0f);
}

void ProgressBox::Fill() {
    ScreenWidgets::Print(title.get(), Trl::Get("tAchievement_" + Party::EnumName(party)));
    const int found = Player::CountKnownLocationsOfParty(party);
    const int total = Map::CountLocationsOfParty(party, false);
    const std::string totalText = Invariant::ToString(total);
    ScreenWidgets::Print(textFound.get(), Trl::GetFormat("tFound", Invariant::ToString(found), totalText));
    SetBar(progressF.get(), found, total);
    // Boxes without the conquest widgets end here, with the title and the found part already
    // written.
    if (!progressC || !textConquered) return;
    const int conquered = Player::CountConqueredTownsOfParty(party);
    ScreenWidgets::Print(textConquered.get(),
                         Trl::GetFormat("tConquered", Invariant::ToString(conquered), totalText));
    SetBar(progressC.get(), conquered, total);
}
