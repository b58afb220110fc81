#pragma once
// The captains windows: the captain window shows one captain of a ship with its long
// description and a button that moves the captain to another ship; the ship choice
// window lists the player's other ships in the scene, one button each. Opened from the
// captain portraits of the ship information panel; components of their screens.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Captain;
class GameObject;
class Manifest;
class Renderer;
class TextMesh;
template <class T> class TypeBuilder;

class WindowCaptain : public Component {
public:
    // Called with the captain id by the panel's captain portraits: the captain on the
    // active ship.
    void Setup(int i);
    void UpdateButtonsInt();
    static void UpdateButtons();
    // Moves the shown captain to ship m (nothing when it is already there).
    static void ChangeShip(const std::shared_ptr<Manifest>& m);

    void OnEnable() override;

    static void ResetForTests();
    static void Describe(TypeBuilder<WindowCaptain>& type);

    static inline int id = 0;
    static inline std::shared_ptr<Captain> captain;
    static inline std::shared_ptr<Manifest> manifest;
    static inline Ref<WindowCaptain> instance;

    Ref<GameObject> infoWindow;
    Ref<Renderer> portrait;
    Ref<GameObject> buttonChangeShip;
    Ref<TextMesh> captainName, captainShort, descr;
};

class WindowCaptainChangeShip : public Component {
public:
    // Rebuilds one button per ship of the scene other than the shown captain's.
    void UpdateButtons();

    void OnEnable() override;

    static void Describe(TypeBuilder<WindowCaptainChangeShip>& type);

    // Template of a ship button, with a child "Text".
    Ref<GameObject> buttonPrefab;
    std::vector<Ref<GameObject>> buttons;
};

class ButtonCaptainChangeShip : public Component {
public:
    // Received by name from the ship choice window.
    void SetManifest(std::shared_ptr<Manifest>& m1);
    void Click();

    static void Describe(TypeBuilder<ButtonCaptainChangeShip>& type);

    std::shared_ptr<Manifest> m;
};
