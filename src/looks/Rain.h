#pragma once
// The rain curtain in front of the camera during strong storms (storm level 0.8 and up,
// with the rain switch on), its texture running down; and the lightning around the
// nearest storm cloud every 6 to 14 s, with its thunder when the battle sounds are on.
// A component on the curtain object of the sea scene; game thread only.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector2.h"

class AudioClip;
class AudioSource;
class GameObject;
class Renderer;
template <class T> class TypeBuilder;

class Rain : public Component {
public:
    // The storm level from which it rains.
    static constexpr float rainFrom = 0.8f;

    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<Rain>& type);

    // Plays a thunder clip after t seconds (only with the battle sounds on).
    Routine Play(float t);

    float speed = 10;
    Ref<GameObject> lightning;
    Ref<AudioSource> lightningSound;
    std::vector<std::shared_ptr<AudioClip>> clip;
    Ref<Renderer> r;
    Vector2 offset;
    float time = 0;

private:
    void Lightning();
    void Curtain();
};
