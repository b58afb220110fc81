// The world map's scene moves: a voyage to the chosen place, the switch to another own
// town, or back to the open sea. One move at a time: a fade to black, the step, perhaps an
// advertisement, and a fresh load of the sea scene.
#include <functional>

#include "frame/LoadingLevel.h"
#include "frame/MusicManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "shop/AdsManager.h"
#include "state/Player.h"
#include "ui/MUI_Fade.h"
#include "ui/ShowHint.h"
#include "world/Fleet.h"
#include "world/Map.h"

namespace {

// Seconds of game time: the fade to black, and the wait before the step (just short of it).
constexpr float fadeSeconds = 1;
constexpr float stepWait = 0.99f;

}  // namespace

void Map::SetSail() { StartSceneMove([] { Player::MapSailing(); }); }

void Map::SwitchToTown() { StartSceneMove([] { Player::SwitchToTown(); }); }

void Map::StartOpenWorld() { StartSceneMove(nullptr); }

void Map::StartOpenWorldFleet() { StartSceneMove(nullptr); }

void Map::StartSceneMove(std::function<void()> step) {
    Time::SetTimeScale(1);
    StartCoroutine(SceneMove(std::move(step)));
}

Routine Map::SceneMove(std::function<void()> step) {
    // A second press during the fade starts nothing.
    if (busy) co_return;
    Fleet::Hide();
    busy = true;
    if (closeButton) closeButton->SetActive(false);
    MUI_Fade::Out(fadeSeconds);
    MUI_Fade::text = ShowHint::GetHintText(MUI_Fade::hint);
    co_await WaitForSeconds{stepWait};
    if (closeButton) closeButton->SetActive(false);
    busy = false;
    if (step) step();
    if (Player::canShowAdsInCurrentTrip) AdsManager::ShowTripAd();
    MusicManager::OnLoadingNewLevel();
    Log::Info("Map: loading the sea for area " + std::to_string(Player::area) + " on day " + std::to_string(Player::day));
    LoadingLevel::LoadLevel(LoadingLevel::levelGame, false);
}
