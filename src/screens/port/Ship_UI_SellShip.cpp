#include "screens/ScreenWidgets.h"
#include "screens/port/Ship_UI_SellShip.h"

#include <string>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"

namespace {
constexpr auto& Write = ScreenWidgets::Print;
}  // namespace

void Ship_UI_SellShip::Describe(TypeBuilder<Ship_UI_SellShip>& type) {
    type.Field("textName", &Ship_UI_SellShip::textName)
        .Field("textPrice", &Ship_UI_SellShip::textPrice)
        .Field("textInfo", &Ship_UI_SellShip::textInfo)
        .Field("buttonClose", &Ship_UI_SellShip::buttonClose)
        .Message("OnSellShip", &Ship_UI_SellShip::OnSellShip)
        .Message("OnMakeSellShip", &Ship_UI_SellShip::OnMakeSellShip)
        .Message("ConfirmSellCallback", &Ship_UI_SellShip::ConfirmSellCallback);
}
REGISTER_COMPONENT(Ship_UI_SellShip, Component)

void Ship_UI_SellShip::OnEnable() {
    Ship* s = ShipControl::GetShip();
    SetManifest(s ? s->manifest : nullptr);
}

void Ship_UI_SellShip::SetManifest(std::shared_ptr<Manifest> mi) {
    m = std::move(mi);
    if (!m) {
        Write(textName.get(), "");
        Write(textPrice.get(), "");
        return;
    }
    if (m->ship) ShipControl::SelectShip(m->ship);
    Write(textName.get(), ShipData::GetTypeName(m->typeID) + "  " + m->myName);
    Write(textPrice.get(), Trl::Get("tPrice") + ": " + std::to_string(m->GetSellPrice()));
    Write(textInfo.get(), Trl::Get("tSellShipInfo") + "\n" + Trl::Get("tSellShipInfo2"));
}

void Ship_UI_SellShip::OnMakeSellShip(bool confirm) {
    if (!m) return;
    if (!confirm) {
        std::string warning;
        if (ShipData::IsPremium(*m, true)) warning = "tDestroyPremiumShipWarning";
        else if (ShipData::IsSpecial(*m)) warning = "tDestroySpecialShipWarning";
        if (!warning.empty()) {
            Mission_UI::MessageBoxNoTranslate(
                Trl::Get(warning), true,
                [self = Ref<Ship_UI_SellShip>(this)](bool yes) {
                    if (self) self->ConfirmSellCallback(yes);
                },
                false, false);
            return;
        }
    }
    const std::shared_ptr<Manifest> sold = m;
    Log::Info("Shipyard: sold a ship of type " + std::to_string(sold->typeID) + " for " +
              std::to_string(sold->GetSellPrice()));
    Player::AddGold(sold->GetSellPrice());
    Player::RemoveShip(sold);
    Player::RaiseChangesCounter();
    if (buttonClose) buttonClose->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
}

void Ship_UI_SellShip::ConfirmSellCallback(bool ret) {
    if (ret) OnMakeSellShip(true);
}
