/*
 * Drives the menu through the component's life cycle and its button messages. Awake and Start fill
 * the screen once from configuration; afterwards Update compares the login state and the main
 * screen's visibility with remembered flags and acts when they change. Starting the game, quitting
 * and opening the cloud scene run as coroutines that share the loading flag, so the first of them
 * shuts out the others. Nothing here clears that flag, since those paths all leave the menu.
 * References to screen objects are tested before use, so a scene may omit parts.
 */
#include "frame/MainMenu.h"

#include <cstdlib>

#include <algorithm>

#include "frame/FontManager.h"
#include "frame/GameConfig.h"
#include "frame/LoadingLevel.h"
#include "frame/Platform.h"
#include "frame/SoundManager.h"
#include "frame/Translate.h"
#include "frame/Trl.h"
#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_Config.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_UserSession.h"
#include "online/MultiplayerWWW.h"
#include "online/GamesPromoConfig.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/text/StringUtil.h"
#include "shop/AdsManager.h"
#include "shop/GameAnalytics.h"
#include "state/Player.h"
#include "ui/MUI_Fade.h"
#include "ui/MUI_Scroll.h"
#include "ui/MUI_data.h"

namespace {
// A language's button names it in its own script: in the font of that language's row,
// whichever language the game shows (a Chinese name in a Latin font draws boxes).
void ShowLanguageName(TextMesh& label, const LocalizationInfo& language) {
    label.SetText(language.name);
    // A language without a font of its own keeps its name in the font the label already has.
    const std::shared_ptr<Font> font = FontManager::FontOf(language.languageCode);
    if (!font) return;
    label.SetFont(font);
    // The material has to change along with the font, because the glyph coordinates of a font
    // refer to that font's own texture.
    if (Renderer* r = label.gameObject()->GetComponent<Renderer>()) r->SetSharedMaterial(font->material());
}
}  // namespace

// The strings are separate from the C++ names, so renaming a member does not rename its field or
// message. The loading, creditsUpdated, lastCloudLogged and calledShowBanner flags are left out,
// being state of the running menu rather than settings.
void MainMenu::Describe(TypeBuilder<MainMenu>& type) {
    type.Field("mainScreen", &MainMenu::mainScreen)
        .Field("textLoading", &MainMenu::textLoading)
        .Field("versionText", &MainMenu::versionText)
        .Field("versionUnderscore", &MainMenu::versionUnderscore)
        .Field("versionInfo", &MainMenu::versionInfo)
        .Field("specialVersionInfo", &MainMenu::specialVersionInfo)
        .Field("newLanguageChangeScreen", &MainMenu::newLanguageChangeScreen)
        .Field("newLanguageChangeText", &MainMenu::newLanguageChangeText)
        .Field("langButtonArea", &MainMenu::langButtonArea)
        .Field("langButtonTemplate", &MainMenu::langButtonTemplate)
        .Field("langButtonBack", &MainMenu::langButtonBack)
        .Field("langButtonVoices", &MainMenu::langButtonVoices)
        .Field("switchGoogleAnalytics", &MainMenu::switchGoogleAnalytics)
        .Field("creditsAnchor", &MainMenu::creditsAnchor)
        .Field("creditsAnchorTop", &MainMenu::creditsAnchorTop)
        .Field("creditsScroller", &MainMenu::creditsScroller)
        .Field("creditsText", &MainMenu::creditsText)
        .Field("creditsBkg", &MainMenu::creditsBkg)
        .Field("selectVoiceoversCheckboxes", &MainMenu::selectVoiceoversCheckboxes)
        .Field("cloudLoggedOn", &MainMenu::cloudLoggedOn)
        .Field("cloudLoggedOff", &MainMenu::cloudLoggedOff)
        .Field("langPositions", &MainMenu::langPositions)
        .Message("OnStartGame", &MainMenu::OnStartGame)
        .Message("OnExit", &MainMenu::OnExit)
        .Message("OnCloud", &MainMenu::OnCloud)
        .Message("OnTestCmd1", &MainMenu::OnTestCmd1)
        .Message("OnTestCmd2", &MainMenu::OnTestCmd2)
        .Message("OnTestCmd3", &MainMenu::OnTestCmd3)
        .Message("SaveSettings", &MainMenu::SaveSettings)
        .Message("SetLanguage", &MainMenu::SetLanguage)
        .Message("OnApplyNewLanguageChange", &MainMenu::OnApplyNewLanguageChange)
        .Message("OnSwitchGoogleAnalytics", &MainMenu::OnSwitchGoogleAnalytics)
        .Message("OnClickVoiceovers", &MainMenu::OnClickVoiceovers)
        .Message("UpdateCreditsText", &MainMenu::UpdateCreditsText);
}
REGISTER_COMPONENT(MainMenu, Component)

std::vector<std::vector<Vector2>> MainMenu::DefaultLangPositions() {
    using V = Vector2;
    // Two full lines of three points, which begin rows 7, 8 and 9.
    const std::vector<V> row7 = {V{-2.1f, 2}, V{0, 2}, V{2.1f, 2}, V{-2.1f, 0.75f}, V{0, 0.75f}, V{2.1f, 0.75f}};
    // Three full lines of three points, which begin rows 10, 11 and 12.
    const std::vector<V> row10 = {V{-2.1f, 2.5f}, V{0, 2.5f}, V{2.1f, 2.5f}, V{-2.1f, 1.25f}, V{0, 1.25f},
                                  V{2.1f, 1.25f}, V{-2.1f, 0},    V{0, 0},    V{2.1f, 0}};
    // Takes the first list by value, so row7 and row10 stay unchanged for the next row built from
    // them.
    auto then = [](std::vector<V> first, std::initializer_list<V> rest) {
        first.insert(first.end(), rest);
        return first;
    };
    // The index is the number of languages and row n has n + 1 points, the back button's last:
    // t[0] holds that button alone, t[5] holds five languages and the button.
    std::vector<std::vector<V>> t = {
        {V{0, 2}},
        {V{0, 2}, V{0, 0.65f}},
        {V{0, 2}, V{0, 0.75f}, V{0, -0.6f}},
        {V{0, 2}, V{0, 0.75f}, V{0, -0.5f}, V{0, -1.85f}},
        {V{-1.1f, 2}, V{1.1f, 2}, V{-1.1f, 0.75f}, V{1.1f, 0.75f}, V{0, -0.6f}},
        {V{-1.1f, 2}, V{1.1f, 2}, V{-1.1f, 0.75f}, V{1.1f, 0.75f}, V{0, -0.5f}, V{0, -1.85f}},
        {V{-1.1f, 2}, V{1.1f, 2}, V{-1.1f, 0.75f}, V{1.1f, 0.75f}, V{-1.1f, -0.5f}, V{1.1f, -0.5f}, V{0, -1.85f}},
        then(row7, {V{0, -0.5f}, V{0, -1.85f}}),
        then(row7, {V{-1.1f, -0.5f}, V{1.1f, -0.5f}, V{0, -1.85f}}),
        then(row7, {V{-2.1f, -0.5f}, V{0, -0.5f}, V{2.1f, -0.5f}, V{0, -1.85f}}),
        then(row10, {V{0, -1.25f}, V{0, -2.6f}}),
        then(row10, {V{-1.1f, -1.25f}, V{1.1f, -1.25f}, V{0, -2.6f}}),
        then(row10, {V{-2.1f, -1.25f}, V{0, -1.25f}, V{2.1f, -1.25f}, V{0, -2.6f}}),
    };
    // 13: as 12 for the first twelve buttons, then two points.
    std::vector<V> row13(t[12].begin(), t[12].begin() + 12);
    // The twelve copied points leave out the back button of row 12 at (0, -2.6). The thirteenth
    // language goes to the lower left and the back button to the lower right, which makes the 14
    // points that row 13 needs.
    row13.push_back(V{-2.1f, -2.5f});
    row13.push_back(V{2.1f, -2.5f});
    t.push_back(row13);
    return t;
}

// Picks the text first and filters its lines afterwards, so the tags work alike in all three
// sources. The shared 1.0 notes are tested first and therefore win over notes stored under 1.7 or
// 1.8 on those builds.
std::string MainMenu::VersionNotes(const std::string& v) {
    std::string text;
    if ((Platform::iOS || Platform::steam || Platform::winStore || Platform::macOsStandalone) &&
        (v == "1.7" || v == "1.8"))
        text = StringUtil::Replace(Trl::Get("tVersionInfo1.0"), "1.0", v);
    else if (Trl::Has("tVersionInfo" + v))
        text = Trl::Get("tVersionInfo" + v);
    else
        text = "Ver. " + v;
    // Splitting on '\n' alone would otherwise leave a '\r' at the end of lines that came with
    // Windows line ends.
    text = StringUtil::Replace(text, "\r\n", "\n");
    std::vector<std::string> kept;
    for (const std::string& line : StringUtil::Split(text, '\n')) {
        struct Tag {
            const char* tag;
            bool keep;
        };
        // Each tag is paired with the condition under which its lines stay; a new kind of
        // conditional line needs only another entry here.
        const Tag tags[] = {{"<net>", GameConfig::IsMultiplayerEnabled()},
                            {"<kbd>", Platform::keyboardAvailable()},
                            {"<android>", Platform::android}};
        bool tagged = false;
        for (const Tag& t : tags) {
            // A tag counts only at the very start of a line, and the first match ends the search,
            // so a second tag behind it would stay in the text.
            if (!StringUtil::StartsWith(line, t.tag)) continue;
            tagged = true;
            // Cuts off the tag itself: "<net>New ports" loses five characters and is kept as "New
            // ports". When the condition is false the line is dropped, since tagged also keeps it
            // from the push below.
            if (t.keep) kept.push_back(line.substr(std::string_view(t.tag).size()));
            break;
        }
        if (!tagged) kept.push_back(line);
    }
    return StringUtil::Join(kept, "\n");
}

void MainMenu::Awake() {
    // Hands over functions instead of values, so the language and the configuration are read at
    // the time of each call, not fixed at this moment.
    GamesPromoConfig::Init([] { return Trl::GetCurrentLanguageCode(); },
                           [](bool agree) { MultiplayerWWW::SetNewsletterSettingRetVoid(agree); },
                           [](std::string_view key) { return GameConfig::GetConfigValue(key); },
                           [](std::string_view prefix) { return GameConfig::GetConfigKeysAndValuesStartingWith(prefix); });
    // Update reacts only to a change from this value, so the first state has to be shown here as
    // well.
    lastCloudLogged = CloudSave_UserSession::IsLoggedIn();
    ShowCloudLogged(lastCloudLogged);
}

// The two objects are shown in opposition; either may be missing without affecting the other.
void MainMenu::ShowCloudLogged(bool logged) {
    if (cloudLoggedOn) cloudLoggedOn->SetActive(logged);
    if (cloudLoggedOff) cloudLoggedOff->SetActive(!logged);
}

void MainMenu::Start() {
    FillLanguagesScreen();
    TickVoiceoversCheckboxes();
    if (switchGoogleAnalytics) switchGoogleAnalytics->SetIsChecked(GameAnalytics::AreEnabledAnalytics());
    if (Platform::testVersionWithoutSaves && specialVersionInfo) specialVersionInfo->SetText("INTERNAL TESTING VERSION");
    ShowVersion();
}

void MainMenu::ShowVersion() {
    const std::string v = GameConfig::GetApplicationVersion();
    if (versionText) versionText->SetText(Trl::Get("tVerPrefix") + " " + v);
    // Builds the underline by measurement: it starts with one underscore and adds more until it is
    // as wide as the version text, which must therefore be set first. The limit of 15 additions
    // allows at most 16 characters and ends the loop even if the bounds do not grow. Without a
    // version text the width is 0 and a single underscore remains.
    if (versionUnderscore && versionUnderscore->gameObject()->activeSelf()) {
        std::string line = "_";
        versionUnderscore->SetText(line);
        const float width = versionText ? versionText->bounds().size().x : 0;
        for (int i = 0; i < 15 && versionUnderscore->bounds().size().x < width; ++i) {
            line += "_";
            versionUnderscore->SetText(line);
        }
    }
    if (versionInfo) versionInfo->SetText(VersionNotes(v));
}

// Makes one button for each listed language by copying the template, then places the copies and
// the back button by the table row for that number of languages. The area object and the template
// serve only as patterns and are destroyed once they have been used.
void MainMenu::FillLanguagesScreen() {
    Vector3 centre, half;
    if (langButtonArea) {
        // The bounds have to be read before the area is destroyed; without a renderer only its
        // position is available as the centre.
        if (Renderer* r = langButtonArea->GetComponent<Renderer>()) {
            centre = r->bounds().center;
            half = r->bounds().extents;
        } else {
            centre = langButtonArea->transform()->position();
        }
        Object::Destroy(langButtonArea.get());
    }
    const auto place = [&](GameObject& go, const Vector2& p) {
        Vector3 pos = go.transform()->position();
        // With half.x = 6 a point at x = -2.1 lands 6 * 2.1 / 3 = 4.2 to the left of the centre.
        // The depth of the object is left as it was.
        pos.x = centre.x + half.x * p.x / 3;
        pos.y = centre.y + half.y * p.y / 3;
        go.transform()->SetPosition(pos);
    };

    const auto languages = GameConfig::GetLocalizationsInfo();
    int n = static_cast<int>(languages.size());
    // Languages beyond the thirteenth get no button; the list is cut, not rearranged.
    if (n > maxLanguageButtons) {
        Log::Error("MainMenu - not enough langPositions");
        n = maxLanguageButtons;
    }
    // The table is a described field and may differ from the default, so both the row and its
    // length are checked. A wrong length is only logged: the points that do exist are still used.
    const std::vector<Vector2>* row = n < static_cast<int>(langPositions.size()) ? &langPositions[n] : nullptr;
    if (!row || static_cast<int>(row->size()) != n + 1) {
        Log::Error("MainMenu - langPositions - invalid number of items on index=" + std::to_string(n));
    }
    // A point the table lacks leaves its object where it stands.
    const auto point = [&](int i) -> const Vector2* {
        return row && i < static_cast<int>(row->size()) ? &(*row)[i] : nullptr;
    };

    if (langButtonTemplate) {
        Transform* t = langButtonTemplate->transform();
        for (int i = 0; i < n; ++i) {
            GameObject* copy = Object::Instantiate(*langButtonTemplate, t->position(), t->rotation());
            // The language code serves as both the button's parameter and its object name.
            copy->SendMessage("SetParam", languages[i].languageCode);
            copy->SetName(languages[i].languageCode);
            // The copy joins the template's parent so that it belongs to the same screen and is
            // shown and hidden with it. It is placed afterwards, in world coordinates.
            copy->transform()->SetParent(t->parent());
            if (const Vector2* p = point(i)) place(*copy, *p);
            // The name label is expected on the first child; a template built otherwise yields
            // buttons without a language name.
            if (copy->transform()->childCount() > 0)
                if (TextMesh* label = copy->transform()->GetChild(0)->GetComponent<TextMesh>())
                    ShowLanguageName(*label, languages[i]);
        }
    }
    if (langButtonBack) {
        // Index n is the point after the last language button, such as index 5 for five languages.
        if (const Vector2* p = point(n)) place(*langButtonBack, *p);
        // The voices button has no point in the table. It takes only the height of the back
        // button, so this must follow the placing above, and its own x is kept.
        if (langButtonVoices) {
            Vector3 pos = langButtonVoices->transform()->position();
            pos.y = langButtonBack->transform()->position().y;
            langButtonVoices->transform()->SetPosition(pos);
        }
    }
    // Comes last because the copies and their parent are taken from the template, which would
    // otherwise remain as an extra button.
    if (langButtonTemplate) Object::Destroy(langButtonTemplate.get());
}

// Sets all the boxes anew from the stored language, so they behave as a single choice: ticking one
// clears the rest. Codes are compared without regard to case.
void MainMenu::TickVoiceoversCheckboxes() {
    const std::string language = SoundManager::GetVoiceoversLanguage();
    for (const Ref<CloudSave_Checkbox>& box : selectVoiceoversCheckboxes)
        if (box) box->SetIsChecked(StringUtil::EqualsIgnoreCase(box->functionCallParam, language));
}

void MainMenu::Update() {
    const bool logged = CloudSave_UserSession::IsLoggedIn();
    if (logged != lastCloudLogged) {
        lastCloudLogged = logged;
        ShowCloudLogged(logged);
    }
    const bool mainUp = mainScreen && mainScreen->activeInHierarchy();
    if (mainUp && GameConfig::HaveNewLanguageInfo()) {
        const std::string question = GameConfig::GetNewLanguageInfoMessage();
        if (newLanguageChangeText) newLanguageChangeText->SetText(question);
        // Hiding the main screen also makes mainUp false in the next frame, so the question is not
        // put up again while it is open.
        mainScreen->SetActive(false);
        if (newLanguageChangeScreen) newLanguageChangeScreen->SetActive(true);
    }
    // Visibility is read again because the question above may just have hidden the main screen;
    // the banner then goes in the same frame.
    const bool bannerWanted = mainScreen && mainScreen->activeInHierarchy();
    // The flag remembers the last request, so the ads manager is called once for each change and
    // not in every frame.
    if (bannerWanted && !calledShowBanner) {
        calledShowBanner = true;
        AdsManager::ShowBanner();
    } else if (!bannerWanted && calledShowBanner) {
        calledShowBanner = false;
        AdsManager::HideBanner();
    }
}

void MainMenu::OnDestroy() {
    // No further Update runs after destruction, so a banner still requested has to be withdrawn
    // here.
    if (calledShowBanner) AdsManager::HideBanner();
    calledShowBanner = false;
}

void MainMenu::OnStartGame() {
    // A login in progress blocks the start, as does any other path that has already set loading.
    if (CloudSave_Controller::IsLoggingIn() || loading) return;
    StartCoroutine(StartGame());
}

Routine MainMenu::StartGame() {
    loading = true;
    if (mainScreen) mainScreen->SetActive(false);
    if (textLoading) textLoading->SetActive(true);
    // Gives the loading text one frame to appear before the load begins.
    co_await NextFrame{};
    // Continuing needs both a save and a nonzero SkippedIntro; a save alone still leads to the
    // intro.
    if (Player::HaveGameSave() && Prefs::GetInt("SkippedIntro") != 0)
        LoadingLevel::LoadLevel(LoadingLevel::levelGame, true);
    else
        LoadingLevel::LoadLevel(LoadingLevel::levelIntro, false);
}

void MainMenu::OnExit() {
    if (loading) return;
    StartCoroutine(Exit());
}

Routine MainMenu::Exit() {
    GameAnalytics::LogApplicationExit();
    loading = true;
    // Settings are written before the fade, ahead of the wait and the quit.
    MUI_data::Save();
    // The fade text is shared by all users of MUI_Fade, so a loading hint set for an earlier fade
    // would otherwise appear on this one.
    MUI_Fade::text.clear();
    MUI_Fade::Out(1);
    // Quits 0.01 s before the one-second fade would end.
    co_await WaitForSeconds{0.99f};
    Application::Quit();
}

void MainMenu::OnCloud() {
    if (Platform::testVersionWithoutSaves || CloudSave_Controller::IsLoggingIn() || loading) return;
    StartCoroutine(Cloud());
}

Routine MainMenu::Cloud() {
    loading = true;
    MUI_Fade::text.clear();
    MUI_Fade::Out(0.35f);
    // The load starts 0.05 s before the end of the fade, and the shorter fade makes this change
    // quicker than quitting.
    co_await WaitForSeconds{0.3f};
    SceneManager::LoadScene(CloudSave_Config::cloudSaveSceneName);
}

void MainMenu::SaveSettings() { MUI_data::Save(); }

void MainMenu::SetLanguage(const std::string& code) {
    // The language has to be switched before the texts are translated again, since they are looked
    // up in the current one.
    Trl::SetLanguage(code);
    const std::vector<Translate*> texts = GameObject::FindObjectsOfType<Translate>(true);
    for (Translate* t : texts) t->TranslateText();
    Log::Info("Set Language " + code + "  tran len: " + std::to_string(texts.size()));
    TickVoiceoversCheckboxes();
    if (GameConfig::instance) GameConfig::instance->CheckUpdateChangedLanguage(code);
}

void MainMenu::OnApplyNewLanguageChange() {
    if (GameConfig::instance) GameConfig::instance->OnApplyNewLanguageChange();
}

void MainMenu::OnSwitchGoogleAnalytics() {
    if (!switchGoogleAnalytics) return;
    // Stores "GoogleAnalyticsDisabled" by the switch's state.
    GameAnalytics::EnableAnalytics(switchGoogleAnalytics->isChecked());
}

void MainMenu::OnClickVoiceovers(const std::string& code) {
    // The ticks are then set from the language the sound manager reports, not from the code that
    // was clicked.
    SoundManager::SetVoiceoversLanguage(code);
    TickVoiceoversCheckboxes();
}

// Builds the credits on the first call and only rewinds the scroller on later ones. The background
// grows by the amount the text grows, so it must be measured before and after the text is
// replaced; a second pass would start from the enlarged sizes.
void MainMenu::UpdateCreditsText() {
    if (!creditsText || !creditsBkg) return;
    if (creditsUpdated) {
        if (creditsScroller) creditsScroller->ResetScroll();
        return;
    }
    creditsUpdated = true;
    // The layout's scaler and sliced frame answer these where the screen has them.
    if (creditsAnchor) creditsAnchor->SendMessage("UpdateScale", {}, SendMessageOptions::DontRequireReceiver);
    Transform* bkg = creditsBkg->transform();
    const float s0 = bkg->localScale().y;
    const float y0 = bkg->localPosition().y;
    // Extents are half sizes, so h0 is half the height of the text placed in the scene.
    const float h0 = creditsText->bounds().extents.y;

    std::string text = Trl::Get("tCredits");
    if (Trl::GetLanguage() == "CH") text += "\n\n" + Trl::Get("tCreditsCH");
    text += "\n\n\n" + Trl::Get("tCredits2");
    creditsText->SetText(text);
    creditsText->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);

    const float h1 = creditsText->bounds().extents.y;
    float anchorScale = creditsAnchor ? creditsAnchor->transform()->localScale().y : 1.0f;
    // Guards the divisions below against an anchor scaled to zero.
    if (anchorScale == 0) anchorScale = 1;
    Vector3 scale = bkg->localScale();
    // Turns the growth in world units into the anchor's local units. With h0 = 1, h1 = 4, s0 = 3
    // and an anchor scale of 0.5 the text grows by 6, so the scale becomes 3 + 6 / 0.5 = 15. A
    // shorter text leaves the background as it was.
    scale.y = s0 + std::max(2 * h1 - 2 * h0, 0.0f) / anchorScale;
    bkg->SetLocalScale(scale);
    creditsBkg->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
    Vector3 pos = bkg->localPosition();
    // Lowers the centre by half the growth so that the top edge stays in place and the frame
    // extends downwards: a scale going from 3 to 15 moves it down by 6.
    pos.y = y0 - (scale.y - s0) / 2;
    bkg->SetLocalPosition(pos);

    if (!creditsScroller) return;
    const Renderer* bkgRenderer = creditsBkg->GetComponent<Renderer>();
    // Read only now, after the background has its new scale and position.
    const float hb = bkgRenderer ? bkgRenderer->bounds().extents.y : 0;
    const float top = creditsAnchorTop ? creditsAnchorTop->transform()->position().y : 0;
    const float anchor = creditsAnchor ? creditsAnchor->transform()->position().y : 0;
    const float width = 2 * creditsScroller->size.x;
    // With hb = 10, the top 2 above the anchor and an anchor scale of 0.5, the inner part is 20 -
    // 4 + 3 = 19, then 19 / 0.5 + 3 = 41, doubled to 82. The inner limit keeps a short background
    // from giving a negative length.
    const float height = std::max((std::max(2 * hb - 2 * (top - anchor) + 3, 0.0f) / anchorScale + 3) * 2, 0.0f);
    creditsScroller->SetSize(Vector2{width, height});
    // Rewinds after the size has changed, so the credits open at the start of the new range.
    creditsScroller->ResetScroll();
}

// ---- Diagnostic commands ----

namespace {

// The diagnostic commands answer only in developer mode (a dev_mode file in the data folder).
bool DiagnosticsAllowed() {
    if (Platform::dev_mode_contents.empty()) {
        Log::Error("MainMenu: the diagnostic commands need developer mode");
        return false;
    }
    return true;
}

// Puts a space before each number, so {3, 5} gives " 3 5" and follows directly after a label's
// colon; an empty list gives an empty string.
std::string Values(const std::vector<int32_t>& values) {
    std::string text;
    for (const int32_t v : values) text += " " + std::to_string(v);
    return text;
}

}  // namespace

void MainMenu::OnTestCmd1() {
    if (!DiagnosticsAllowed()) return;
    // The test session is a developer setting, never a key built into the game.
    const auto number = [](std::string_view name) {
        // strtoul returns 0 for empty or non-numeric text, so a setting that is absent and one
        // that is unreadable are both caught by the test for zero below.
        return static_cast<uint32_t>(std::strtoul(GameConfig::DevModeValue(name).c_str(), nullptr, 10));
    };
    const uint32_t id = number("TestScoreSessionID"), key = number("TestScoreSessionKey");
    if (id == 0 || key == 0) {
        Log::Error("MainMenu: TestScoreSessionID and TestScoreSessionKey are not set");
        return;
    }
    MultiplayerWWW::SendPlayerScore(
        false, false, 1, false, 1, 1, id, key,
        [] { Log::Info("CallbackSendPlayerScore"); },
        [](MultiplayerWWWErrorCode e) { Log::Info("CallbackSendPlayerScoreError: " + std::string(ToString(e))); });
}

void MainMenu::OnTestCmd2() {
    if (!DiagnosticsAllowed()) return;
    MultiplayerWWW::GetPlayerScore(
        [](std::vector<int32_t> games, std::vector<int32_t> points, std::vector<int32_t> positions) {
            Log::Info("CallbackGetPlayerScore  gamesCnt:" + Values(games) + "  scores:" + Values(points) +
                      "  positions:" + Values(positions));
        },
        [](MultiplayerWWWErrorCode e) { Log::Info("CallbackGetPlayerScoreError: " + std::string(ToString(e))); });
}

void MainMenu::OnTestCmd3() {
    if (!DiagnosticsAllowed()) return;
    MultiplayerWWW::GetScoreLeaderboard(
        "2", 0, true,
        [](std::string kind, std::vector<LeaderboardScore> rows, int32_t, int32_t) {
            // The kind "0" is logged as TOTAL, any other kind as it came.
            Log::Info("leaderboard " + (kind == "0" ? std::string("TOTAL") : kind));
            // A row reads like "3. Captain (17) 250 12(You)": position, name, account, points and
            // games, with the mark on the row of the logged-in account.
            for (const LeaderboardScore& r : rows)
                Log::Info(std::to_string(r.position) + ". " + r.playerName + " (" + std::to_string(r.account_id) + ") " +
                          std::to_string(r.points) + " " + std::to_string(r.gamesCnt) +
                          (r.account_id == static_cast<uint32_t>(CloudSave_UserSession::logged_account_id) ? "(You)"
                                                                                                             : ""));
        },
        [](MultiplayerWWWErrorCode e) { Log::Info("CallbackGetScoreLeaderboardError: " + std::string(ToString(e))); });
}
