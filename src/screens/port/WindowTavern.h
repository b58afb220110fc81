#pragma once
// The town's tavern: a drink for a small price that changes from visit to visit, and with
// it a rumour (a coming price change, a town the player does not know, a merchant fleet
// bound for a known town, a smugglers' meeting), each of which changes the world and
// points the chart at its place. The price and the exhaustion are kept for the process
// (not saved): once exhausted a tavern stays so until the player sails to another area,
// or a day later after a voyage. Shown from the port root.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class WindowTavern : public Component {
public:
    // The price draw, 5 to 30 gold (the upper bound excluded in the draw).
    static constexpr int minPrice = 5;
    static constexpr int maxPriceExcluded = 31;
    // Rumours that the process starts with before the tavern is surely exhausted.
    static constexpr int startLeftCount = 2;
    // The rumour numbers: 10 to 13 a price event, then a new town, a fleet, a smugglers'
    // meeting; any other number (0 in an exhausted tavern) brings no rumour.
    static constexpr int rumourNewTown = 14;
    static constexpr int rumourFleet = 15;
    static constexpr int rumourSmugglers = 16;

    // Another area than the one where it was exhausted, or another day after a voyage.
    static bool IsFresh();
    // The rumour number of a drink bought now (0 in an exhausted tavern); a drawn rumour
    // lowers `leftCount`.
    static int DrawRumour();
    // Makes the rumour happen and gives its text.
    static std::string TellRumour(int r);

    // Bound to the buy button: one drink per showing.
    void BuyABear();

    void OnEnable() override;

    static void ResetForTests();
    static void Describe(TypeBuilder<WindowTavern>& type);

    // The area and day at which the tavern was last exhausted.
    static inline int lastArea = -1;
    static inline int lastDay = -1;
    static inline int leftCount = startLeftCount;
    static inline int price = minPrice;

    Ref<TextMesh> text;
    Ref<GameObject> buyButton;
};
