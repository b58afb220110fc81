#pragma once
// The cannibal village's offer: wood for crew, two men for each unit, once per visit. The
// offer stands between showings (same ship, enough spare crew and room) until it is taken;
// the area and day of the last trade are kept for the process. Shown from the port root.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Manifest;
class TextMesh;
template <class T> class TypeBuilder;

class WindowCannibals : public Component {
public:
    // A new trade is possible: another area than the last trade's, or another day after
    // a voyage into this area.
    static bool CanShowTradeButton();
    void Trade();
    // Draws or keeps the offer for the active ship and shows it.
    void ShowOffer();

    void OnEnable() override;

    static void ResetForTests();
    static void Describe(TypeBuilder<WindowCannibals>& type);

    static inline int lastArea = -1;
    static inline int lastDay = -1;

    Ref<TextMesh> text;
    Ref<GameObject> buyButton;
    std::shared_ptr<Manifest> manifest;
    int offerAmount = -1;
    int offerCrewPrice = -1;
    bool offerNoAmount = false;
    bool offerNoCrew = false;

private:
    void ShowText();
};
