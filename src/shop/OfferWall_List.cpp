/*
 * Builds the rows of the offer wall and answers their buttons. FillItems is the centre: it
 * discards the old rows, copies the template for offers not yet rewarded, fills in texts and icon,
 * then fits the scroll. A row shares its OfferWallItem with the wall, so an icon that arrives
 * later shows up there and Update puts it on the row. Clicks carry an index into itemsObjects,
 * which holds good until the next refill. After a claim or a finished install check, RefreshItems
 * rebuilds the list.
 */
#include "shop/OfferWall_List.h"

#include <algorithm>
#include <string>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture2D.h"
#include "screens/ScreenWidgets.h"
#include "shop/GameAnalytics.h"
#include "shop/OfferWall.h"
#include "shop/OfferWallItemObject.h"
#include "ui/MUI_Scroll.h"

namespace {
constexpr float zeroAnchor = 1e-10f;
constexpr float stepsAboveRows = 3;

using ScreenWidgets::Print;
using ScreenWidgets::Show;

// What a row's texts say: claim the reward, open the web link, or install.
struct RowTexts {
    const char* info;
    const char* button;
};
// The installed flag is tested first because a web link that was opened counts as installed: with
// both flags set, the row must offer the claim, not the link again.
RowTexts TextsFor(const OfferWallItem& offer) {
    if (offer.installed) return {"tOfferWallInfoGetReward", "tOfferWallButtonGetReward"};
    if (offer.wwwClick) return {"tOfferWallInfoOpenWWW", "tOfferWallButtonOpenWWW"};
    return {"tOfferWallInfoInstall", "tOfferWallButtonInstall"};
}
}  // namespace

void OfferWall_List::Describe(TypeBuilder<OfferWall_List>& type) {
    type.Field("itemTemplate", &OfferWall_List::itemTemplate)
        .Field("descriptionGroup", &OfferWall_List::descriptionGroup)
        .Field("descriptionText", &OfferWall_List::descriptionText)
        .Field("anchorItems", &OfferWall_List::anchorItems)
        .Field("anchorCenter", &OfferWall_List::anchorCenter)
        .Field("buttonBack", &OfferWall_List::buttonBack)
        .Message("OnClickShowDescription", &OfferWall_List::OnClickShowDescription)
        .Message("OnClickCloseDescription", &OfferWall_List::OnClickCloseDescription)
        .Message("OnClickInstall", &OfferWall_List::OnClickInstall)
        .Message("RefreshItems", &OfferWall_List::RefreshItems);
}
REGISTER_COMPONENT(OfferWall_List, Component)

void OfferWall_List::Start() {
    GameAnalytics::LogAnalyticsEvent("OfferWall", "Show", "Show", 1);
    if (itemTemplate) {
        Show(itemTemplate->gameObject(), false);
        if (itemTemplate->nextPos) Show(itemTemplate->nextPos->gameObject(), false);
    }
    Show(descriptionGroup.get(), false);
}

void OfferWall_List::OnEnable() {
    Show(anchorItems.get(), true);
    Show(descriptionGroup.get(), false);
    resetScrollPos = true;
    FillItems();
}

void OfferWall_List::OnDisable() { DestroyAllItems(); }

void OfferWall_List::DestroyAllItems() {
    for (const Ref<OfferWallItemObject>& row : itemsObjects)
        if (row) Object::Destroy(row->gameObject());
    itemsObjects.clear();
}

// World-space distance from one row to the next, taken from the template and its marker. Depth is
// dropped so that rows stay in the template's plane. Without a marker the step is zero and the
// rows lie on top of each other.
Vector3 OfferWall_List::RowStep() const {
    if (!itemTemplate || !itemTemplate->nextPos) return {0, 0, 0};
    const Vector3 d = itemTemplate->nextPos->position() - itemTemplate->transform()->position();
    return {d.x, d.y, 0};
}

// A non-zero posAnchorStart marks the measurement as done, so later fills don't shift the anchor
// again. The anchor moves back by half a row: with a step of -2 in y, an anchor at 5 goes to 6.
// posAnchorStart keeps the 5, while the local start is read after the move.
void OfferWall_List::MeasureAnchorStart() {
    if (!anchorItems || posAnchorStart.sqrMagnitude() >= zeroAnchor) return;
    Transform* a = anchorItems->transform();
    posAnchorStart = a->position();
    a->SetPosition(a->position() - RowStep() * 0.5f);
    posAnchorLocalStart = a->localPosition();
}

void OfferWall_List::FillItems() {
    MeasureAnchorStart();
    DestroyAllItems();
    if (!anchorItems || !itemTemplate) return;
    // The scale goes back to 1 before rows are placed. UpdateScale is sent once they exist, and
    // FitScroll must come after it because it divides by the resulting scale.
    anchorItems->transform()->SetLocalScale({1, 1, 1});
    OfferWall* wall = OfferWall::instance.get();
    if (!wall) {
        Log::Error("no OfferWall.instance");
        return;
    }
    const Vector3 step = RowStep();
    Vector3 at = itemTemplate->transform()->position();
    const std::vector<OfferWall::Offer>& offers = wall->GetOfferItems();
    for (const OfferWall::Offer& offer : offers) {
        if (offer->rewarded) continue;
        // Rows are numbered by their place in itemsObjects, not in the offer list: if the second
        // of three offers is rewarded, the third becomes row 1. MakeRow appends the row, hence the
        // size minus one below.
        OfferWallItemObject* row = MakeRow(static_cast<int>(itemsObjects.size()), at);
        if (!row) continue;
        row->offer = offer;
        FillRow(*row, static_cast<int>(itemsObjects.size()) - 1);
        at = at + step;
    }
    anchorItems->SendMessage("UpdateScale", {}, SendMessageOptions::DontRequireReceiver);
    FitScroll();
    Log::Info("OfferWall: " + std::to_string(itemsObjects.size()) + " rows shown");
}

OfferWallItemObject* OfferWall_List::MakeRow(int index, const Vector3& at) {
    GameObject* copy = Object::Instantiate(*itemTemplate->gameObject(), at, itemTemplate->transform()->rotation(),
                                           anchorItems->transform());
    copy->transform()->SetLocalScale(itemTemplate->transform()->localScale());
    copy->transform()->SetPosition(at);
    // Named by its place, so that a script can press its buttons.
    copy->SetName("Row" + std::to_string(index));
    copy->SetActive(true);
    auto* row = copy->GetComponent<OfferWallItemObject>();
    if (!row) {
        Object::Destroy(copy);
        return nullptr;
    }
    if (row->nextPos) Object::Destroy(row->nextPos->gameObject());
    itemsObjects.push_back(row);
    return row;
}

void OfferWall_List::FillRow(OfferWallItemObject& row, int index) {
    const OfferWallItem& offer = *row.offer;
    const RowTexts texts = TextsFor(offer);
    const std::string gold = std::to_string(offer.goldReward);
    Print(row.name.get(), offer.name);
    Print(row.installInfo.get(), Trl::GetFormat(texts.info, gold));
    if (GameObject* button = row.button.get()) {
        if (auto* label = button->GetComponentInChildren<TextMesh>(true))
            Print(label, Trl::GetFormat(texts.button, gold));
        button->SendMessage("MUI_SetParam", index, SendMessageOptions::DontRequireReceiver);
    }
    if (GameObject* more = row.descriptionButton.get())
        more->SendMessage("MUI_SetParam", index, SendMessageOptions::DontRequireReceiver);
    Renderer* icon = row.icon.get();
    if (!icon) return;
    if (offer.iconTexture) {
        icon->material()->SetMainTexture(offer.iconTexture);
        Show(icon->gameObject(), true);
        return;
    }
    Show(icon->gameObject(), false);
    // The routine runs on this screen. A failed download is remembered in the offer, so refills
    // don't request it again.
    if (OfferWall::instance && !offer.iconTextureDownloadFailed) StartCoroutine(OfferWall::DownloadIconTexture(row.offer));
}

void OfferWall_List::FitScroll() {
    auto* scroll = anchorItems->GetComponent<MUI_Scroll>();
    if (!scroll) return;
    scroll->ResetOrgPos(posAnchorLocalStart);
    if (itemsObjects.size() > 1) {
        const float step = std::abs(RowStep().y);
        const float span = itemsObjects.front()->transform()->position().y - itemsObjects.back()->transform()->position().y;
        const float center = anchorCenter ? anchorCenter->position().y : posAnchorStart.y;
        const float k = anchorItems->transform()->localScale().y;
        // Height in the anchor's own scale, never below zero. With a step of 2, five rows (span
        // 8), the anchor at 5, the centre at 0 and a scale of 0.5, it is (6 + 8 - 10) / 0.5 = 8.
        // Without anchorCenter the last term vanishes.
        const float height = std::max(0.0f, stepsAboveRows * step + span - 2 * (posAnchorStart.y - center)) / (k != 0 ? k : 1);
        scroll->SetSize({scroll->size.x, height});
    }
    scroll->SetSizeMinY(0);
    // OnEnable sets the flag, so showing the screen starts from the reset position, while a refill
    // on an open screen goes through Clamp instead.
    if (resetScrollPos) {
        resetScrollPos = false;
        scroll->ResetScroll();
    } else {
        scroll->Clamp();
    }
}

void OfferWall_List::Update() {
    for (const Ref<OfferWallItemObject>& row : itemsObjects) {
        if (!row || !row->icon || !row->offer || !row->offer->iconTexture) continue;
        Renderer* icon = row->icon.get();
        // A hidden icon means its texture has not been applied yet; once shown, the row is skipped
        // here.
        if (icon->gameObject()->activeSelf()) continue;
        icon->material()->SetMainTexture(row->offer->iconTexture);
        Show(icon->gameObject(), true);
    }
}

// Null for an index out of range, a destroyed row or a row without an offer, so the click handlers
// need just one test.
OfferWallItemObject* OfferWall_List::RowAt(int idx) const {
    if (idx < 0 || idx >= static_cast<int>(itemsObjects.size())) return nullptr;
    OfferWallItemObject* row = itemsObjects[idx].get();
    return row && row->offer ? row : nullptr;
}

void OfferWall_List::OnClickShowDescription(int idx) {
    OfferWallItemObject* row = RowAt(idx);
    if (!row || !descriptionGroup) return;
    Print(descriptionText.get(), row->offer->description);
    Show(descriptionGroup.get(), true);
    Transform* box = descriptionGroup->transform();
    Vector3 p = box->position();
    p.y = row->transform()->position().y;
    box->SetPosition(p);
}

void OfferWall_List::OnClickCloseDescription() {
    if (descriptionGroup && descriptionGroup->activeSelf()) Show(descriptionGroup.get(), false);
}

void OfferWall_List::OnClickInstall(int idx) {
    OfferWallItemObject* row = RowAt(idx);
    OfferWall* wall = OfferWall::instance.get();
    if (!row || !wall || row->offer->rewarded) return;
    if (row->offer->installed) {
        wall->GiveAppReward(*row->offer, true);
        // The refill destroys the clicked row, so row must not be used after this call.
        RefreshItems();
        return;
    }
    // The install check can finish after this screen is gone, so the callback holds a Ref and
    // tests it instead of capturing a bare this.
    StartCoroutine(OfferWall::InstallApp(row->offer, [self = Ref<OfferWall_List>(this)] {
        if (self) self->RefreshItems();
    }));
}

void OfferWall_List::RefreshItems() {
    FillItems();
    // OnEnable calls FillItems directly, so an empty list presses the back button on a refresh but
    // not while the screen is opening.
    if (itemsObjects.empty() && buttonBack) buttonBack->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
}
