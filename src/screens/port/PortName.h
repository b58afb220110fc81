#pragma once
// The port's sign: the game date in Roman months and the port's name, written each time
// the sign shows. A component of the sign in the port root.
#include <array>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class PortName : public Component {
public:
    // Player.day is counted from this day of the start year.
    static constexpr int dayOffset = 78;

    // "day month year\n" for the game day.
    static std::string DateLine(int day);

    void OnEnable() override;

    static void Describe(TypeBuilder<PortName>& type);

    Ref<TextMesh> text;
    Ref<GameObject> bkg;
    static constexpr std::array<const char*, 12> monthText = {"I",   "II", "III", "IV", "V",  "VI",
                                                              "VII", "VIII", "IX", "X",  "XI", "XII"};
};
