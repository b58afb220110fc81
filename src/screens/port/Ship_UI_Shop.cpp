#include "screens/ScreenWidgets.h"
#include "platform/core/ToInt.h"
#include "screens/port/Ship_UI_Shop.h"

#include <algorithm>
#include <string>

#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "multiplayer/MultiplayerSession.h"
#include "online/ChallangeOfTheDay.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "quests/Tutorial.h"
#include "screens/ScreenWidgets.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Cargo.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "world/eBuilding.h"
#include "ui/GameConditionResult.h"
#include "ui/MUI_Slider.h"
#include "ui/MUI_data.h"
#include "ui/Window_HelperNumpad.h"
#include "quests/SideQuestsManager.h"

namespace {
constexpr size_t sellConfirm = 0, buyConfirm = 1, goodIcon = 2;
constexpr int warehouseKind = ToInt(eBuilding::Warehouse);

constexpr auto& Write = ScreenWidgets::Print;
using ScreenWidgets::Show;

void ShowAll(const std::vector<Ref<GameObject>>& list, bool shown) {
    for (const Ref<GameObject>& go : list) Show(go.get(), shown);
}

GameObject* At(const std::vector<Ref<GameObject>>& list, size_t i) { return i < list.size() ? list[i].get() : nullptr; }

void ShowHold(Manifest& m, Transform* anchor, GameObject* target, const char* function, bool config) {
    if (!m.hold || !anchor) return;
    const Vector3 p = anchor->position();
    m.hold->Show(p.x, p.y, p.z, target, function, true, config, anchor->gameObject());
}
}  // namespace

void Ship_UI_Shop::Describe(TypeBuilder<Ship_UI_Shop>& type) {
    type.Field("noSpaceWondow", &Ship_UI_Shop::noSpaceWondow)
        .Field("noShopText", &Ship_UI_Shop::noShopText)
        .Field("nextButton", &Ship_UI_Shop::nextButton)
        .Field("shipName", &Ship_UI_Shop::shipName)
        .Field("cargo1", &Ship_UI_Shop::cargo1)
        .Field("cargo2", &Ship_UI_Shop::cargo2)
        .Field("helper", &Ship_UI_Shop::helper)
        .Field("helperNumPad", &Ship_UI_Shop::helperNumPad)
        .Field("sliderText", &Ship_UI_Shop::sliderText)
        .Field("sliderWeightText", &Ship_UI_Shop::sliderWeightText)
        .Field("goldText", &Ship_UI_Shop::goldText)
        .Field("weightText", &Ship_UI_Shop::weightText)
        .Field("description", &Ship_UI_Shop::description)
        .Field("button", &Ship_UI_Shop::button)
        .Field("cargoButton", &Ship_UI_Shop::cargoButton)
        .Message("BuyCargo", &Ship_UI_Shop::BuyCargo)
        .Message("SellCargo", &Ship_UI_Shop::SellCargo)
        .Message("ProceedBuy", &Ship_UI_Shop::ProceedBuy)
        .Message("ProceedSell", &Ship_UI_Shop::ProceedSell)
        .Message("ShowHelperNumpad", &Ship_UI_Shop::ShowHelperNumpad)
        .Message("NextManifest", &Ship_UI_Shop::NextManifest)
        .Message("PrevManifest", &Ship_UI_Shop::PrevManifest)
        .Message("OnSwitchToConfigAutoMerchant", &Ship_UI_Shop::OnSwitchToConfigAutoMerchant)
        .Message("OnSwitchBackFromConfigAutoMerchant", &Ship_UI_Shop::OnSwitchBackFromConfigAutoMerchant)
        .Message("OnCloseInMultiplayer", &Ship_UI_Shop::OnCloseInMultiplayer)
        .Message("GameCondition_CanShowSwitchToConfigAutoMerchant",
                 &Ship_UI_Shop::GameCondition_CanShowSwitchToConfigAutoMerchant)
        .Message("GameCondition_CanShowSwitchBackFromConfigAutoMerchant",
                 &Ship_UI_Shop::GameCondition_CanShowSwitchBackFromConfigAutoMerchant)
        .Message("GameCondition_CanShowSwitchToCargoExchange", &Ship_UI_Shop::GameCondition_CanShowSwitchToCargoExchange);
}
REGISTER_COMPONENT(Ship_UI_Shop, Component)

bool Ship_UI_Shop::InMatchOrLobby() {
    return static_cast<bool>(MultiplayerGame::instance) || static_cast<bool>(MultiplayerSession::instance);
}

int Ship_UI_Shop::BuyableAmount(int room, int gold, int unitPrice, int stock) {
    const int affordable = unitPrice > 0 ? gold / unitPrice : 0;
    return std::min({room, affordable, stock});
}

// ---- Opening and closing ----

void Ship_UI_Shop::OnEnable() {
    configAutoMerchant = false;
    ShowAll(nextButton, !InMatchOrLobby() && Player::GetNumberOfManifestsForShop() > 1);
    Show(helper.get(), false);
    ScreenWidgets::HideAnchorLooks({cargo1.get(), cargo2.get()});
    ScreenWidgets::BindPickerSlider(helper.get(), helperSlider, this);
    madeTransaction = false;
    StartCoroutine(ShopStart());
}

void Ship_UI_Shop::OnDisable() {
    if (madeTransaction && InMatchOrLobby()) Player::AfterTransationInMultiplayerShop();
    CameraMovement::moveEnabled = true;
    if (m1 && m1->hold) m1->hold->Hide();
    if (m2 && m2->hold) m2->hold->Hide();
}

Routine Ship_UI_Shop::ShopStart() {
    co_await NextFrame{};
    ShowAll(cargoButton, !InMatchOrLobby() && Player::GetNumberOfManifestsInThisArea() > 1);
    m1 = nullptr;
    m2 = nullptr;
    bool startConfig = false;
    if (openWarehouseConfigAutoMerchant) {
        openWarehouseConfigAutoMerchant = false;
        m1 = Player::GetWarehouseManifestInThisBase();
        startConfig = m1 != nullptr;
    }
    // In the lobby the shop trades with the chosen match ship: the match's, else the lobby's.
    if (!m1 && MultiplayerSession::instance)
        m1 = MultiplayerGame::instance ? MultiplayerGame::instance->GetSelectedShipManifestForShop()
                                       : MultiplayerSession::instance->GetSelectedShipManifestForShop();
    if (!m1 && !InMatchOrLobby()) {
        Ship* active = ShipControl::GetShip();
        m1 = active ? active->manifest : Player::GetNextManifestInThisBase(nullptr, nullptr);
    }
    if (!m1) {
        Write(shipName.get(), "");
        co_return;
    }
    WriteNames();
    if (Player::anchored && Player::IsShopInThisBase()) {
        if (noShopText) noShopText->gameObject()->SetActive(false);
        m2 = Player::GetShopManifestInThisBase();
        m2->hold->StartShop();
        ShowHold(*m2, cargo2.get(), gameObject(), "BuyCargo", false);
        m2->hold->ResetShopButtons();
        ShowLeft();
        PrintSlider();
    } else if (noShopText) {
        noShopText->gameObject()->SetActive(true);
        Write(noShopText.get(), Trl::Get(Player::IsInPlayerTown() ? "tNoShopBuildShop" : "tNoShopBuildShopOtherTown"));
    }
    if (startConfig) OnSwitchToConfigAutoMerchant();
}

void Ship_UI_Shop::ShowLeft() {
    if (m1) ShowHold(*m1, cargo1.get(), gameObject(), "SellCargo", configAutoMerchant);
}

void Ship_UI_Shop::WriteNames() {
    if (!m1) return;
    Write(shipName.get(), m1->myName);
    if (m1->hold)
        Write(weightText.get(), std::to_string(m1->hold->GetTotalWeight()) + "/" + std::to_string(m1->hold->GetSize()));
}

// ---- The picker ----

void Ship_UI_Shop::BuyCargo(int type) {
    if (!m1 || !m2 || configAutoMerchant) return;
    OpenPicker(type, false);
}

void Ship_UI_Shop::SellCargo(int type) {
    if (!m1 || !m2) return;
    if (configAutoMerchant) {
        m1->hold->SetMerchantAuto(type, !m1->hold->GetMerchantAuto(type));
        Player::RaiseChangesCounter();
        m1->hold->Hide();
        ShowLeft();
        return;
    }
    OpenPicker(type, true);
}

void Ship_UI_Shop::OpenPicker(int type, bool selling) {
    if (configAutoMerchant || !m2 || !Cargo::IsGood(type)) return;
    const CargoHold& receiving = selling ? *m2->hold : *m1->hold;
    if (receiving.GetFreeSpaceFor(type) <= 0) {
        Show(noSpaceWondow.get(), true);
        return;
    }
    int available;
    if (selling) {
        available = m1->hold->GetCount(type);
    } else {
        if (type == ToInt(eCargo::ball)) Tutorial::Solve(eTutorialStep::clickCannonballs);
        if (type == ToInt(eCargo::explball)) Tutorial::Solve(eTutorialStep::clickBombs);
        available = BuyableAmount(m1->hold->GetFreeSpaceFor(type), Player::GetGold(), Cargo::BuyPrice(type),
                                  m2->hold->GetCount(type));
    }
    if (available <= 0) return;
    cargoType = type;
    moveDown = selling;
    maxCargoAmount = available - 1;
    Show(At(button, sellConfirm), selling);
    Show(At(button, buyConfirm), !selling);
    if (GameObject* icon = At(button, goodIcon))
        if (auto* r = icon->GetComponent<Renderer>()) r->SetSharedMaterial(Cargo::GetIcon(type));
    Show(helper.get(), true);
    CameraMovement::moveEnabled = false;
    Write(description.get(), Cargo::GetDescription(type));
    PrintSlider();
}

void Ship_UI_Shop::OnSliderChangedCallback(MUI_Slider*, float, float) { PrintSlider(); }

void Ship_UI_Shop::ShowHelperNumpad() {
    if (Window_HelperNumpad* pad = helperNumPad.get()) pad->Show(helperSlider.get(), maxCargoAmount + 1);
}

void Ship_UI_Shop::PrintSlider() {
    Window_HelperNumpad* pad = helperNumPad.get();
    const bool padOpen = pad && pad->gameObject()->activeInHierarchy();
    moveAmount = Window_HelperNumpad::AmountFor(MUI_data::GetFloat(eSlider::tmp), maxCargoAmount + 1);
    if (padOpen && pad->IsEmpty()) {
        Write(sliderText.get(), Cargo::GetName(cargoType) + "    ");
        Write(goldText.get(), "");
        Write(sliderWeightText.get(), "");
        return;
    }
    if (padOpen) moveAmount = std::min(pad->currVal, maxCargoAmount + 1);
    Write(sliderText.get(), Cargo::GetName(cargoType) + "    " + std::to_string(moveAmount) + "x");
    const int unit = moveDown ? Cargo::SellPrice(cargoType) : Cargo::BuyPrice(cargoType);
    Write(goldText.get(), std::to_string(static_cast<long long>(unit) * moveAmount));
    Write(sliderWeightText.get(), std::to_string(static_cast<long long>(Cargo::GetWeight(cargoType, moveAmount))));
}

void Ship_UI_Shop::ClosePicker() {
    Show(helper.get(), false);
    CameraMovement::moveEnabled = true;
}

void Ship_UI_Shop::ProceedBuy() {
    ClosePicker();
    if (!m1 || !m2) return;
    const int amount = std::min(moveAmount, m2->hold->GetCount(cargoType));
    const long long cost = static_cast<long long>(Cargo::BuyPrice(cargoType)) * amount;
    if (amount <= 0 || Player::GetGold() < cost) return;
    Player::AddGold(-static_cast<int>(cost));
    Player::RaiseChangesCounter();
    m1->hold->Add(cargoType, amount);
    m1->hold->ResetButtons(true);
    SideQuestsManager::OnBoughtCargo(cargoType, amount);
    m2->hold->Add(cargoType, -amount);
    m2->hold->ResetShopButtons();
    WriteNames();
    madeTransaction = true;
}

void Ship_UI_Shop::ProceedSell() {
    ClosePicker();
    if (!m1 || !m2) return;
    const int amount = std::min(moveAmount, m1->hold->GetCount(cargoType));
    if (amount <= 0) return;
    m1->hold->Add(cargoType, -amount);
    Player::AddGold(Cargo::SellPrice(cargoType) * amount);
    m1->hold->ResetButtons(true);
    m2->hold->Add(cargoType, amount, true);
    m2->hold->ResetShopButtons();
    WriteNames();
    Player::RaiseChangesCounter();
    madeTransaction = true;
    // The challenge of the day counts the sale from the hold as it was at spawning; goods
    // bought here and sold again never count.
    if (ChallangeOfTheDay* challenge = ChallangeOfTheDay::Instance())
        challenge->OnSellCargoInShop(m1.get(), static_cast<eCargo>(cargoType), amount);
    if (m1->holdCopyAtStart)
        m1->holdCopyAtStart->Add(cargoType, -std::min(amount, m1->holdCopyAtStart->GetCount(cargoType)));
}

// ---- Stepping and the merchant guild ----

void Ship_UI_Shop::NextManifest() { Step(true); }
void Ship_UI_Shop::PrevManifest() { Step(false); }

void Ship_UI_Shop::Step(bool next) {
    if (InMatchOrLobby()) return;
    OnSwitchBackFromConfigAutoMerchant();
    if (m1 && m1->hold) m1->hold->Hide();
    m1 = next ? Player::GetNextManifestInThisBase(m1.get(), nullptr) : Player::GetPrevManifestInThisBase(m1.get(), nullptr);
    if (!m1) return;
    ShowLeft();
    if (m1->ship) ShipControl::SelectShip(m1->ship);
    WriteNames();
}

bool Ship_UI_Shop::CanShowSwitchToConfigAutoMerchant() const {
    return Player::IsInPlayerTown() && Player::GetMerchantGuildManifestInThisBase() && m1 && !m1->IsShip() &&
           m1->typeID == warehouseKind && m2 && m2 == Player::GetShopManifestInThisBase() && !configAutoMerchant;
}

void Ship_UI_Shop::OnSwitchToConfigAutoMerchant() {
    if (!CanShowSwitchToConfigAutoMerchant()) return;
    configAutoMerchant = true;
    m1->hold->Hide();
    ShowLeft();
}

void Ship_UI_Shop::OnSwitchBackFromConfigAutoMerchant() {
    if (!configAutoMerchant) return;
    configAutoMerchant = false;
    if (m1 && m1->hold) m1->hold->Hide();
    ShowLeft();
}

void Ship_UI_Shop::OnCloseInMultiplayer() {
    gameObject()->SetActive(false);
    if (MultiplayerSession* lobby = MultiplayerSession::instance.get()) lobby->OnBackFromCargoShop();
}

void Ship_UI_Shop::GameCondition_CanShowSwitchToConfigAutoMerchant(GameConditionResult& r) {
    if (CanShowSwitchToConfigAutoMerchant()) r.result = true;
}
void Ship_UI_Shop::GameCondition_CanShowSwitchBackFromConfigAutoMerchant(GameConditionResult& r) {
    if (configAutoMerchant) r.result = true;
}
void Ship_UI_Shop::GameCondition_CanShowSwitchToCargoExchange(GameConditionResult& r) {
    if (Player::GetNumberOfManifestsInThisBaseForCargoExchange() > 1) r.result = true;
}
