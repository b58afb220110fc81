/*
 * Keeps the town price events in a fixed set of slots: draws new ones, answers which good is dear
 * or cheap in an area, ends old ones and converts them to and from save text. Lookups walk the
 * slots in order, so the first match wins when a town has several events of one kind. Created and
 * loaded events both enter through AddEvent, which may replace an existing one when the slots are
 * full.
 */
#include "platform/core/ToInt.h"
#include "state/Economy.h"

#include <vector>

#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "state/Cargo.h"
#include "state/Player.h"
#include "world/Map.h"

REGISTER_COMPONENT(Economy, Component)

namespace {

// An event outside the player's area ends once more than this many days have passed.
constexpr int eventDays = 15;

int FirstCargoOfType(int area, eEconomyEvent type) {
    if (!Economy::events) return noGood;
    for (const auto& e : *Economy::events)
        if (e && e->area == area && e->type == type) return e->cargo;
    return noGood;
}

}  // namespace

std::shared_ptr<EconomyEvent> Economy::CreateAndAddEvent() {
    const std::optional<std::vector<int>> towns = Map::GetTownsForEconomy();
    if (!towns || towns->empty()) return nullptr;
    auto ne = std::make_shared<EconomyEvent>();
    ne->area = (*towns)[static_cast<size_t>(Random::Range(0, static_cast<int>(towns->size())))];
    // The upper bound is exclusive, so this draws 1 or 2.
    ne->type = static_cast<eEconomyEvent>(Random::Range(1, 3));
    ne->cargo = Cargo::GetRandomCargoNoAmmo();
    ne->startDay = Player::day;
    // Passes a copy of the pointer, so the event can still be returned to the caller.
    AddEvent(ne);
    return ne;
}

void Economy::AddEvent(std::shared_ptr<EconomyEvent> ne) {
    if (!ne) return;
    // Creates the array with all its slots empty, so the first event lands in slot 0.
    if (!events) events.emplace();
    for (auto& slot : *events) {
        if (!slot) {
            slot = std::move(ne);
            return;
        }
    }
    (*events)[static_cast<size_t>(Random::Range(0, maxEvents))] = std::move(ne);
}

int Economy::GetExpensiveCargo(int area) { return FirstCargoOfType(area, eEconomyEvent::expensive); }

int Economy::GetCheapCargo(int area) { return FirstCargoOfType(area, eEconomyEvent::cheap); }

bool Economy::IsEventInArea(int area) {
    if (!events) return false;
    for (const auto& e : *events)
        if (e && e->area == area) return true;
    return false;
}

// An event begun on day 10 survives day 25 and ends on day 26. One in the player's own area stays
// until a call made after the player has left. The sum is 64-bit, so a large start day cannot
// overflow.
void Economy::Process() {
    if (!events) return;
    for (auto& e : *events)
        if (e && e->area != Player::area && int64_t(e->startDay) + eventDays < Player::day) e.reset();
}

void Economy::ClearAll() { events.reset(); }

std::string Economy::GetSaveString() {
    int count = 0;
    std::string body;
    if (events) {
        for (const auto& e : *events) {
            if (!e) continue;
            ++count;
            // LoadFromString reads the four fields in this same order. One event gives text like
            // "1,2,10,3,5": the count, then kind, start day, area and good.
            body += ',' + Invariant::ToString(ToInt(e->type));
            body += ',' + Invariant::ToString(static_cast<int32_t>(e->startDay));
            body += ',' + Invariant::ToString(static_cast<int32_t>(e->area));
            body += ',' + Invariant::ToString(static_cast<int32_t>(e->cargo));
        }
    }
    return Invariant::ToString(static_cast<int32_t>(count)) + body;
}

bool Economy::LoadFromString(const std::string& save) {
    // The old events go first, so they are gone even if the text turns out to be unreadable.
    ClearAll();
    const std::vector<std::string> parts = StringUtil::Split(save, ',');
    int32_t count = 0;
    // Without a comma only an empty text or a zero count is accepted, which covers the "0" saved
    // when there are no events.
    if (parts.size() < 2) return save.empty() || (Invariant::TryParseInt(save, count) && count == 0);
    if (!Invariant::TryParseInt(parts[0], count) || count <= 0) return false;
    bool whole = true;
    size_t i = 1;
    for (int32_t n = 0; n < count; ++n) {
        int32_t v[4];
        for (int32_t& x : v) {
            // Stops at a missing or non-numeric field; the events added so far stay.
            if (i >= parts.size() || !Invariant::TryParseInt(parts[i], x)) return false;
            ++i;
        }
        // The good indexes the price tables and the kind picks one: an event from a damaged
        // or foreign record that names neither is left out.
        if (!Cargo::IsGood(v[3]) || (v[0] != int(eEconomyEvent::expensive) && v[0] != int(eEconomyEvent::cheap))) {
            Log::Warning("Economy.LoadFromString: event with kind " + std::to_string(v[0]) + " and good " +
                         std::to_string(v[3]) + " left out");
            whole = false;
            // Its four fields are already consumed, so the next event is read from the right
            // place.
            continue;
        }
        auto e = std::make_shared<EconomyEvent>();
        e->type = static_cast<eEconomyEvent>(v[0]);
        e->startDay = v[1];
        e->area = v[2];
        e->cargo = v[3];
        AddEvent(std::move(e));
    }
    return whole;
}

REGISTER_TEST_RESET_AS(Economy, Economy::ClearAll)
