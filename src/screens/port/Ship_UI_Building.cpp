/*
 * Shows one building kind of the current town and carries out building, upgrading and demolishing
 * it. InitInt stores the kind, the town's record and the price, and the button handlers work from
 * these three, so it has to run before them. A null record means the kind is not built, which
 * turns the main button from upgrade into build. Changes go to Player and BData; Close then sends
 * UpdateButtons up the hierarchy so that the screen around the window redraws.
 */
#include "screens/port/Ship_UI_Building.h"

#include <string>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/ToInt.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "screens/ScreenWidgets.h"
#include "screens/port/Ship_UI_Shop.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "ui/GameConditionResult.h"
#include "ui/MUI_setup_LineBreak.h"
#include "ui/game/IngameUI.h"
#include "world/BData.h"
#include "world/eBuilding.h"

namespace {

constexpr auto& Print = ScreenWidgets::Print;
constexpr auto& Show = ScreenWidgets::Show;

std::string N(int v) { return std::to_string(v); }

// The state goes out as a message, so a button object without a receiver for it is simply left
// alone.
void EnableButton(GameObject* b, bool on) {
    if (b) b->SendMessage("SetEnabled", on, SendMessageOptions::DontRequireReceiver);
}

// Authored texts wrap at full stops only: every other line break (trailing spaces and
// carriage returns before it not counted) becomes a space.
std::string JoinLinesWithinSentences(const std::string& text) {
    std::string out = text;
    // Characters are replaced one for one, so the length and the index stay valid.
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] != '\n') continue;
        size_t j = i;
        while (j > 0 && (out[j - 1] == ' ' || out[j - 1] == '\r')) --j;
        // "Big. \nRed\nhouse" becomes "Big. \nRed house". Of two breaks after a full stop only the
        // first stays, because the second has a line break before it and not the stop. A break at
        // the very start becomes a space.
        if (j == 0 || out[j - 1] != '.') out[i] = ' ';
    }
    return out;
}

// The goods a producing kind makes and the resource it uses, as the description names them.
struct ProductionKeys {
    eBuilding kind;
    const char* product;
    const char* resource;
};
// Kinds listed here get a product line and a resource line, both per day; BuildingDescription
// sends the others through its switch. A new producing kind needs a row here.
constexpr ProductionKeys productionKeys[] = {
    {eBuilding::Lumbermill, "tProductionPlanks", "tResourceUsageWood"},
    {eBuilding::Sailmaker, "tProductionSailcloth", "tResourceUsageCotton"},
    {eBuilding::Rummaker, "tProductionRum", "tResourceUsageSugar"},
    {eBuilding::Forge, "tProductionCannonballs", "tResourceUsageIron"},
};

}  // namespace

void Ship_UI_Building::Describe(TypeBuilder<Ship_UI_Building>& type) {
    type.Field("bName", &Ship_UI_Building::bName)
        .Field("bDescr", &Ship_UI_Building::bDescr)
        .Field("bPrice", &Ship_UI_Building::bPrice)
        .Field("bLevel", &Ship_UI_Building::bLevel)
        .Field("bHP", &Ship_UI_Building::bHP)
        .Field("buttonText", &Ship_UI_Building::buttonText)
        .Field("button", &Ship_UI_Building::button)
        .Field("hideWindow", &Ship_UI_Building::hideWindow)
        .Field("hideWindow2", &Ship_UI_Building::hideWindow2)
        .Field("buttonOpenShop", &Ship_UI_Building::buttonOpenShop)
        .Field("windowShopCargo", &Ship_UI_Building::windowShopCargo)
        .Field("buttonDemolish", &Ship_UI_Building::buttonDemolish)
        .Field("goldValue", &Ship_UI_Building::goldValue)
        .Field("rubyValue", &Ship_UI_Building::rubyValue)
        .Field("townResourcesGroup", &Ship_UI_Building::townResourcesGroup)
        .Field("townResourcesValues", &Ship_UI_Building::townResourcesValues)
        .Field("buttonRepair", &Ship_UI_Building::buttonRepair)
        .Field("buttonCargo", &Ship_UI_Building::buttonCargo)
        .Message("OnBuild", &Ship_UI_Building::OnBuild)
        .Message("OnDemolish", &Ship_UI_Building::OnDemolish)
        .Message("OnSwitchToConfigAutoMerchant", &Ship_UI_Building::OnSwitchToConfigAutoMerchant)
        .Message("GameCondition_CanShowSwitchToConfigAutoMerchant",
                 &Ship_UI_Building::GameCondition_CanShowSwitchToConfigAutoMerchant);
}
REGISTER_COMPONENT(Ship_UI_Building, Component)
REGISTER_TEST_RESET(Ship_UI_Building)

void Ship_UI_Building::Awake() { instance = this; }

void Ship_UI_Building::OnDestroy() {
    // Clears the shared reference only if it still points here, so destroying an old window does
    // not drop a newer one that has registered since.
    if (instance.get() == this) instance = nullptr;
}

void Ship_UI_Building::OnEnable() {
    // The window waits hidden until a building is chosen; while it shows, the buttons
    // and title of the screen under it are hidden.
    if (!shownOnce) {
        shownOnce = true;
        gameObject()->SetActive(false);
        return;
    }
    Show(hideWindow.get(), false);
    Show(hideWindow2.get(), false);
}

void Ship_UI_Building::Init(int btype, std::shared_ptr<Manifest> bm) {
    // The instance is set in Awake, so a call before that is logged and dropped.
    if (!instance) {
        Log::Warning("Ship_UI_Building.Init: no building window");
        return;
    }
    instance->InitInt(btype, std::move(bm));
}

void Ship_UI_Building::InitInt(int btype, std::shared_ptr<Manifest> bm) {
    // Set before activation, because OnEnable would otherwise take this for the first showing and
    // hide the window again at once.
    shownOnce = true;
    gameObject()->SetActive(true);
    type = btype;
    m = std::move(bm);
    Print(bDescr.get(), BuildingDescription(type, m.get()));
    // The cargo button belongs to the warehouse and is hidden for other kinds.
    Show(buttonCargo.get(), type == ToInt(eBuilding::Warehouse));

    // With a record the window offers repair, upgrade and demolition; without one it offers only
    // building and blanks the level and hit points left from the building shown before.
    if (m) {
        Print(bName.get(), m->myName);
        Print(bLevel.get(), Trl::Get("tLevel") + " " + N(m->b_level));
        const int maxHP = BData::GetMaxHP(*m);
        Print(bHP.get(), Trl::Get("tBuildingHP") + " " + N(m->b_HP) + "/" + N(maxHP));
        // Repair is offered only while hit points are missing.
        Show(buttonRepair.get(), m->b_HP < maxHP);
        EnableButton(buttonRepair.get(), m->b_HP < maxHP);
        const bool canUpgrade = BData::CanUpgrade(type, m->b_level);
        Show(button.get(), canUpgrade);
        if (canUpgrade) Print(buttonText.get(), Trl::Get("tUpgrade"));
        // At the top level the price is 0, which also blanks the price text below, and the upgrade
        // button stays hidden.
        price = canUpgrade ? BData::UCost(type, m->b_level) : 0;
        Show(buttonDemolish.get(), true);
    } else {
        price = BData::BCost(type);
        Print(bName.get(), BData::GetName(type));
        Show(button.get(), true);
        Print(buttonText.get(), Trl::Get("tBuild"));
        Print(bLevel.get(), "");
        Print(bHP.get(), "");
        Show(buttonRepair.get(), false);
        Show(buttonDemolish.get(), false);
    }

    // The kind decides the purse. Price, affordability and the visible balance follow the same
    // choice here as in Pay, so the two must stay in step.
    if (BData::IsRubinPrice(type)) {
        Print(bPrice.get(), price == 0 ? "" : Trl::GetFormat("tPriceRuby", N(price)));
        // Having exactly the price is enough, as in Pay.
        EnableButton(button.get(), Player::GetRubyCount() >= price);
        Show(goldValue ? goldValue->gameObject() : nullptr, false);
        Show(rubyValue ? rubyValue->gameObject() : nullptr, true);
        Print(rubyValue.get(), N(Player::GetRubyCount()));
    } else {
        Print(bPrice.get(), price == 0 ? "" : Trl::Get("tPrice") + " " + N(price));
        EnableButton(button.get(), Player::GetGold() >= price);
        Show(goldValue ? goldValue->gameObject() : nullptr, true);
        Print(goldValue.get(), N(Player::GetGold()));
        Print(rubyValue.get(), "");
        Show(rubyValue ? rubyValue->gameObject() : nullptr, false);
    }
    Show(townResourcesGroup.get(), false);
}

std::string Ship_UI_Building::BuildingDescription(int type, const Manifest* m) {
    const auto kind = static_cast<eBuilding>(type);
    std::string s = Trl::Get(std::string("t") + eBuildingName(kind) + "_Description");
    if (!MUI_setup_LineBreak::dontRemoveLineBreaks) s = JoinLinesWithinSentences(s);
    // Without a record the figures are those of level 1, so the player sees what a new building
    // would yield.
    const int level = m ? m->b_level : 1;
    const int p = BData::Production(type, level);
    const std::string perDay = Trl::Get("tPerDay");
    const std::string perWeek = Trl::Get("tPerWeek");

    // Stays null for kinds outside the table, which selects the switch below.
    const ProductionKeys* producing = nullptr;
    for (const ProductionKeys& k : productionKeys)
        if (k.kind == kind) producing = &k;

    if (producing) {
        s += "\n" + Trl::Get(producing->product) + " " + N(p) + perDay;
        s += "\n" + Trl::Get(producing->resource) + " " + N(BData::ResourceUsage(type, level)) + perDay;
    } else {
        switch (kind) {
            // The warehouse's load follows the description on the same line, as in " 120/500" for
            // weight over size; without a hold it is " 0".
            case eBuilding::Warehouse:
                if (m && m->hold) s += " " + N(m->hold->GetTotalWeight()) + "/" + N(m->hold->GetSize());
                else s += " 0";
                break;
            case eBuilding::Shipyard: break;
            case eBuilding::Tavern:
            case eBuilding::Shop:
            case eBuilding::Church:
            case eBuilding::Brothel:
            case eBuilding::Casino:
            // These kinds earn gold, given per week, unlike the goods above, which are per day.
            case eBuilding::Lighthouse: s += "\n" + Trl::Get("tGold") + ": " + N(p) + perWeek; break;
            case eBuilding::Fort:
                // Three cannons per level on top of 8: level 1 gives 11, the same as the figure
                // shown before the fort is built, and level 4 gives 20.
                s += "\n" + Trl::Get("tFortCannons") + " " + N(m ? m->b_level * 3 + 8 : 11);
                break;
            case eBuilding::MerchantGuild:
                s += "\n" + Trl::GetFormat("tMerchantGuildExtraCashPercentFormat", N(p));
                break;
            case eBuilding::ConstructionOffice:
                s += "\n" + Trl::GetFormat("tConstructionOfficeLowerPercentFormat", N(p));
                break;
            // Kinds without a case of their own get a general production line per week.
            default: s += "\n" + Trl::Get("tProduction") + " " + N(p) + perWeek; break;
        }
    }

    const eBuilding prev = BData::PrevRequired(type);
    // The hint appears only for a kind that is not built yet, has a required predecessor (num
    // stands for none) and lacks that predecessor in this town.
    if (!m && prev != eBuilding::num && !Player::GetBuildingManifestInThisBase(ToInt(prev)))
        s += "\n\n" + Trl::GetFormat("tBuildPrevBuildingRequired", BData::GetName(ToInt(prev)));
    return s;
}

// Tests the balance before taking anything, so false means the purse is unchanged. It charges the
// price stored by InitInt and does not work it out again.
bool Ship_UI_Building::Pay() {
    if (BData::IsRubinPrice(type)) {
        if (Player::GetRubyCount() < price) return false;
        Player::UseRuby(price);
        Print(rubyValue.get(), N(Player::GetRubyCount()));
        return true;
    }
    if (Player::GetGold() < price) return false;
    // Gold has no separate spending call here; a negative amount is added.
    Player::AddGold(-price);
    return true;
}

void Ship_UI_Building::OnBuild() {
    // Payment comes first, so nothing is built or upgraded when it fails.
    if (!Pay()) return;
    if (m) {
        BData::Upgrade(*m);
        // Read after Upgrade, so the log shows the level reached together with the price paid for
        // it.
        Log::Info("Buildings: " + std::string(eBuildingName(static_cast<eBuilding>(type))) + " upgraded to level " +
                  N(m->b_level) + " in area " + N(m->area) + " for " + N(price));
    } else {
        auto built = BData::Construct(type, false);
        // Construct returns the new record, and adding it to Player makes it one of the player's.
        // The window's own m stays null, as the window closes next.
        Player::AddManifest(built);
        Log::Info("Buildings: " + std::string(eBuildingName(static_cast<eBuilding>(type))) + " built in area " +
                  N(built->area) + " for " + N(price));
    }
    Close();
    Player::RaiseChangesCounter();
}

void Ship_UI_Building::OnDemolish() {
    if (!m) return;
    std::string text = Trl::GetFormat("tDemolishConfirmMsg", m->myName);
    // Kinds paid in rubies get an extra line warning that the rubies do not come back.
    if (BData::IsRubinPrice(type)) text += "\n" + Trl::Get("tDemolishRubinsNotReturnedWarning");
    // The answer arrives later, when the window may be gone, so the callback holds a Ref and tests
    // it before use.
    Mission_UI::MessageBoxNoTranslate(text, true, [self = Ref<Ship_UI_Building>(this)](bool yes) {
        if (self) self->OnDemolishConfirmMsg(yes);
    });
}

void Ship_UI_Building::OnDemolishConfirmMsg(bool result) {
    // The record is tested again because the window's state can change between question and
    // answer.
    if (!result || !m) return;
    // A local owner keeps the record alive after Player has let go of it, since Demolish still
    // needs it.
    const std::shared_ptr<Manifest> record = m;
    Player::RemoveManifest(record);
    BData::Demolish(*record);
    Player::OnDemolishedBuilding(type);
    Log::Info("Buildings: " + std::string(eBuildingName(static_cast<eBuilding>(type))) + " demolished");
    // Without a record a repeated yes does nothing.
    m = nullptr;
    Player::RaiseChangesCounter();
    Close();
}

void Ship_UI_Building::Close() {
    Show(hideWindow.get(), true);
    Show(hideWindow2.get(), true);
    // The buildings screen under the window shows the new levels.
    gameObject()->SendMessageUpwards("UpdateButtons", {}, SendMessageOptions::DontRequireReceiver);
    // Hiding leaves the kind and the record in place; the next InitInt replaces them.
    gameObject()->SetActive(false);
}

bool Ship_UI_Building::CanShowSwitchToConfigAutoMerchant() const {
    // The type test ties the answer to the building now shown, and the two record tests require
    // both the guild and the shop in this town.
    return Player::IsInPlayerTown() && type == ToInt(eBuilding::MerchantGuild) &&
           Player::GetMerchantGuildManifestInThisBase() && Player::GetShopManifestInThisBase();
}

void Ship_UI_Building::GameCondition_CanShowSwitchToConfigAutoMerchant(GameConditionResult& result) {
    // Only raises the result; a no leaves the value as it came in.
    if (CanShowSwitchToConfigAutoMerchant()) result.result = true;
}

void Ship_UI_Building::OnSwitchToConfigAutoMerchant() {
    // Tested again here, because the message can be sent whatever the button's visibility says.
    if (!CanShowSwitchToConfigAutoMerchant()) return;
    Close();
    IngameUI::Show();
    if (buttonOpenShop) buttonOpenShop->SendMessage("Click", {}, SendMessageOptions::DontRequireReceiver);
    // The settings open only if the click has left the trade window active; otherwise the player
    // simply stays in the HUD.
    if (windowShopCargo && windowShopCargo->activeInHierarchy())
        if (auto* shop = windowShopCargo->GetComponent<Ship_UI_Shop>()) shop->OpenWarehouseConfigAutoMerchantAfterShow();
}
