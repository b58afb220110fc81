/*
 * Builds the promotion list from GamesPromoConfig and reacts to clicks on its items. Start fills
 * the list at once when the configuration is there; otherwise Update asks for the icons frame by
 * frame and calls Fill when they are all done. Each copied item carries its index in the games
 * list, and the click handlers take such an index back and look the game up again. A click for
 * details is noted in showMoreInfoIdx, and Update later opens the detail screen and hides this
 * one. Links go out through OpenPromotionLink, which checks the scheme first.
 */
#include "online/GamesPromoListScreen.h"

#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_UserSession.h"
#include "online/GamePromoScreen.h"
#include "online/GamesPromoConfig.h"
#include "online/TextureWWWDownloader.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "platform/text/StringUtil.h"
#include "ui/MUI_ClippedScroll.h"

namespace {

// The longest wait for the first screenshot before the detail screen opens without it.
constexpr float moreInfoWaitSeconds = 1.0f;
constexpr const char* iconFolder = "GamesPromo";

// Gives null when there is no list or the index is outside it, so callers use it as their range
// check. The pointer leads into the configuration's own list, so look it up again by index instead
// of keeping it between frames.
const GamesPromoConfig::GameInfo* Game(int idx) {
    const auto& games = GamesPromoConfig::GetGames();
    if (!games || idx < 0 || idx >= static_cast<int>(games->size())) return nullptr;
    return &(*games)[static_cast<std::size_t>(idx)];
}

void Show(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetText(const Ref<TextMesh>& mesh, const std::string& text) {
    if (!mesh) return;
    mesh->SetText(text);
    mesh->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

// The number handed over is the game's index in the list, the same numbering that the OnClick
// handlers expect as gameIdx.
void SetParam(const Ref<GameObject>& go, int n) {
    if (go) go->SendMessage("MUI_SetParam", n, SendMessageOptions::DontRequireReceiver);
}

}  // namespace

void GamesPromoItem::Describe(TypeBuilder<GamesPromoItem>& type) {
    type.Field("bkgNormal", &GamesPromoItem::bkgNormal)
        .Field("bkgNewGame", &GamesPromoItem::bkgNewGame)
        .Field("icon", &GamesPromoItem::icon)
        .Field("newLabel", &GamesPromoItem::newLabel)
        .Field("buttonMore", &GamesPromoItem::buttonMore)
        .Field("buttonLink", &GamesPromoItem::buttonLink)
        .Field("buttonInstall", &GamesPromoItem::buttonInstall)
        .Field("title", &GamesPromoItem::title)
        .Field("info", &GamesPromoItem::info);
}
REGISTER_COMPONENT(GamesPromoItem, Component)

void GamesPromoListScreen::Describe(TypeBuilder<GamesPromoListScreen>& type) {
    type.Field("scroller", &GamesPromoListScreen::scroller)
        .Field("initializingInfo", &GamesPromoListScreen::initializingInfo)
        .Field("itemPrefab", &GamesPromoListScreen::itemPrefab)
        .Field("itemPrefabNextPos", &GamesPromoListScreen::itemPrefabNextPos)
        .Field("newsletterCheckboxDisabled", &GamesPromoListScreen::newsletterCheckboxDisabled)
        .Field("newsletterCheckbox", &GamesPromoListScreen::newsletterCheckbox)
        .Field("gameScreen", &GamesPromoListScreen::gameScreen)
        .Message("OnClickMoreInfo", &GamesPromoListScreen::OnClickMoreInfo)
        .Message("OnClickLink", &GamesPromoListScreen::OnClickLink)
        .Message("OnClickInstall", &GamesPromoListScreen::OnClickInstall)
        .Message("OnChangedSignToNewsletterCheckbox", &GamesPromoListScreen::OnChangedSignToNewsletterCheckbox);
}
REGISTER_COMPONENT(GamesPromoListScreen, Component)

bool GamesPromoListScreen::OpenPromotionLink(const std::string& url) {
    // The comparison ignores case, and an empty address fails it too, so a game without a link
    // ends in the log and not in the browser.
    if (!StringUtil::StartsWithIgnoreCase(url, "https://")) {
        GamesPromoConfig::LogError("not opened, not a secure address: " + url);
        return false;
    }
    Log::Info("GamesPromo: opening " + url);
    return Application::OpenURL(url);
}

void GamesPromoListScreen::ShowList(bool shown) {
    Show(scroller, shown);
    Show(initializingInfo, !shown);
}

void GamesPromoListScreen::Start() {
    const bool ready = GamesPromoConfig::GetGames().has_value();
    ShowList(ready);
    if (ready) Fill();
}

void GamesPromoListScreen::Update() {
    // The waiting object's active flag doubles as the "not filled yet" state: ShowList(true) turns
    // it off, so this branch does not run Fill a second time.
    if (initializingInfo && initializingInfo->activeSelf() && GamesPromoConfig::GetGames()) {
        bool all = true;
        // GetTexture stands before "&& all" on purpose: with the operands swapped, the first
        // unfinished icon would keep the later ones from being asked for in that frame. An empty
        // list leaves the flag true and is shown at once.
        for (const GamesPromoConfig::GameInfo& g : *GamesPromoConfig::GetGames())
            all = TextureWWWDownloader::GetTexture(g.iconFile, iconFolder).done && all;
        if (all) {
            ShowList(true);
            Fill();
        }
    }
    if (showMoreInfoIdx < 0) return;
    const GamesPromoConfig::GameInfo* game = Game(showMoreInfoIdx);
    if (!game) {
        showMoreInfoIdx = -1;
        return;
    }
    // While the first screenshot is not done the request stays pending. For a click at 10.0 s,
    // frames up to 11.0 s return here, and the first one after that opens the screen without the
    // picture. A game with no screenshots does not wait.
    if (!game->screensFiles.empty() && !TextureWWWDownloader::GetTexture(game->screensFiles[0]).done &&
        Time::time() - showMoreInfoClickTime <= moreInfoWaitSeconds)
        return;
    // Init runs before the detail screen is activated, so the screen already has its game when it
    // comes up.
    if (gameScreen) {
        gameScreen->Init(*game);
        gameObject()->SetActive(false);
        gameScreen->gameObject()->SetActive(true);
    }
    showMoreInfoIdx = -1;
}

// Copies the template once per game and lays the copies out in a straight line. The hidden
// template and the hidden next-position object only supply the place of item 0 and the step: with
// local heights 2 and 0.5 the step is -1.5, so item 2 stands at -1.
void GamesPromoListScreen::Fill() {
    const auto& games = GamesPromoConfig::GetGames();
    if (!games || !itemPrefab) return;
    Show(itemPrefab, false);
    Show(itemPrefabNextPos, false);
    Transform* t = itemPrefab->transform();
    const Vector3 step = itemPrefabNextPos ? itemPrefabNextPos->transform()->localPosition() - t->localPosition()
                                           : Vector3{0, -1, 0};
    for (int n = 0; n < static_cast<int>(games->size()); ++n) {
        const GamesPromoConfig::GameInfo& g = (*games)[static_cast<std::size_t>(n)];
        GameObject* copy = Object::Instantiate(*itemPrefab, t->parent());
        copy->transform()->SetLocalPosition(t->localPosition() + step * static_cast<float>(n));
        copy->transform()->SetLocalRotation(t->localRotation());
        copy->transform()->SetLocalScale(t->localScale());
        copy->SetActive(true);
        auto* item = copy->GetComponent<GamesPromoItem>();
        if (!item) continue;
        if (item->icon)
            if (auto* r = item->icon->GetComponent<MeshRenderer>())
                if (std::shared_ptr<Material> m = r->material())
                    m->SetTexture("_MainTex", TextureWWWDownloader::GetTexture(g.iconFile, iconFolder).texture);
        Show(item->bkgNormal, !g.isNew);
        Show(item->bkgNewGame, g.isNew);
        Show(item->newLabel, g.isNew && !g.installLink.empty());
        SetText(item->title, g.title);
        SetText(item->info, g.info);
        SetParam(item->icon, n);
        // An open link takes precedence over the description here, so an item never shows both the
        // "more" and the "link" button. With both texts set, the link button is shown and
        // OnClickLink leads to the details instead of the browser.
        Show(item->buttonMore, !g.descr.empty() && g.openLink.empty());
        Show(item->buttonInstall, !g.installLink.empty());
        Show(item->buttonLink, !g.openLink.empty());
        SetParam(item->buttonMore, n);
        SetParam(item->buttonInstall, n);
        SetParam(item->buttonLink, n);
    }
    itemsFilled = static_cast<int>(games->size());
    // Climbs from this object towards the root and stops at the first level whose children include
    // a scroll. It runs after the loop so that the scroll is told about the finished set of items.
    for (Transform* p = transform(); p; p = p->parent())
        if (auto* scroll = p->gameObject()->GetComponentInChildren<MUI_ClippedScroll>(true)) {
            scroll->ContentsChanged();
            break;
        }
}

// Only notes the wish; Update does the opening. A second click before that replaces the game and
// restarts the waiting time.
void GamesPromoListScreen::OnClickMoreInfo(int gameIdx) {
    if (!Game(gameIdx)) return;
    showMoreInfoIdx = gameIdx;
    showMoreInfoClickTime = Time::time();
}

void GamesPromoListScreen::OnClickLink(int gameIdx) {
    const GamesPromoConfig::GameInfo* game = Game(gameIdx);
    if (!game) return;
    if (game->descr.empty()) OpenPromotionLink(game->openLink);
    else OnClickMoreInfo(gameIdx);
}

void GamesPromoListScreen::OnClickInstall(int gameIdx) {
    if (const GamesPromoConfig::GameInfo* game = Game(gameIdx)) OpenPromotionLink(game->installLink);
}

// Each time the screen is enabled the checkbox is set from the session again, which also undoes
// the swap to the disabled one made for a player who was not logged in.
void GamesPromoListScreen::OnEnable() {
    if (newsletterCheckbox) {
        newsletterCheckbox->gameObject()->SetActive(true);
        newsletterCheckbox->SetIsChecked(CloudSave_UserSession::newsletter_agree);
    }
    Show(newsletterCheckboxDisabled, false);
}

// Drops a pending request for details, so that it does not open by itself when the list is enabled
// again.
void GamesPromoListScreen::OnDisable() { showMoreInfoIdx = -1; }

void GamesPromoListScreen::OnChangedSignToNewsletterCheckbox(bool signed_) {
    if (CloudSave_UserSession::IsLoggedIn()) {
        if (GamesPromoConfig::setNewsletterSetting) GamesPromoConfig::setNewsletterSetting(signed_);
        return;
    }
    // Without a login the choice is not passed on: the tick is taken back and the disabled
    // checkbox replaces the live one until the next OnEnable.
    if (newsletterCheckbox) {
        newsletterCheckbox->SetIsChecked(false);
        newsletterCheckbox->gameObject()->SetActive(false);
    }
    Show(newsletterCheckboxDisabled, true);
}
