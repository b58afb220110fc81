#pragma once
// The one short text floating on the sea HUD (speed changes, modes, hints): a component
// of the HUD with a text and a background; callers use its static operations, which do
// nothing without a message object. The spyglass view lifts it out of its HUD holder.
// Owned by the sea scene.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class TextMesh;
class Transform;
template <class T> class TypeBuilder;

class Message : public Component {
public:
    // Shows t for `delay` seconds of game time (10000 without a delay).
    static void Show(const std::string& t);
    static void Show(const std::string& t, float delay);
    static void Hide();
    // The spyglass view hides the HUD object that holds the message: on, the message
    // moves one level up (once); off, it goes back under its holder.
    static void ScopeOn();
    static void ScopeOff();

    void Awake() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<Message>& type);

    Ref<TextMesh> text;
    Ref<GameObject> bkg;
    // Game time at which the message hides.
    float time = 30000.0f;
    // The HUD object that holds the message normally (its parent when created).
    Ref<Transform> myParent;
    bool updateBkg = false;

    static inline Ref<Message> inst;
    static void ResetForTests() { inst = nullptr; }

private:
    void ShowLocal(const std::string& t, float delay);
    void HideLocal();
};
