#pragma once
// The skip-day window: the player waits in port for some days. The screen fades out, the
// clock and the world move on by that many days (the game is saved), and the sea scene is
// loaded again. The town's offers of the day stay, since the player has not sailed away.
// Shown from the port root.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Routine;
class TextMesh;
template <class T> class TypeBuilder;

class Ship_UI_SkipDay : public Component {
public:
    // The fade before the days pass, in seconds.
    static constexpr float fadeSeconds = 1;

    // Bound to the window's buttons, each with its number of days; a press while a skip
    // is under way (the close button hidden) starts nothing.
    void Skip(int i);

    void OnEnable() override;

    static void Describe(TypeBuilder<Ship_UI_SkipDay>& type);

    Ref<TextMesh> text;
    Ref<GameObject> closeButton;

private:
    Routine SkipRoutine(int days);
};
