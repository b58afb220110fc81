/*
 * Offers developers' operations for screenshots, languages, the map and sails, reached by message
 * name or by direct call. OnEnable claims the shared instance and starts a short delay, after
 * which Update listens for the HUD key. The screenshot operations share state: the static counter
 * and the layout scaler's current resolution index together form the file name, and HideUI keeps
 * the helper setting it will later restore. Operations that span several frames are coroutines and
 * must be started as such.
 */
#include "frame/TestingHelper.h"

#include <cstdio>

#include "frame/GameConfig.h"
#include "frame/Translate.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/HttpAwait.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/http/Http.h"
#include "platform/http/HttpRequest.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenCapture.h"
#include "screens/Message.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/SailSymbol.h"
#include "state/ShipCustomizationData.h"
#include "state/eParty.h"
#include "ui/MUI_data.h"
#include "ui/MUI_setup_Scaler.h"
#include "ui/game/IngameUI.h"
#include "world/Location.h"
#include "world/Map.h"

namespace {

constexpr float startDelay = 0.5f;
constexpr float resolutionMessageSeconds = 3.0f;
// Slowed rather than stopped: one real second moves the game on by 10 ms.
constexpr float screenshotTimeScale = 0.01f;
constexpr int areaCount = 2000;
// The most of the test page that is read (and logged).
constexpr std::size_t maxTestPageBytes = 1 << 20;

// The HUD root leaves the camera's view (behind it) or comes back: its z negated.
void FlipHud(bool away) {
    if (!IngameUI::go) return;
    Transform* t = IngameUI::go->transform();
    Vector3 p = t->localPosition();
    // Only a z on the wrong side is negated, so repeating a call is harmless: hiding turns 5 into
    // -5, and hiding again leaves -5.
    if (away ? p.z > 0 : p.z < 0) p.z = -p.z;
    t->SetLocalPosition(p);
}

void RefreshShipHud() {
    for (ShipControl* control : GameObject::FindObjectsOfType<ShipControl>()) control->UpdateBattery();
}

}  // namespace

void TestingHelper::Describe(TypeBuilder<TestingHelper>& type) {
    // Only the operations listed here can be sent as messages. TestHttps is a coroutine, so its
    // message goes through StartTestHttps, which starts it.
    type.Field("interfaceHidden", &TestingHelper::interfaceHidden)
        .Field("testHttpsUrl", &TestingHelper::testHttpsUrl)
        .Message("TestHttps", &TestingHelper::StartTestHttps)
        .Message("HideUI", &TestingHelper::HideUI)
        .Message("PrepareScreenShotNum", &TestingHelper::PrepareScreenShotNum)
        .Message("TakeScreenshot", &TestingHelper::TakeScreenshot)
        .Message("LoadNextLanguage", &TestingHelper::LoadNextLanguage)
        .Message("TestRandomSymbols", &TestingHelper::TestRandomSymbols);
}
REGISTER_COMPONENT(TestingHelper, Component)

void TestingHelper::ResetForTests() {
    // Static values outlive the component, so without this they would carry over from one test to
    // the next.
    instance = nullptr;
    screenNum = 0;
}
REGISTER_TEST_RESET(TestingHelper)

void TestingHelper::OnEnable() {
    // OnEnable runs again whenever the component is re-enabled; the flag lets only the first run
    // claim the instance and start the delay.
    if (started_) return;
    started_ = true;
    instance = this;
    StartCoroutine(StartUp());
}

void TestingHelper::StartTestHttps() { StartCoroutine(TestHttps()); }

Routine TestingHelper::TestHttps() {
    // The shared pointer lives in the coroutine's frame and keeps the request alive over the wait,
    // so its error and text can be read afterwards.
    const std::shared_ptr<HttpRequest> request = Http::Get(testHttpsUrl, {}, maxTestPageBytes);
    co_await request;
    if (!request->error().empty()) {
        Log::Error("ERROR: " + request->error());
    } else {
        Log::Info(request->text());
    }
}

Routine TestingHelper::StartUp() {
    co_await WaitForSeconds{startDelay};
    // Opens the key handling in Update only; the messages do not wait for it.
    ready_ = true;
}

void TestingHelper::Update() {
    if (!ready_) return;
    // Raw keys, not a rebindable shortcut.
    if (Input::GetKeyDown(KeyCode::F10) && Input::GetKey(KeyCode::LeftAlt) && Input::GetKey(KeyCode::LeftControl) &&
        IngameUI::go) {
        Transform* t = IngameUI::go->transform();
        Vector3 p = t->localPosition();
        // A plain toggle that leaves interfaceHidden and the helper setting as they are, unlike
        // HideUI.
        p.z = -p.z;
        t->SetLocalPosition(p);
    }
}

void TestingHelper::HideUI(bool hide) {
    interfaceHidden = hide;
    FlipHud(hide);
    if (hide) {
        // Must be read before the next line switches the helpers off, or there would be no earlier
        // setting to put back.
        helpersVisibleBeforeHideUI = MUI_data::Get(eCheck::showHelpers);
        MUI_data::Set(eCheck::showHelpers, false);
    } else {
        MUI_data::Set(eCheck::showHelpers, helpersVisibleBeforeHideUI);
    }
    RefreshShipHud();
}

// Taking a screenshot does not advance the counter, so shots between two calls share a number and
// are told apart by size and suffix alone.
void TestingHelper::PrepareScreenShotNum(bool) { ++screenNum; }

std::string TestingHelper::ScreenshotName(const std::string& suffix) {
    char num[16];
    // Four digits are the minimum: 7 gives "0007" and 12345 keeps all five. The longest int takes
    // 11 characters, so the buffer has room for it and the terminator.
    std::snprintf(num, sizeof num, "%04d", screenNum);
    const int index = MUI_setup_Scaler::currTestResolutionsIndex;
    const auto& table = MUI_setup_Scaler::testResolutions;
    // An index outside the table means no test resolution is chosen, and the real size is used:
    // "Screenshot_0007_1920x1080_NoUI.png", for example.
    const std::string size = index >= 0 && index < static_cast<int>(table.size())
                                 ? table[static_cast<size_t>(index)].screenshotName
                                 : std::to_string(Screen::width()) + "x" + std::to_string(Screen::height());
    return "Screenshot_" + std::string(num) + "_" + size + suffix + ".png";
}

void TestingHelper::TakeScreenshot(const std::string& suffix) { ScreenCapture::CaptureScreenshot(ScreenshotName(suffix)); }

Routine TestingHelper::NextResolution() {
    const auto& table = MUI_setup_Scaler::testResolutions;
    if (table.empty()) co_return;
    int& index = MUI_setup_Scaler::currTestResolutionsIndex;
    // Steps forward and wraps. With three entries, 0 goes to 1, 2 goes back to 0, and any negative
    // index starts at 0. The reference writes the result to the scaler's shared index, which
    // ScreenshotName reads.
    index = index + 1 >= static_cast<int>(table.size()) || index < 0 ? 0 : index + 1;
    const MUI_setup_Scaler::TestResolutionConfig& r = table[static_cast<size_t>(index)];
    Screen::SetResolution(r.width, r.height, false);
    Message::Show("Resolution changed to: " + std::to_string(r.width) + "x" + std::to_string(r.height) + "\n (" +
                      r.screenshotName + ")",
                  resolutionMessageSeconds);
    co_await NextFrame{};
    co_await NextFrame{};
    // A map left open is closed and the HUD shown in its place.
    if (Map::instance && Map::instance->gameObject()->activeInHierarchy()) {
        Map::instance->gameObject()->SetActive(false);
        IngameUI::Show();
    }
}

void TestingHelper::LoadNextLanguage() {
    const std::vector<LocalizationInfo> list = GameConfig::GetLocalizationsInfo();
    const std::string current = Trl::GetLanguage();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].languageCode != current) continue;
        // The remainder wraps the last language to the first: with three entries, index 2 leads to
        // (2 + 1) % 3 = 0. If the current language is not in the list, nothing changes.
        Trl::SetLanguage(list[(i + 1) % list.size()].languageCode);
        // Trl::SetLanguage stores the choice but does not touch texts already shown, so each
        // Translate looks up its remembered key again, including those on inactive objects.
        for (Translate* t : GameObject::FindObjectsOfType<Translate>(true)) t->TranslateText();
        return;
    }
}

Routine TestingHelper::TakeScreenshotAllRes() {
    const float savedScale = Time::timeScale();
    Time::SetTimeScale(screenshotTimeScale);
    const auto& table = MUI_setup_Scaler::testResolutions;
    for (size_t i = 0; i < table.size(); ++i) {
        // Set before the shots so that ScreenshotName picks this entry's name.
        MUI_setup_Scaler::currTestResolutionsIndex = static_cast<int>(i);
        Screen::SetResolution(table[i].width, table[i].height, false);
        // These waits count frames, not seconds, so the slowed clock does not stretch them; they
        // let the new size be drawn before the capture.
        co_await NextFrame{};
        co_await NextFrame{};
        co_await WaitForEndOfFrame{};
        co_await WaitForEndOfFrame{};
        // The HUD may still be hidden by an earlier HideUI call, and the first shot has to show
        // it.
        if (interfaceHidden) HideUI(false);
        TakeScreenshot("");
        HideUI(true);
        co_await NextFrame{};
        co_await WaitForEndOfFrame{};
        co_await WaitForEndOfFrame{};
        TakeScreenshot("_NoUI");
        HideUI(false);
        co_await WaitForEndOfFrame{};
    }
    Time::SetTimeScale(savedScale);
}

void TestingHelper::ShowAllTowns(bool nation, bool cannibals, bool smugglers, bool missions, int skipCnt) {
    int skipped = 0;
    for (int area = 0; area < areaCount; ++area) {
        // With missions set, each number from 0 to 1999 skips the tests below, and the three other
        // flags have no effect.
        if (!missions) {
            const Location* l = Map::GetLocation(area);
            if (!l || !l->IsTown()) continue;
            // A town that quests keep hidden is passed over until the player knows it or a quest
            // has unlocked it.
            if (l->hiddenByQuests && !Player::IsLocationKnown(area) && !QuestsManager::IsUnlockedHiddenLocation(area))
                continue;
            const int party = l->GetOriginalParty();
            // Any party other than smugglers and cannibals counts as a nation.
            const bool wanted = party == ToInt(eParty::smugglers)   ? smugglers
                                : party == ToInt(eParty::cannibal) ? cannibals
                                                                    : nation;
            if (!wanted) continue;
        }
        // Counted after the filters, and towns already uncovered count too: with skipCnt 3, the
        // fourth match is the first to be uncovered. Zero or less skips none.
        if (skipped < skipCnt) {
            ++skipped;
            continue;
        }
        Player::UncoverLocation(area);
    }
}

void TestingHelper::TestRandomSymbols(bool all) {
    Ship* ship = ShipControl::GetShip();
    if (!ship || !ship->manifest) return;
    const std::vector<Ref<SailSymbol>>& catalogue = ShipCustomizationData::GetSymbols();
    if (catalogue.empty()) return;
    auto randomColor = [] {
        const float r = Random::value(), g = Random::value(), b = Random::value();
        return Color{r, g, b, 0};
    };
    std::vector<SaveSailSymbol> symbols;
    for (const SailElementInfo& sail : ShipCustomizationData::FillPaintSailsElements(ship->allPaintSailElements, all)) {
        // The upper bound must be exclusive: a catalogue of 5 needs indexes 0 to 4.
        const SailSymbol* symbol = catalogue[static_cast<size_t>(Random::Range(0, static_cast<int>(catalogue.size())))].get();
        // An empty catalogue entry is not drawn again; that sail simply gets no choice in the
        // list.
        if (!symbol) continue;
        SaveSailSymbol choice;
        choice.sailUID = sail.uid;
        choice.symbolUID = symbol->uid;
        if (symbol->haveColor1) choice.color1 = randomColor();
        if (symbol->haveColor2) choice.color2 = randomColor();
        symbols.push_back(choice);
    }
    ship->manifest->SetSailSymbols(std::move(symbols));
}
