#pragma once
// The shipyard's buy window: one to three ships on offer, drawn per town and day from the
// town's party, the unlocked ship class and the area (the same types on every visit), each
// bought for its price into the fleet in this town. A component of the window.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Manifest;
class TextMesh;
template <class T> class TypeBuilder;

class Ship_UI_BuyShip : public Component {
public:
    // Slots in an ordinary town and in a cannibals' or smugglers' port.
    static constexpr int townOffers = 3;
    static constexpr int freePortOffers = 1;
    // A slot drawn like the one before it is drawn again at most this often.
    static constexpr int maxRedraws = 5;

    // The offers stay while the player is in the same area on the same day, or came back
    // to it without a voyage; else they are drawn again.
    static void DrawOffersIfStale();
    void OnBuyShip(int idx);

    void OnEnable() override;

    static void Describe(TypeBuilder<Ship_UI_BuyShip>& type);

    std::vector<Ref<GameObject>> shipSlot;
    std::vector<Ref<TextMesh>> textName, textType, textHull, textSails, textCrew, textCargo, textSpeed, textSpeed2,
        textDeadAngle, textCannons, textPrice;
    std::vector<Ref<GameObject>> buttonBuy;
    Ref<GameObject> buttonClose;
    Ref<GameObject> buttonOpenWindow;

    // The offers, shared by every window; a bought slot is empty.
    static inline std::vector<std::shared_ptr<Manifest>> m;
    static inline int lastArea = -1;
    static inline int lastDay = -1;

    static void ResetForTests() {
        m.clear();
        lastArea = lastDay = -1;
    }

private:
    static int DrawType(int slot, int party);
    void FillSlots();
    void FillSlot(size_t i, const Manifest& ship);
    bool AnySlotShown() const;
};
