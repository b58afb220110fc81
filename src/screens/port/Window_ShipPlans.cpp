/*
 * Lists the player's ship plans as rows copied from template widgets, and carries out what a row's
 * button asks: build the ship, start a development or report on one. Enabling the window builds
 * the rows and disabling it destroys them. The two development handlers hide the window, open a
 * message box and show the window again from the answer, which rebuilds the list from the player's
 * new state. The offer put to the player waits in the curr... fields until that answer comes.
 * Gold, plans and developments are held by Player, and the window keeps no copy of them.
 */
#include "screens/port/Window_ShipPlans.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "frame/GameConfig.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "screens/Mission_UI.h"
#include "screens/ScreenWidgets.h"
#include "screens/ship/ShipLineList.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/ShipDataElement.h"
#include "ui/MUI_data.h"
#include "world/BData.h"
#include "world/Map.h"
#include "world/eBuilding.h"

namespace {

constexpr int completePercent = 100;
// A plan above this is complete.
constexpr int lastIncompletePercent = 99;
// A float, so that the divisions in OfferDevelopment keep their fraction for CeilToInt to round
// up.
constexpr float fullPercent = 100.0f;
// The build price falls by this many percent a shipyard level, from the whole price at
// level 1. Whole percents, so that the price is exact (1.05 - 0.05 in floats is a hair
// below 1, and a plan of 1000 would cost 999).
constexpr int64_t pricePercentAtLevel0 = 105;
constexpr int64_t pricePercentPerLevel = 5;
// Rows the window shows before its list scrolls.
constexpr int rowsWithoutScroll = 6;

constexpr int shipyard = ToInt(eBuilding::Shipyard);
constexpr int constructionOffice = ToInt(eBuilding::ConstructionOffice);

// Rounds up, so that a started gold piece or day counts whole: 12.6 days become 13.
int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }

// This town's building of that kind when the town is the player's, else none.
std::shared_ptr<Manifest> OwnTownBuilding(int type) {
    if (!Player::IsInPlayerTown()) return nullptr;
    return Player::GetBuildingManifestInBase(type, Player::area);
}

// The type's fixed name when it has one, else its class's name.
std::string ShipName(int id) {
    // The name is cleared first, so that one still empty after the call means the type has no
    // fixed name.
    Manifest probe;
    probe.typeID = id;
    probe.myName.clear();
    Player::InitBoughtShipNameAndColor(probe);
    return probe.myName.empty() ? ShipData::GetTypeName(id) : probe.myName;
}

std::string Percent(int percent) { return std::to_string(percent) + "%"; }

std::string Number(int n) { return std::to_string(n); }

}  // namespace

// The message names are what the buttons call. BuildList sends "AddToConstructionOffice" as a
// string to its start buttons, so renaming it here alone would leave them without a handler.
void Window_ShipPlans::Describe(TypeBuilder<Window_ShipPlans>& type) {
    type.Field("descriptionText", &Window_ShipPlans::descriptionText)
        .Field("sailText", &Window_ShipPlans::sailText)
        .Field("hullText", &Window_ShipPlans::hullText)
        .Field("crewText", &Window_ShipPlans::crewText)
        .Field("cannonText", &Window_ShipPlans::cannonText)
        .Field("cargoText", &Window_ShipPlans::cargoText)
        .Field("nameText", &Window_ShipPlans::nameText)
        .Field("shipsText", &Window_ShipPlans::shipsText)
        .Field("button", &Window_ShipPlans::button)
        .Field("buttonStartConstructionOffice", &Window_ShipPlans::buttonStartConstructionOffice)
        .Field("buttonConstructionOfficeInfo", &Window_ShipPlans::buttonConstructionOfficeInfo)
        .Field("scroller", &Window_ShipPlans::scroller)
        .Field("spaceY", &Window_ShipPlans::spaceY)
        .Message("BuildShip", &Window_ShipPlans::BuildShip)
        .Message("AddToConstructionOffice", &Window_ShipPlans::AddToConstructionOffice)
        .Message("ShowConstructionOfficeInfo", &Window_ShipPlans::ShowConstructionOfficeInfo)
        .Message("OnAddConstructionOfficeInfoResult", &Window_ShipPlans::OnAddConstructionOfficeInfoResult)
        .Message("OnCloseConstructionOfficeInfo", &Window_ShipPlans::OnCloseConstructionOfficeInfo);
}
REGISTER_COMPONENT(Window_ShipPlans, Component)
REGISTER_TEST_RESET(Window_ShipPlans)

void Window_ShipPlans::ResetForTests() {
    // Must repeat the initial values in the header. The factors are static and outlive any window,
    // so a configured value would otherwise carry over into the next test.
    constructionOfficeShipCostMul = 2.0f;
    constructionOfficeDaysMulTier = 7.0f;
}

// ---- The sums ------------------------------------------------------------------------

void Window_ShipPlans::ReadTunables() {
    // A missing key leaves the factor as it is, which may be a value from an earlier read.
    if (GameConfig::HaveConfigValue("ConstructionOfficeShipCostMul"))
        constructionOfficeShipCostMul = GameConfig::GetConfigValueAsFloat("ConstructionOfficeShipCostMul");
    if (GameConfig::HaveConfigValue("ConstructionOfficeDaysMulTier"))
        constructionOfficeDaysMulTier = GameConfig::GetConfigValueAsFloat("ConstructionOfficeDaysMulTier");
}

int Window_ShipPlans::BuildPriceAtShipyard(int buildPrice, int shipyardLevel) {
    // Widened to 64 bits because price times percent passes the int range from about 21 million
    // gold. At level 2 a price of 999 gives 999 * 95 / 100 = 949.
    const int64_t percent = pricePercentAtLevel0 - pricePercentPerLevel * shipyardLevel;
    // Integer division truncates toward zero, as the price's truncation does.
    return static_cast<int>(static_cast<int64_t>(buildPrice) * percent / completePercent);
}

// Scales cost and time to the missing part of the plan, then takes the office's lowering off,
// rounding up at each step. Price 1000, tier 3, 40 percent done and lowering 10, with factors 2
// and 7: 60 percent remain, so the cost is 2000, then 1200, then 1080. The days are 12.6, so 13,
// then 11.7, so 12, which makes 5 percent a day. The order of the roundings is part of the result.
Window_ShipPlans::DevelopmentOffer Window_ShipPlans::OfferDevelopment(int buildPrice, int tier, int percent,
                                                                      int lowering) {
    const int remaining = completePercent - percent;
    const float kept = static_cast<float>(completePercent - lowering);
    const int wholePlan = CeilToInt(constructionOfficeShipCostMul * static_cast<float>(buildPrice));
    const int rest = CeilToInt(static_cast<float>(static_cast<int64_t>(wholePlan) * remaining) / fullPercent);
    DevelopmentOffer offer;
    offer.cost = std::max(1, CeilToInt(kept * static_cast<float>(rest) / fullPercent));
    const int baseDays = CeilToInt(constructionOfficeDaysMulTier * static_cast<float>(tier) *
                                   static_cast<float>(remaining) / fullPercent);
    const int days = std::max(1, CeilToInt(kept * static_cast<float>(baseDays) / fullPercent));
    // The rate is cut to a whole percent, so the days shown are counted again from it and can
    // exceed the days computed above: 100 percent in 21 days gives 4 a day, shown as 25 days. The
    // minimum of 1 also keeps the next division from dividing by zero.
    offer.percentPerDay =
        std::max(1, static_cast<int>(std::trunc(static_cast<float>(remaining) / static_cast<float>(days))));
    offer.shownDays = CeilToInt(static_cast<float>(remaining) / static_cast<float>(offer.percentPerDay));
    return offer;
}

// ---- The list ------------------------------------------------------------------------

void Window_ShipPlans::OnEnable() { BuildList(); }

// Hiding the window for a message box drops the rows too; OnEnable makes them anew.
void Window_ShipPlans::OnDisable() { ShipLineList::DestroyLines(tmpObj); }

void Window_ShipPlans::ShowTemplates(bool on) {
    // The texts are tested here because their game object is asked for; an unset column is passed
    // over.
    for (TextMesh* t : {sailText.get(), hullText.get(), crewText.get(), cannonText.get(), cargoText.get(),
                        nameText.get(), shipsText.get()})
        if (t) ScreenWidgets::Show(t->gameObject(), on);
    for (GameObject* b : {button.get(), buttonStartConstructionOffice.get(), buttonConstructionOfficeInfo.get()})
        ScreenWidgets::Show(b, on);
}

// Keeps the template's own x but takes the height from the build button, so that all columns of a
// row line up whatever height their templates have. With spaceY 0.9 and a scale of 1, row 2 lies
// 1.8 below the button. Returns null for an unset template, which the callers test.
GameObject* Window_ShipPlans::CopyAtRow(GameObject* original, int k) {
    if (!original) return nullptr;
    Transform* t = original->transform();
    Vector3 at = t->position();
    if (button) at.y = button->transform()->position().y;
    at.y -= static_cast<float>(k) * spaceY * MUI_data::scale;
    GameObject* copy = Object::Instantiate(*original, at, t->rotation(), scroller ? scroller->transform() : nullptr);
    // Named by row, so that a script can tap a row's button.
    copy->SetName(original->name() + std::to_string(k));
    copy->transform()->SetLocalScale(t->localScale() * MUI_data::scale);
    // Every copy has to be recorded here, since DestroyLines removes just what this list holds.
    tmpObj.emplace_back(copy);
    return copy;
}

void Window_ShipPlans::PrintAtRow(TextMesh* column, int k, const std::string& s) {
    if (!column) return;
    if (GameObject* copy = CopyAtRow(column->gameObject(), k))
        ScreenWidgets::Print(copy->GetComponent<TextMesh>(), s);
}

void Window_ShipPlans::BuildList() {
    // Clears rows left from an earlier build, so that a repeated call does not double them.
    ShipLineList::DestroyLines(tmpObj);
    ReadTunables();
    ScreenWidgets::Print(descriptionText.get(), Trl::Get("tShipPlansDescription"));
    const std::vector<int32_t>* plans = Player::shipPlans ? &*Player::shipPlans : nullptr;
    // The plans are a flat list of pairs, type id then percent, so fewer than two numbers make no
    // row.
    if (!plans || plans->size() < 2) {
        ShowTemplates(false);
        return;
    }

    const std::shared_ptr<Manifest> yard = OwnTownBuilding(shipyard);
    const bool canBuild = yard != nullptr;
    const bool office = OwnTownBuilding(constructionOffice) != nullptr;
    // A town takes one development at a time, so one running here removes the start button from
    // every row.
    const bool developingHere = Player::HaveShipPlanInDevelopmentInCurrentArea();

    const int rows = static_cast<int>(plans->size() / 2);
    // Scrolls by the rows beyond the sixth: 8 rows give 2 * 0.9 * scale at the default spacing, 6
    // or fewer give 0.
    ShipLineList::SetScroll(scroller.get(),
                            spaceY * MUI_data::scale * static_cast<float>(std::max(0, rows - rowsWithoutScroll)));
    ShowTemplates(true);
    for (int k = 0; k < rows; ++k) {
        const int id = (*plans)[static_cast<size_t>(2 * k)];
        const int percent = (*plans)[static_cast<size_t>(2 * k + 1)];
        const ShipDataElement* type = ShipData::GetOrNull(id);
        // An unknown type is skipped but its row number is used up, which leaves a gap in the
        // list.
        if (!type) continue;
        // Without a shipyard of the player's own here, the full price is shown.
        const int price =
            canBuild ? BuildPriceAtShipyard(type->GetBuildPrice(), yard->b_level) : type->GetBuildPrice();
        const bool developing = Player::HaveShipPlanInDevelopment(id);
        // A row gets one of three forms. A complete plan that can be paid for here gets the build
        // button. One that can be neither built nor started shows its percent as text. An
        // incomplete plan gets the start button when the town's office is free and the plan is not
        // being developed anywhere.
        if (canBuild && Player::GetGold() >= price && percent > lastIncompletePercent) {
            if (GameObject* b = CopyAtRow(button.get(), k))
                b->SendMessage("MUI_SetParam", id, SendMessageOptions::DontRequireReceiver);
        } else if (percent > lastIncompletePercent || !office || developing || developingHere) {
            PrintAtRow(shipsText.get(), k, Percent(percent));
            // Complete plans reach this branch as well, so the percent is tested again to keep the
            // info button to unfinished ones.
            if (percent <= lastIncompletePercent && developing)
                if (GameObject* b = CopyAtRow(buttonConstructionOfficeInfo.get(), k))
                    b->SendMessage("MUI_SetParam", id, SendMessageOptions::DontRequireReceiver);
        } else if (GameObject* b = CopyAtRow(buttonStartConstructionOffice.get(), k)) {
            b->SendMessage("MUI_SetParam", id, SendMessageOptions::DontRequireReceiver);
            b->SendMessage("MUI_SetFunction", std::string("AddToConstructionOffice"),
                           SendMessageOptions::DontRequireReceiver);
            // The percent goes on the button's own label, as this form leaves the shipsText column
            // empty.
            ScreenWidgets::Print(b->GetComponentInChildren<TextMesh>(true), Percent(percent));
        }
        PrintAtRow(nameText.get(), k, ShipName(id));
        // The crewText column carries the build price, not a crew.
        PrintAtRow(crewText.get(), k, Number(price));
        PrintAtRow(hullText.get(), k, Number(type->hull));
        PrintAtRow(cannonText.get(), k, Number(type->GetTotalGunsCount(true, true)));
        PrintAtRow(cargoText.get(), k, Number(type->cargo));
    }
    ShowTemplates(false);
}

// ---- Building a ship -----------------------------------------------------------------

void Window_ShipPlans::BuildShip(int id) {
    Log::Info("Build ship " + std::to_string(id));
    const ShipDataElement* type = ShipData::GetOrNull(id);
    const std::shared_ptr<Manifest> yard = Player::GetBuildingManifestInBase(shipyard, Player::area);
    // All the checks that can refuse come before the payment, so a refused build costs nothing.
    if (!type || !yard) return;
    // Computed anew from the shipyard's present level, by the same sum as the list uses.
    const int price = BuildPriceAtShipyard(type->GetBuildPrice(), yard->b_level);
    // The list is not rebuilt after a build, so its button stays when the purse no longer
    // holds a second price; the purse cannot go below 0, which would make that ship cheap.
    if (Player::GetGold() < price) {
        Log::Warning("Ship plans: " + std::to_string(price) + " gold for a ship of type " + std::to_string(id) +
                     ", the purse holds " + std::to_string(Player::GetGold()));
        return;
    }
    Player::AddGold(-price);
    Player::CreateBoughtShip(id, "", false, false);
    Player::RaiseChangesCounter();
    Log::Info("Ship plans: built a ship of type " + std::to_string(id) + " for " + std::to_string(price));
}

// ---- Developing a plan ---------------------------------------------------------------

void Window_ShipPlans::AddToConstructionOffice(int id) {
    // A negative result means the player does not hold this plan.
    if (Player::SearchShipPlan(id) < 0) return;
    const int percent = Player::GetShipPlansPercent(id);
    // Applies the list's conditions again before anything is changed. A complete plan must not
    // pass, as it has nothing left to price.
    if (percent >= completePercent || Player::HaveShipPlanInDevelopment(id) ||
        Player::HaveShipPlanInDevelopmentInCurrentArea())
        return;
    const std::shared_ptr<Manifest> office = OwnTownBuilding(constructionOffice);
    const ShipDataElement* type = ShipData::GetOrNull(id);
    if (!office || !type) return;

    ReadTunables();
    const DevelopmentOffer offer =
        OfferDevelopment(type->GetBuildPrice(), ShipData::GetTierByID(id), percent, BData::Production(*office));
    // Kept in fields because the answer arrives later and brings just a yes or no.
    currConstructionOfficeId = id;
    currConstructionOfficeCost = offer.cost;
    currConstructionOfficePercentPerDay = offer.percentPerDay;
    Log::Info("Ship plans: developing " + std::to_string(id) + " costs " + std::to_string(offer.cost) + ", " +
              std::to_string(offer.percentPerDay) + "% a day");
    gameObject()->SetActive(false);
    const std::string cost = Number(offer.cost), days = Number(offer.shownDays);
    // The box can outlive the window, so the callbacks hold a Ref and test it before the call.
    Ref<Window_ShipPlans> self(this);
    // With too little gold the box merely reports cost and days, and its answer leads to showing
    // the window without a payment.
    if (Player::GetGold() < offer.cost) {
        Mission_UI::MessageBoxNoTranslate(Trl::GetFormat("tShipPlansStartConstructionNoMoney", cost, days), false,
                                          [self](bool ret) {
                                              if (self) self->OnCloseConstructionOfficeInfo(ret);
                                          });
        return;
    }
    Mission_UI::MessageBoxNoTranslate(Trl::GetFormat("tShipPlansStartConstructionQuestion", cost, days), true,
                                      [self](bool ret) {
                                          if (self) self->OnAddConstructionOfficeInfoResult(ret);
                                      });
}

void Window_ShipPlans::OnAddConstructionOfficeInfoResult(bool ret) {
    // Takes the cost and rate the box quoted, not a new sum. A no changes nothing.
    if (ret) {
        Player::AddGold(-currConstructionOfficeCost);
        Player::AddShipPlanDevelopment(currConstructionOfficeId, currConstructionOfficePercentPerDay);
        Log::Info("Ship plans: " + std::to_string(currConstructionOfficeId) + " in development, " +
                  std::to_string(currConstructionOfficePercentPerDay) + "% a day");
    }
    ShowAgain();
}

// The answer is ignored, since these boxes have nothing to decide.
void Window_ShipPlans::OnCloseConstructionOfficeInfo(bool) { ShowAgain(); }

void Window_ShipPlans::ShowConstructionOfficeInfo(int id) {
    if (!Player::HaveShipPlanInDevelopment(id)) return;
    // A damaged record's rate of 0 would never finish: counted as 1 a day.
    const int perDay = std::max(1, Player::GetShipPlanInDevelopmentPercentPerDay(id));
    // Divided as floats and rounded up, so a shorter last day counts: at 40 percent and 7 a day,
    // 60 / 7 gives 9 days.
    const int daysLeft =
        CeilToInt(static_cast<float>(completePercent - Player::GetShipPlansPercent(id)) / static_cast<float>(perDay));
    const std::string place = Map::GetLocationName(Player::GetShipPlanInDevelopmentArea(id));
    gameObject()->SetActive(false);
    Ref<Window_ShipPlans> self(this);
    Mission_UI::MessageBoxNoTranslate(Trl::GetFormat("tShipPlansInDevelopmentFormat", place, Number(daysLeft)), false,
                                      [self](bool ret) {
                                          if (self) self->OnCloseConstructionOfficeInfo(ret);
                                      });
}

// Activating runs OnEnable, so the list is rebuilt with the gold and developments as they now
// stand.
void Window_ShipPlans::ShowAgain() { gameObject()->SetActive(true); }
