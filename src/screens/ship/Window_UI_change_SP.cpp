/*
 * Draws both rates whenever the window is enabled, then trades one skill point per exchange and
 * rewrites the labels. The two exchanges run alike: refuse without a point, take the point, pay
 * out at the current rate and only then lower that rate, so the labels show what the next exchange
 * will pay.
 */
#include "screens/ship/Window_UI_change_SP.h"

#include <iterator>
#include <string>

#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "state/Player.h"
#include "state/Special.h"

namespace {
// The rates of an opening: kits from the day and the town (the remainder keeps the sign
// of the dividend, so open sea on day 0 gives 3), gold from the hour.
constexpr int rateRKBase = 4, rateRKSpread = 3;
constexpr int rateGoldBase = 900, rateGoldPerHour = 100, rateGoldSpread = 7;
}  // namespace

void Window_UI_change_SP::Describe(TypeBuilder<Window_UI_change_SP>& type) {
    type.Field("text", &Window_UI_change_SP::text)
        .Field("rateRK", &Window_UI_change_SP::rateRK)
        .Field("rateGold", &Window_UI_change_SP::rateGold)
        .Message("ChangeForRK", &Window_UI_change_SP::ChangeForRK)
        .Message("ChangeForGold", &Window_UI_change_SP::ChangeForGold)
        .Message("UpdateTexts", &Window_UI_change_SP::UpdateTexts);
}
REGISTER_COMPONENT(Window_UI_change_SP, Component)

void Window_UI_change_SP::OnEnable() {
    // Day 5 in area 3 gives 8 % 3 + 4 = 6 kits.
    rateRK = (Player::day + Player::area) % rateRKSpread + rateRKBase;
    // Hour 16 gives 2 * 100 + 900 = 1100 gold.
    rateGold = (Player::hour % rateGoldSpread) * rateGoldPerHour + rateGoldBase;
    UpdateTexts();
}

void Window_UI_change_SP::UpdateTexts() {
    const int kits = Player::special ? Player::special->GetRepairKitCount() : 0;
    const int values[] = {Player::GetSkillPoints(), kits, Player::GetGold(), rateRK, rateGold};
    // Labels are matched by position: a shorter list is fine, and entries past the fifth stay
    // untouched.
    for (size_t i = 0; i < text.size() && i < std::size(values); ++i)
        if (text[i]) text[i]->SetText(std::to_string(values[i]));
}

void Window_UI_change_SP::ChangeForRK() {
    if (Player::GetSkillPoints() <= 0) return;
    Player::AddSkillPoints(-1);
    if (Player::special) Player::special->AddRepairKit(rateRK);
    // From 6, successive exchanges pay 6, 5, 4, 3, 2 and then stay at 2.
    if (rateRK > rateRKFloor) rateRK -= rateRKStep;
    UpdateTexts();
}

void Window_UI_change_SP::ChangeForGold() {
    if (Player::GetSkillPoints() <= 0) return;
    Player::AddSkillPoints(-1);
    Player::AddGold(rateGold);
    if (rateGold > rateGoldFloor) rateGold -= rateGoldStep;
    UpdateTexts();
}
