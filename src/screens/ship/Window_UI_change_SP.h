#pragma once
// The skill-point exchange: one skill point for repair kits or for gold, at rates drawn
// from the day, the town and the hour each time the window opens, falling with every
// exchange while it stays open. A component of the window's object in the port screens.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TextMesh;
template <class T> class TypeBuilder;

class Window_UI_change_SP : public Component {
public:
    // The rates fall by these steps down to these floors.
    static constexpr int rateRKStep = 1, rateRKFloor = 2;
    static constexpr int rateGoldStep = 100, rateGoldFloor = 500;

    void OnEnable() override;
    void ChangeForRK();
    void ChangeForGold();
    void UpdateTexts();

    static void Describe(TypeBuilder<Window_UI_change_SP>& type);

    // Skill points, repair kits, gold, kit rate, gold rate.
    std::vector<Ref<TextMesh>> text;
    int rateRK = 5;
    int rateGold = 1000;
};
