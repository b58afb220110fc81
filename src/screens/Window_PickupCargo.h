#pragma once
// The short notice of the sea HUD that shows a good the fleet picked up, with its amount,
// for three seconds, and plays its own sound when battle sounds are on. One per sea
// scene (`instance`); its icon is hidden while no notice shows.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AudioSource;
class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class Window_PickupCargo : public Component {
public:
    // Shows the good's icon and "x" with the count (nothing without an instance).
    static void Show(int type, int count);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void ResetForTests() { instance = nullptr; }
    static void Describe(TypeBuilder<Window_PickupCargo>& type);

    static inline Ref<Window_PickupCargo> instance;

    Ref<GameObject> icon;
    Ref<TextMesh> text;
    int time = 0;
};
