/*
 * Polls on a game-time timer which actions the place near the fleet offers, and shows the buttons
 * for them. Update runs Check when `time` is due; Check hides the four buttons, then brings back
 * those whose conditions hold, so a button's shown state is also the memory that widens its reach
 * at the next check. Check leaves the place in the static `location`, which the click handlers
 * read later. Digging goes through a coroutine that fades the screen and then loads another scene.
 */
#include "screens/Window_OpenWorldLocations.h"

#include <string>

#include "frame/LoadingLevel.h"
#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Materials.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eAI.h"
#include "state/eCaptain.h"
#include "state/eParty.h"
#include "ui/MUI_Fade.h"
#include "ui/ShowHint.h"
#include "world/Location.h"
#include "world/OpenWorldGenerator.h"

namespace {
constexpr float landingFadeSeconds = 1;
// The scene load begins 0.01 s before the one-second fade is due to end.
constexpr float landingWaitSeconds = 0.99f;
constexpr float updateNowDelay = 0.01f;

void SetShown(GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

bool IsShown(GameObject* go) { return go && go->activeSelf(); }

// The "Calculate" message goes out after the new string is set, so a component on the text's
// object can react to it; an object without such a handler is accepted.
void WriteText(TextMesh* t, const std::string& s) {
    if (!t) return;
    t->SetText(s);
    t->gameObject()->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
}

float DistanceToLocation(const Ship& s) {
    return Vector3::Distance(s.transform()->position(), OpenWorldGenerator::GetLocationPosInScene());
}
}  // namespace

void Window_OpenWorldLocations::Describe(TypeBuilder<Window_OpenWorldLocations>& type) {
    type.Field("button", &Window_OpenWorldLocations::button)
        .Field("buttonTreasureIsland", &Window_OpenWorldLocations::buttonTreasureIsland)
        .Field("text", &Window_OpenWorldLocations::text)
        .Field("buttonSideQuestBase_mission", &Window_OpenWorldLocations::buttonSideQuestBase_mission)
        .Field("sideQuestBaseText_mission", &Window_OpenWorldLocations::sideQuestBaseText_mission)
        .Field("sideQuestBaseIcon_mission", &Window_OpenWorldLocations::sideQuestBaseIcon_mission)
        .Field("buttonSideQuestBase_town", &Window_OpenWorldLocations::buttonSideQuestBase_town)
        .Field("sideQuestBaseText_town", &Window_OpenWorldLocations::sideQuestBaseText_town)
        .Field("sideQuestBaseIcon_town", &Window_OpenWorldLocations::sideQuestBaseIcon_town)
        .Message("OnClickOnSideQuestGiverBase", &Window_OpenWorldLocations::OnClickOnSideQuestGiverBase)
        .Message("DockOnTreasureIsland", &Window_OpenWorldLocations::DockOnTreasureIsland);
}
REGISTER_COMPONENT(Window_OpenWorldLocations, Component)
REGISTER_TEST_RESET(Window_OpenWorldLocations)

void Window_OpenWorldLocations::Awake() {
    // A window without an anchor button runs its own checks but does not take `instance`; the
    // first one with a button keeps it until it is destroyed.
    if (button && !instance) instance = this;
}

void Window_OpenWorldLocations::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void Window_OpenWorldLocations::Start() {
    HideButtons();
    time = Time::time() + firstCheckDelay;
}

void Window_OpenWorldLocations::Update() {
    if (Time::time() >= time) Check();
}

bool Window_OpenWorldLocations::IsInDistanceToTownPossibleToAnchor() {
    Ship* active = ShipControl::GetShip();
    if (!OpenWorldGenerator::IsLocationSpawned() || !active) return false;
    Location* loc = OpenWorldGenerator::currentLocation.get();
    if (!loc->IsTown()) return false;
    // A shown button settles the answer without measuring: at 480 the result is true with the
    // button up and false with it down.
    if (instance && IsShown(instance->button.get())) return true;
    return DistanceToLocation(*active) <= actionRadiusTown;
}

void Window_OpenWorldLocations::SetUpdateNow() {
    // Moves only the timer, so Check runs from a later Update and not inside the caller.
    if (instance) instance->time = Time::time() + updateNowDelay;
}

Window_OpenWorldLocations::Shown Window_OpenWorldLocations::HideButtons() {
    // The states must be read before the loop below, or Check would see every button as hidden and
    // fall back to the narrower radii.
    Shown s{IsShown(button.get()), IsShown(buttonTreasureIsland.get()), IsShown(buttonSideQuestBase_mission.get()),
            IsShown(buttonSideQuestBase_town.get())};
    for (GameObject* b : {button.get(), buttonTreasureIsland.get(), buttonSideQuestBase_mission.get(),
                          buttonSideQuestBase_town.get()})
        SetShown(b, false);
    return s;
}

void Window_OpenWorldLocations::Check() {
    // Set before the early returns, so a check that ends early also waits 3 s for the next one.
    time = Time::time() + checkPeriod;
    const Shown was = HideButtons();
    Ship* active = ShipControl::GetShip();
    if (!OpenWorldGenerator::IsLocationSpawned() || !active) return;
    location = OpenWorldGenerator::currentLocation;
    Location& loc = *location;
    const bool townOrBase = loc.IsTown() || loc.IsSideQuestsBase();

    // Only a window with an anchor button uncovers places. An unknown place beyond the radius ends
    // the check with the buttons hidden. Once uncovered, the same check goes on: with the nearest
    // ship at 700 a town gets no button yet, its reach being 450, while a treasure island at 1000
    // can get its dig button at once.
    if (button && !Player::IsLocationKnown(loc.area)) {
        const float radius = townOrBase ? uncoverRadiusTown : uncoverRadiusOther;
        if (DistanceToLocation(*active) > radius) return;
        Uncover(loc, *active);
    }

    float reach;
    // Showing a button takes a shorter distance than keeping it, which stops it from flickering at
    // the edge: at 470 from a town a hidden button stays hidden and a shown one stays up. A town
    // that is also a giver's base goes by its anchor button alone.
    if (loc.IsTown()) reach = was.anchor ? actionRadiusTownShown : actionRadiusTown;
    else if (loc.IsSideQuestsBase())
        reach = (was.baseMission || was.baseTown) ? actionRadiusTownShown : actionRadiusTown;
    else reach = was.treasure ? actionRadiusTreasureShown : actionRadiusTreasure;
    // While anchored, the fleet counts as in reach at whatever distance.
    if (!Player::anchored && !FleetInReach(*active, reach)) return;

    // A base outside a town ends here, with no dig or anchor button; a base in a town can show its
    // giver's button beside one of those.
    if (loc.IsSideQuestsBase()) {
        ShowGiverButton(loc);
        if (!loc.IsTown()) return;
    }
    // Treasure goes before the town: when it lies in this area, the anchor button stays hidden.
    if (Player::IsTreasureInArea(loc.area)) {
        SetShown(buttonTreasureIsland.get(), true);
        SoundManager::Play(eSoundFX::treasure_island_found);
        return;
    }
    if (loc.IsTown() && MayAnchor(loc, *active)) {
        SetShown(button.get(), true);
        WriteText(text.get(), loc.GetName());
    }
}

void Window_OpenWorldLocations::Uncover(Location& loc, Ship& /*active*/) {
    Player::UncoverLocation(loc.area);
    // Quests can hold back the message, but the place is uncovered and the sound plays either way.
    if (loc.IsTown()) {
        if (!QuestsManager::IsTownInfoDisabled()) Mission_UI::MessageBox("tTownUncovered", eCaptain::Bosun);
    } else if (!SideQuestsManager::IsCurrentBreakingByEncounter()) {
        Mission_UI::MessageBox("tLocationUncovered", eCaptain::Bosun);
    }
    SoundManager::Play(eSoundFX::mission_updated);
}

bool Window_OpenWorldLocations::FleetInReach(const Ship& active, float radius) {
    const auto* ships = ShipControl::GetShips();
    if (DistanceToLocation(active) <= radius) return true;
    if (!ships || !*ships) return false;
    for (const Ref<Ship>& r : **ships) {
        const Ship* s = r.get();
        if (!s || s == &active) continue;
        // A ship ordered to stay 150 from the active one is passed over even if it lies 50 from
        // the place; a ship without a manifest counts as an ordinary one.
        if (s->manifest && s->manifest->aiType == eAI::stay &&
            Vector3::Distance(s->transform()->position(), active.transform()->position()) > stayShipReach)
            continue;
        if (DistanceToLocation(*s) <= radius) return true;
    }
    return false;
}

void Window_OpenWorldLocations::ShowGiverButton(const Location& loc) {
    const auto giver = static_cast<eSideQuestsGiver>(loc.sideQuestsGiverBase);
    if (!SideQuestsManager::CanShowClickOnGiverButton(giver)) return;
    const bool town = loc.IsTown();
    GameObject* b = town ? buttonSideQuestBase_town.get() : buttonSideQuestBase_mission.get();
    TextMesh* t = town ? sideQuestBaseText_town.get() : sideQuestBaseText_mission.get();
    MeshRenderer* icon = town ? sideQuestBaseIcon_town.get() : sideQuestBaseIcon_mission.get();
    SetShown(b, true);
    WriteText(t, Trl::Get(std::string("tSQ_") + SideQuestsManager::GiverName(giver) + "_Dock"));
    // Check comes here again every few seconds, so the captain's material is loaded only when the
    // giver differs from the last one shown.
    if (giver != lastSideQuestGiver) {
        lastSideQuestMat = Materials::Load(std::string("Captains/") + SideQuestsManager::GiverName(giver));
        lastSideQuestGiver = giver;
    }
    if (icon && lastSideQuestMat) icon->SetSharedMaterial(lastSideQuestMat);
}

// The party and base tests come first, so a pirate is turned away only from towns of other parties
// that are no giver's base. Either the ship's manifest or the player's pirate flag makes a pirate.
bool Window_OpenWorldLocations::MayAnchor(const Location& loc, const Ship& active) const {
    const int party = loc.GetParty();
    if (party == playerParty || party == cannibalParty || party == smugglersParty) return true;
    if (loc.IsSideQuestsBase()) return true;
    const bool pirate = (active.manifest && active.manifest->isPirate) || active.HavePlayerPirateFlag();
    return !pirate;
}

void Window_OpenWorldLocations::OnClickOnSideQuestGiverBase() {
    // `location` outlives the check that showed the button, so the handler tests the place again.
    if (!location || !location->IsSideQuestsBase()) return;
    SideQuestsManager::OnClickSideQuestGiverBase(static_cast<eSideQuestsGiver>(location->sideQuestsGiverBase));
}

void Window_OpenWorldLocations::DockOnTreasureIsland() {
    // `busy` turns away a second press during the fade, which would start a second landing;
    // Landing clears it.
    if (busy || !location) return;
    SoundManager::Play(eSoundFX::cast_anchor);
    Player::SetTreasureIslandArea(location->area);
    busy = true;
    // Landing waits 0.99 s, so a next check 5 s away does not rework the buttons during the fade.
    time = Time::time() + landingCheckDelay;
    SetShown(button.get(), false);
    StartCoroutine(Landing());
}

Routine Window_OpenWorldLocations::Landing() {
    // Undoes a time scale of 0, such as Pause sets, so that game time runs during the wait.
    Time::SetTimeScale(1);
    MUI_Fade::SetText(ShowHint::GetHintText(MUI_Fade::hint));
    MUI_Fade::Out(landingFadeSeconds);
    co_await WaitForSeconds{landingWaitSeconds};
    busy = false;
    // A quest can name its own scene for the island; an empty name takes the default one.
    std::string scene = QuestsManager::GetTreasureIslandChangedScene();
    if (scene.empty()) scene = LoadingLevel::levelTreasureIsland;
    LoadingLevel::LoadLevel(scene, true);
}
