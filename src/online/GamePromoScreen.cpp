/*
 * Fills the detail screen from the stored game and runs its slideshow. OnEnable blanks the texts
 * and sets updateGame; the next LateUpdate that finds a game fills in texts, buttons and layout
 * once. Update then shows the screenshots, polling TextureWWWDownloader for finished ones, and
 * takes an inactive screenshotTex to mean that no shot has been shown yet. Init only stores the
 * game, so a screen that is already filled shows another game only after it is enabled again.
 */
#include "online/GamePromoScreen.h"

#include "online/GamesPromoListScreen.h"
#include "online/TextureWWWDownloader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "ui/MUI_ClippedScroll.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"

void GamePromoScreen::Describe(TypeBuilder<GamePromoScreen>& type) {
    type.Field("title", &GamePromoScreen::title)
        .Field("description", &GamePromoScreen::description)
        .Field("screenshotTex", &GamePromoScreen::screenshotTex)
        .Field("screenshotFrame", &GamePromoScreen::screenshotFrame)
        .Field("buttonInstall", &GamePromoScreen::buttonInstall)
        .Field("buttonLink", &GamePromoScreen::buttonLink)
        .Message("OnInstall", &GamePromoScreen::OnInstall)
        .Message("OnLink", &GamePromoScreen::OnLink)
        .Message("OnNextScreenshot", &GamePromoScreen::OnNextScreenshot);
}
REGISTER_COMPONENT(GamePromoScreen, Component)

void GamePromoScreen::OnEnable() {
    lastShowScreenshotTime = 0;
    currScreenshotIndex = 0;
    updateGame = true;
    if (title) title->SetText("");
    if (description) description->SetText("");
    // Hiding the texture also rewinds the slideshow, as Update starts with the first file while it
    // is inactive.
    if (screenshotTex) screenshotTex->SetActive(false);
    if (screenshotFrame) screenshotFrame->SetActive(true);
    if (!gameInfo) GamesPromoConfig::LogError("GamePromoScreen - no gameInfo");
}

void GamePromoScreen::LateUpdate() {
    // Without a game the flag stays set, so an Init that comes after OnEnable is still picked up
    // by a later LateUpdate.
    if (!gameInfo || !updateGame) return;
    updateGame = false;
    if (title) {
        title->SetText(gameInfo->title);
        title->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }
    if (description) {
        description->SetText(gameInfo->descr);
        // Sent before the buttons are placed, because the placement reads the bounds of the
        // description.
        description->gameObject()->SendMessage("BreakNow", {}, SendMessageOptions::DontRequireReceiver);
    }
    PlaceButtonsBelowDescription();
    if (buttonInstall) buttonInstall->SetActive(!gameInfo->installLink.empty());
    if (buttonLink) {
        // Copied after the placement above, so the link button gets the moved position and not the
        // old one.
        if (buttonInstall) buttonLink->transform()->SetPosition(buttonInstall->transform()->position());
        buttonLink->SetActive(!gameInfo->openLink.empty() && gameInfo->openLink != "null");
    }
    if (gameInfo->screensFiles.empty()) {
        if (screenshotTex) screenshotTex->SetActive(false);
        if (screenshotFrame) screenshotFrame->SetActive(false);
    }
    if (auto* scroll = GetComponentInChildren<MUI_ClippedScroll>(true)) scroll->ContentsChanged();
}

namespace {

// The drawn height of a button: its click box, else what it draws.
float HalfHeight(GameObject& go) {
    // Extents are half the size of the bounds, which is why the caller doubles the result.
    if (auto* box = go.GetComponent<Collider>()) return box->bounds().extents.y;
    if (auto* r = go.GetComponentInChildren<Renderer>(true)) return r->bounds().extents.y;
    return 0;
}

}  // namespace

void GamePromoScreen::PlaceButtonsBelowDescription() {
    if (!buttonInstall || !description) return;
    Transform* t = buttonInstall->transform();
    const Vector3 before = t->localPosition();
    Vector3 world = t->position();
    // Puts the button's position one full button height under the text: with the text's bottom at
    // -3 and a half height of 0.5, y becomes -4.
    world.y = description->bounds().min().y - 2.0f * HalfHeight(*buttonInstall);
    t->SetPosition(world);
    if (screenshotFrame) {
        Transform* frame = screenshotFrame->transform();
        Vector3 p = frame->localPosition();
        // The frame moves by the same local distance as the button: from -2 to -5 gives -3. Using
        // the difference keeps repeated fills from adding up, since an unmoved button gives 0. It
        // matches on screen only if both parents are scaled alike.
        p.y += t->localPosition().y - before.y;
        frame->SetLocalPosition(p);
    }
}

// Needs a game and an index inside screensFiles; Update, its caller, checks both. It also restarts
// the time of the slide.
void GamePromoScreen::ShowScreenshot(int index) {
    TextureWWWDownloader::DownloadedTexture& shot =
        TextureWWWDownloader::GetTexture(gameInfo->screensFiles[static_cast<std::size_t>(index)]);
    if (screenshotTex) {
        screenshotTex->SetActive(true);
        if (auto* r = screenshotTex->GetComponent<MeshRenderer>())
            if (std::shared_ptr<Material> m = r->material()) m->SetTexture("_MainTex", shot.texture);
    }
    currScreenshotIndex = index;
    lastShowScreenshotTime = Time::time();
}

void GamePromoScreen::Update() {
    if (!gameInfo || gameInfo->screensFiles.empty() || !screenshotTex) return;
    const int count = static_cast<int>(gameInfo->screensFiles.size());
    if (!screenshotTex->activeSelf()) {
        if (!TextureWWWDownloader::GetTexture(gameInfo->screensFiles[0]).done) return;
        ShowScreenshot(0);
        for (const std::string& file : gameInfo->screensFiles) TextureWWWDownloader::GetTexture(file);
        return;
    }
    if (Time::time() - lastShowScreenshotTime <= screenshotSeconds) return;
    // Wraps around: with 3 files, index 2 is followed by (2 + 1) % 3 = 0. If the next file is not
    // done, the current shot stays and the test is repeated on the next Update; no file is
    // skipped.
    const int next = (currScreenshotIndex + 1) % count;
    if (TextureWWWDownloader::GetTexture(gameInfo->screensFiles[static_cast<std::size_t>(next)]).done)
        ShowScreenshot(next);
}

void GamePromoScreen::OnNextScreenshot() {
    // Makes the slide look 4 s older, so Update changes it by its usual path: shown at 10 and
    // pressed at 11, the time becomes 6, and 11 - 6 exceeds 4. The test for > 0 ignores presses
    // before the first shot.
    if (lastShowScreenshotTime > 0) lastShowScreenshotTime -= screenshotSeconds;
}

void GamePromoScreen::OnInstall() {
    if (gameInfo) GamesPromoListScreen::OpenPromotionLink(gameInfo->installLink);
}

void GamePromoScreen::OnLink() {
    if (gameInfo) GamesPromoListScreen::OpenPromotionLink(gameInfo->openLink);
}
