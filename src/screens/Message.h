#pragma once
// The one short text floating on the sea HUD (speed changes, modes, hints): a component
// of the HUD with a text and a background; callers use its static operations, which do
// nothing without a message object. Owned by the sea scene.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class Message : public Component {
public:
    // Shows t for `delay` seconds of game time (10000 without a delay).
    static void Show(const std::string& t);
    static void Show(const std::string& t, float delay);
    static void Hide();

    void Awake() override;
    void LateUpdate() override;

    static void Describe(TypeBuilder<Message>& type);

    Ref<TextMesh> text;
    Ref<GameObject> bkg;
    // Game time at which the message hides.
    float time = 30000.0f;
    bool updateBkg = false;

    static inline Ref<Message> inst;
    static void ResetForTests() { inst = nullptr; }

private:
    void ShowLocal(const std::string& t, float delay);
    void HideLocal();
};
