/*
 * Pages through the ship catalogue by group, shows the values of one ship at a time and sells
 * those the shop offers. SetShipsType lists a group and picks its entry, StepShip moves within it,
 * and both hand over to the UpdateShipInfo routine, which fades, calls ShowShip and settles the
 * buy button. currShip is the shared state: it is empty for a group without ships, and paging and
 * buying then do nothing. Update finishes what other methods only request: showing the button once
 * the shop is ready, closing after a purchase and running the close countdown.
 */
#include "screens/port/Window_ShipBook.h"

#include <algorithm>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"
#include "screens/ship/Ship_Info.h"
#include "shop/GameIAPShop.h"
#include "shop/GameIAPShop_Callbacks.h"
#include "shop/IAPItemDescription.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "state/eShipPurpose.h"
#include "ui/MUI_Scroll.h"
#include "ui/MUI_data.h"
#include "ui/MUI_Fade.h"

using ScreenWidgets::Print;
using ScreenWidgets::Show;

namespace {
constexpr int premiumGroup = ToInt(eShipPurpose::premium);
constexpr int specialGroup = ToInt(eShipPurpose::special);
constexpr int plansGroup = ToInt(eShipPurpose::plans);
// The fade's waits end this much before the fade itself.
constexpr float fadeWaitShortening = 0.05f;
// Added to the name's full width, so the plate reaches a little past the text.
constexpr float nameBkgMargin = 0.5f;

// The group titles by purpose number (0, cargo, has none).
constexpr const char* groupTitles[Window_ShipBook::purposeCount] = {
    "", "tShipBookCivil", "tShipBookMilitary", "tShipBookPremium", "tShipBookSpecial", "tShipBookSmuggler",
    "tShipBookPlans"};

// Classes that stand before the first entry of another class rather than at their
// catalogue position: a xebec before the first snow, a flute before the first galleon.
struct Placement {
    eShipType type, before;
};
constexpr Placement placements[] = {{eShipType::xebec, eShipType::snow}, {eShipType::flute, eShipType::galeon}};

// Entries arrive in catalogue order. A xebec added to a list of A, snow, B gives A, xebec, snow,
// B; a second xebec lands behind the first. If no snow is listed yet the search returns the end,
// and a later snow is appended after the xebec, so the order holds either way.
void Place(std::vector<ShipBookItem>& list, ShipBookItem item) {
    for (const Placement& p : placements) {
        if (item.type != p.type) continue;
        auto at = std::find_if(list.begin(), list.end(), [&](const ShipBookItem& e) { return e.type == p.before; });
        list.insert(at, std::move(item));
        return;
    }
    list.push_back(std::move(item));
}

std::string Sku(int id) { return GameIAPShop_Callbacks::prefix_ship + std::to_string(id); }

// The fixed name of a type (its bought ships' name), empty when it has none.
std::string FixedName(int id) {
    // The naming routine works on a throwaway manifest, so no real ship is renamed; an unchanged
    // name means that the type has no fixed one.
    Manifest scratch;
    scratch.typeID = id;
    const std::string before = scratch.myName;
    Player::InitBoughtShipNameAndColor(scratch);
    return scratch.myName == before ? std::string() : scratch.myName;
}

// Group 0 passes as well, although its title is empty. The bound also guards the indexing of
// groupTitles and currIndex.
bool ValidGroup(int type) { return type >= 0 && type < Window_ShipBook::purposeCount; }

float HalfHeight(const TextMesh* text) { return text ? text->bounds().extents.y : 0; }
}  // namespace

void Window_ShipBook::Describe(TypeBuilder<Window_ShipBook>& type) {
    type.Field("fadeTime", &Window_ShipBook::fadeTime)
        .Field("textName", &Window_ShipBook::textName)
        .Field("sails", &Window_ShipBook::sails)
        .Field("hull", &Window_ShipBook::hull)
        .Field("cargo", &Window_ShipBook::cargo)
        .Field("crew", &Window_ShipBook::crew)
        .Field("cannons", &Window_ShipBook::cannons)
        .Field("speed", &Window_ShipBook::speed)
        .Field("sideSpeed", &Window_ShipBook::sideSpeed)
        .Field("deadAngle", &Window_ShipBook::deadAngle)
        .Field("tier", &Window_ShipBook::tier)
        .Field("currentTypeText", &Window_ShipBook::currentTypeText)
        .Field("itemInfoText", &Window_ShipBook::itemInfoText)
        .Field("nameBkg", &Window_ShipBook::nameBkg)
        .Field("itemInfoBkg", &Window_ShipBook::itemInfoBkg)
        .Field("buyPremiumButton", &Window_ShipBook::buyPremiumButton)
        .Field("hiddenFadeCloseButton", &Window_ShipBook::hiddenFadeCloseButton)
        .Field("anchorLower", &Window_ShipBook::anchorLower)
        .Field("gameIAPShop", &Window_ShipBook::gameIAPShop)
        .Field("buyDescription", &Window_ShipBook::buyDescription)
        .Message("OnPrevShip", &Window_ShipBook::OnPrevShip)
        .Message("OnNextShip", &Window_ShipBook::OnNextShip)
        .Message("OnPrevType", &Window_ShipBook::OnPrevType)
        .Message("OnNextType", &Window_ShipBook::OnNextType)
        .Message("OnShowBuyDescription", &Window_ShipBook::OnShowBuyDescription)
        .Message("OnHideBuyDescription", &Window_ShipBook::OnHideBuyDescription)
        .Message("OnConfirmBuy", &Window_ShipBook::OnConfirmBuy)
        .Message("OnClose", &Window_ShipBook::OnClose)
        .Message("OnApplicationQuit", &Window_ShipBook::OnApplicationQuit);
}
REGISTER_COMPONENT(Window_ShipBook, Component)

// ---- The entries of a group ------------------------------------------------------------

std::vector<ShipBookItem> Window_ShipBook::ListGroup(int type) {
    // The shop's ship ids decide which entries are marked as purchasable, whatever group they are
    // in.
    std::vector<int> sold;
    GameIAPShop_Callbacks::FillShipsIAPsIDs(sold);
    std::vector<ShipBookItem> list;
    // Starts at 1, so the catalogue's entry 0 is never listed.
    for (int index = 1; index < ShipData::GetShipsCount(); ++index) {
        const int id = ShipData::GetIDByIndex(index);
        const ShipDataElement* e = ShipData::GetOrNull(id);
        if (!e) continue;
        // Only the premium group drops products the shop hides.
        if (type == premiumGroup && GameIAPShop_Callbacks::IsHiddenIAP(Sku(id))) continue;
        if (ToInt(e->purpose) != type) continue;
        ShipBookItem item{id, e->type, std::find(sold.begin(), sold.end(), id) != sold.end(), {}};
        if (type == premiumGroup) {
            const std::string key = "tName_" + Sku(id);
            // A premium ship without a name text is left out rather than shown with a bare key.
            if (!Trl::Has(key)) continue;
            item.name = Trl::Get(key);
        } else {
            // The class name is the default; special ships and plans replace it with the type's
            // fixed name where there is one.
            item.name = ShipData::GetClassName(e->type);
            if (type == specialGroup || type == plansGroup)
                if (std::string fixed = FixedName(id); !fixed.empty()) item.name = fixed;
        }
        Place(list, std::move(item));
    }
    return list;
}

void Window_ShipBook::FillShipsList() { ships = ListGroup(currShipsType); }

void Window_ShipBook::SetShipsType(int type, bool first) {
    // A wrong number leaves the current group and entry as they were.
    if (!ValidGroup(type)) {
        Log::Error("ShipBook: no group " + std::to_string(type));
        return;
    }
    currShipsType = type;
    FillShipsList();
    Print(currentTypeText.get(), Trl::Get(groupTitles[type]));
    Log::Info("ShipBook: group " + std::to_string(type) + " with " + std::to_string(ships.size()) + " ships");
    // The catalogue and the shop's products are outside data: a group may come out empty.
    if (ships.empty()) {
        ShowEmptyGroup();
        return;
    }
    const int index = currIndex[static_cast<size_t>(type)];
    // Each group remembers its own position. The list may have become shorter since, so a saved
    // index of 5 in a list of 4 falls back to the first entry.
    currShip = ships[index >= 0 && static_cast<size_t>(index) < ships.size() ? static_cast<size_t>(index) : 0];
    // A hidden window only records the choice; OnEnable shows it later. Unlike StepShip, this does
    // not wait for a running change, which is why UpdateShipInfo looks at currShip again after
    // fading out.
    if (gameObject()->activeInHierarchy()) StartCoroutine(UpdateShipInfo(first));
}

void Window_ShipBook::ShowEmptyGroup() {
    Log::Warning("ShipBook: group " + std::to_string(currShipsType) + " has no ships");
    // With no current entry StepShip and the buying methods return early, and a routine still in
    // its fade draws nothing.
    currShip.reset();
    for (TextMesh* t : {textName.get(), sails.get(), hull.get(), cargo.get(), crew.get(), cannons.get(), speed.get(),
                        sideSpeed.get(), deadAngle.get(), tier.get()})
        Print(t, "");
    // The plate has to shrink to the emptied name as well.
    updateNameBkg = true;
    Show(buyPremiumButton.get(), false);
    Player::RemoveShipBookShip();
}

// ---- Showing an entry ------------------------------------------------------------------

Routine Window_ShipBook::UpdateShipInfo(bool first) {
    if (!currShip) co_return;
    const ShipDataElement* type = ShipData::GetOrNull(currShip->id);
    // Tested before busy is set, so that an unknown ship does not lock the paging.
    if (!type || type->id != currShip->id) {
        Log::Error("ShipBook: Not found ship " + std::to_string(currShip->id));
        co_return;
    }
    // Holds off StepShip until the routine ends. If hiding the window stops the routine halfway,
    // OnDisable and OnEnable clear the flag.
    busy = true;
    // The first showing has no earlier entry to fade from, so it appears at once.
    const bool fade = !first && fadeTime > 0;
    if (fade) {
        MUI_Fade::SetText("");
        MUI_Fade::Out(fadeTime);
        // With a fade of 0.5 seconds the wait is 0.45, so the content changes just before the fade
        // ends.
        co_await WaitForSeconds{fadeTime - fadeWaitShortening};
    }
    // A change of group during the fade may have chosen another entry, or an empty group:
    // the screen shows what is current now.
    if (currShip && (type = ShipData::GetOrNull(currShip->id)) != nullptr) ShowShip(*currShip, *type);
    if (fade) {
        MUI_Fade::SetText("");
        MUI_Fade::In(fadeTime);
        co_await WaitForSeconds{fadeTime - fadeWaitShortening};
    }
    // Asks for currShip again, since it may have been emptied during either wait.
    Show(buyPremiumButton.get(), currShip && currShip->premium && ShopReady());
    busy = false;
}

void Window_ShipBook::ShowShip(const ShipBookItem& item, const ShipDataElement& type) {
    // The values are worked out from a temporary ship of this type under the player's party; none
    // of the player's own ships is involved.
    Manifest m;
    m.Init(eManifest::ship, item.id, Player::party);
    const Ship_Info::TypeValues v = Ship_Info::TypeValuesOf(m, type, false);
    Print(sails.get(), v.sails);
    Print(hull.get(), v.hull);
    Print(cargo.get(), v.cargo);
    Print(crew.get(), v.crew);
    Print(cannons.get(), v.cannons);
    Print(speed.get(), v.speed);
    Print(sideSpeed.get(), v.sideSpeed);
    Print(deadAngle.get(), v.deadAngle);
    Print(tier.get(), Trl::GetFormat("tNetTierInfoFormat", std::to_string(ShipData::GetTierByID(item.id))));
    Print(textName.get(), item.name);
    // The plate is not resized here but in LateUpdate, from the bounds of the new name.
    updateNameBkg = true;
    Log::Info("ShipBook: showing " + std::to_string(item.id) + " " + item.name);
    Player::CreateShipBookShip(item.id);
}

void Window_ShipBook::UpdateNameBkg() {
    if (!nameBkg || !textName) return;
    // A scale of 0 would divide by zero below, so it counts as 1.
    const float uiScale = MUI_data::scale != 0 ? MUI_data::scale : 1;
    Vector3 s = nameBkg->transform()->localScale();
    // Extents are half the width: with extents of 4 and a UI scale of 2 the plate becomes 2 * 4 /
    // 2 + 0.5 = 4.5 wide.
    s.x = 2 * textName->bounds().extents.x / uiScale + nameBkgMargin;
    nameBkg->transform()->SetLocalScale(s);
    nameBkg->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
}

// ---- Paging ----------------------------------------------------------------------------

void Window_ShipBook::StepShip(int by) {
    if (busy || !currShip || ships.empty()) return;
    const int n = static_cast<int>(ships.size());
    // Stays 0 if the current ship is not in the list, so the step then starts from the first
    // entry.
    int at = 0;
    for (int i = 0; i < n; ++i)
        if (ships[static_cast<size_t>(i)].id == currShip->id) at = i;
    // The remainder of a negative number is negative in C++, hence the second one: stepping back
    // from 0 among 5 ships gives -1, then 4, the last.
    const int next = ((at + by) % n + n) % n;
    // Stored per group, so that coming back to this group finds the same ship.
    currIndex[static_cast<size_t>(currShipsType)] = next;
    currShip = ships[static_cast<size_t>(next)];
    StartCoroutine(UpdateShipInfo(false));
}

void Window_ShipBook::StepType(int by) {
    const int n = static_cast<int>(shipTypesOrder.size());
    // Paging follows the order of this list, not the group numbers; a group missing from it counts
    // as the first.
    const auto it = std::find(shipTypesOrder.begin(), shipTypesOrder.end(), currShipsType);
    const int at = it == shipTypesOrder.end() ? 0 : static_cast<int>(it - shipTypesOrder.begin());
    SetShipsType(shipTypesOrder[static_cast<size_t>(((at + by) % n + n) % n)], false);
}

// ---- Lifecycle -------------------------------------------------------------------------

void Window_ShipBook::OnEnable() {
    // Runs before the box can be opened from here, so the sizes are taken before any stretching.
    MeasureBuyDescription();
    OnHideBuyDescription();
    Show(itemInfoText ? itemInfoText->gameObject() : nullptr, false);
    Show(itemInfoBkg.get(), false);
    // A change that was running when the window was hidden stopped with it; a purchase
    // finished while it was hidden closes nothing.
    busy = false;
    closeAfterPurchase = false;
    closeTimeout = 0;
    Player::OnSetShipBookMode(true);
    // Only the first opening lists the group. Later ones keep the list and the entry and show them
    // again without a fade.
    if (!shown) {
        shown = true;
        SetShipsType(currShipsType, true);
    } else if (currShip) {
        StartCoroutine(UpdateShipInfo(true));
    } else {
        ShowEmptyGroup();
    }
}

void Window_ShipBook::OnDisable() {
    OnHideBuyDescription();
    busy = false;
    // On shutdown the ship book mode is left as it is; either sign of quitting is enough.
    if (!applicationIsQuiting && !Engine::Get().quitRequested()) Player::OnSetShipBookMode(false);
}

void Window_ShipBook::LateUpdate() {
    if (!updateNameBkg) return;
    // Cleared first, so several changes within a frame cost one resize.
    updateNameBkg = false;
    UpdateNameBkg();
}

void Window_ShipBook::Update() {
    // The shop may become ready while an entry is already on screen. This also brings the button
    // back after the description is closed, since OnHideBuyDescription does not do so itself.
    if (currShip && currShip->premium && ShopReady() && !IsBuyDescriptionShown() && buyPremiumButton &&
        !buyPremiumButton->activeSelf())
        Show(buyPremiumButton.get(), true);
    GameIAPShop* shop = Shop();
    if (closeAfterPurchase) {
        // After a purchase the book stays open until the shop's own information window has gone;
        // no shop or no such window counts as gone.
        GameObject* info = shop ? shop->purchasingInfoWindow.get() : nullptr;
        if (!info || !info->activeInHierarchy()) {
            // Cleared before the click, so that it is sent only once.
            closeAfterPurchase = false;
            if (hiddenFadeCloseButton) hiddenFadeCloseButton->SendMessage("Click");
        }
    }
    if (closeTimeout > 0) {
        // The wait ends early as soon as the shop is no longer busy with a purchase.
        if (!shop || !shop->IsRequestingPurchase()) {
            CloseWindow(true);
            return;
        }
        closeTimeout -= Time::deltaTime();
        if (closeTimeout <= 0) CloseWindow(true);
    }
}

// ---- Closing ---------------------------------------------------------------------------

void Window_ShipBook::OnClose() {
    // The first close only puts the description away; the next one closes the book.
    if (IsBuyDescriptionShown()) {
        OnHideBuyDescription();
        return;
    }
    CloseWindow(false);
}

void Window_ShipBook::CloseWindow(bool fromTimeout) {
    GameIAPShop* shop = Shop();
    // A close by the player is put off only while a purchase is running and the shop sets a
    // waiting time.
    if (!fromTimeout && shop && shop->IsRequestingPurchase() && shop->closePurchasingTimeout > 0) {
        // The first attempt starts the countdown in Update and shows the notice instead of
        // closing.
        if (closeTimeout <= 0) {
            closeTimeout = shop->closePurchasingTimeout;
            closeTimeoutStart = Time::time();
            Print(itemInfoText.get(), Trl::Get("tIAPInfoCloseWhenPurchaseNotFinished"));
            Show(itemInfoText ? itemInfoText->gameObject() : nullptr, true);
            Show(itemInfoBkg.get(), true);
            return;
        }
        // A second attempt too soon after the first is ignored, a later one closes at once. If the
        // limit were 3 seconds, a press after 1 second would do nothing and one after 4 would
        // close.
        if (Time::time() - closeTimeoutStart < repeatedCloseSeconds) return;
    }
    // Ends the countdown, otherwise Update would go on and close a second time.
    closeTimeout = 0;
    if (hiddenFadeCloseButton) hiddenFadeCloseButton->SendMessage("Click");
}

// ---- Buying ----------------------------------------------------------------------------

GameIAPShop* Window_ShipBook::Shop() {
    // Looked up on first use and kept; the search is repeated while none is found or after the
    // kept one is gone.
    if (!gameIAPShop) gameIAPShop = GameObject::FindObjectOfType<GameIAPShop>(true);
    return gameIAPShop.get();
}

bool Window_ShipBook::ShopReady() const {
    // A const method cannot store what it finds, so it searches each time until Shop() has filled
    // the reference.
    const GameIAPShop* shop = gameIAPShop ? gameIAPShop.get() : GameObject::FindObjectOfType<GameIAPShop>(true);
    return shop && shop->IsInitializationFinishedValid();
}

std::string Window_ShipBook::CurrentSku() const { return currShip ? Sku(currShip->id) : std::string(); }

bool Window_ShipBook::IsBuyDescriptionShown() const { return buyDescription && buyDescription->gameObject()->activeSelf(); }

void Window_ShipBook::MeasureBuyDescription() {
    IAPItemDescription* box = buyDescription.get();
    // Measured only once: a later measurement would take a stretched background for the original.
    // Without a box the attempt is repeated at the next opening.
    if (measured || !box) return;
    measured = true;
    box->initLineSize = 2 * HalfHeight(box->descr.get());
    if (box->bkg) {
        box->initBkgScale = box->bkg->transform()->localScale().y;
        box->initBkgPos = box->bkg->transform()->localPosition().y;
    }
}

void Window_ShipBook::StretchBuyDescription() {
    IAPItemDescription* box = buyDescription.get();
    // A negative scale means that the background was never measured.
    if (!box || !box->bkg || box->initBkgScale < 0) return;
    // Growth is what the text needs beyond its first height: 1 at first and 4 now gives 3, so a
    // background of 5 becomes 8 and its centre moves down by 1.5. A shorter text gives 0.
    const float growth = std::max(2 * HalfHeight(box->descr.get()) - std::max(box->initLineSize, 0.0f), 0.0f);
    Transform* bkg = box->bkg->transform();
    Vector3 s = bkg->localScale();
    // Based on the measured size, not the current one, so repeated openings do not add up.
    s.y = box->initBkgScale + growth;
    bkg->SetLocalScale(s);
    // Grown downwards: the top edge stays.
    Vector3 p = bkg->localPosition();
    p.y = box->initBkgPos - growth / 2;
    bkg->SetLocalPosition(p);
    box->bkg->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
    if (auto* scroll = box->GetComponent<MUI_Scroll>(); scroll && anchorLower) {
        // World position and world scale, to match the anchor's world position.
        const float lowerEdge = bkg->position().y - bkg->lossyScale().y / 2;
        // The box scrolls by as much as it hangs below the anchor: an anchor at -4 and an edge at
        // -6 give 2, an edge above the anchor gives 0.
        scroll->SetSizeMinY(std::max(anchorLower->position().y - lowerEdge, 0.0f));
        scroll->ResetScroll();
    }
}

void Window_ShipBook::OnShowBuyDescription() {
    GameIAPShop* shop = Shop();
    IAPItemDescription* box = buyDescription.get();
    if (!shop || !box || !currShip) return;
    const std::string sku = CurrentSku();
    const std::optional<IAPShopItem> item = shop->FindItemForSale(sku);
    // A ship that is not for sale opens no description.
    if (!item) return;
    std::string price = shop->GetRealPriceInfo(item->sku);
    // The shop's real price comes first; the item's own price text stands in while there is none.
    if (price.empty()) price = Trl::Get(item->price);
    Print(box->name.get(), currShip->name);
    Print(box->price.get(), Trl::Get("tIAPPrice") + " " + price);
    Print(box->descr.get(), Trl::Get("tDescription_" + sku));
    Show(box->gameObject(), true);
    // Has to follow the printing, because the stretch measures the description as drawn.
    StretchBuyDescription();
    // Stays hidden while the description is open, as Update checks for that before showing it
    // again.
    Show(buyPremiumButton.get(), false);
}

void Window_ShipBook::OnHideBuyDescription() {
    if (buyDescription) Show(buyDescription->gameObject(), false);
}

void Window_ShipBook::OnConfirmBuy() {
    GameIAPShop* shop = Shop();
    if (!shop || !currShip) return;
    const std::string sku = CurrentSku();
    // Checked again, since the offer may have changed after the description was opened.
    if (!shop->FindItemForSale(sku)) return;
    // Set before the purchase starts. The callback holds a Ref and tests it, because the window
    // may be gone when the purchase ends.
    shop->SetPurchaseCallback([self = Ref<Window_ShipBook>(this)](const std::string& bought) {
        if (self) self->PurchaseCallback(bought);
    });
    Log::Info("ShipBook: buying " + sku);
    // Runs on the shop, so hiding this window does not stop the purchase.
    shop->StartCoroutine(shop->OnClickBuyYield(sku));
}

void Window_ShipBook::PurchaseCallback(const std::string& sku) {
    Log::Info("ShipBook: bought " + sku);
    OnHideBuyDescription();
    // Only a request: Update closes the book once the shop's information window is gone, and
    // OnEnable drops the request if the book was hidden meanwhile.
    closeAfterPurchase = true;
}
