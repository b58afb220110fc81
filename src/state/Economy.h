#pragma once
// The price events: up to 32 slots, each a town where one good is expensive or cheap for
// a while. All state is static and lives for the process; the component exists only so
// that a scene can carry it. Game thread only.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "state/EconomyEvent.h"

class Economy : public Component {
public:
    static constexpr int maxEvents = 32;

    // A new event in a random known town, added; none when there is no town to choose.
    static std::shared_ptr<EconomyEvent> CreateAndAddEvent();
    // Into the first empty slot, or, when all are taken, over a slot drawn from 0 to 31.
    static void AddEvent(std::shared_ptr<EconomyEvent> ne);
    // The good of the first expensive (cheap) event of the area in slot order; 14 when
    // there is none.
    static int GetExpensiveCargo(int area);
    static int GetCheapCargo(int area);
    static bool IsEventInArea(int area);
    // Ends the events outside the player's area that began more than 15 days ago.
    static void Process();
    static void ClearAll();
    static std::string GetSaveString();
    // False when the text could not be read whole (what could be read is kept).
    static bool LoadFromString(const std::string& save);

    // None until the first event is added and after ClearAll.
    static inline std::optional<std::array<std::shared_ptr<EconomyEvent>, maxEvents>> events;
};
