#pragma once
// Plays transform animations (AnimationClip) on an object and its children: one clip at a
// time, or two while a cross-fade blends the one into the other. Each clip has a state
// with its own time and speed. With `playAutomatically` the first clip starts when the
// object starts. Game thread only; sampled after the frame's updates.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

class AnimationClip;
template <class T> class TypeBuilder;

class Animation : public Component {
public:
    struct State {
        std::shared_ptr<AnimationClip> clip;
        float time = 0;
        float speed = 1;
        float weight = 0;
        float targetWeight = 0;
        float fadeRate = 0;  // weight per second towards the target; 0 at once
        bool enabled = false;
    };

    void Start() override;
    void LateUpdate() override;
    static void Describe(TypeBuilder<Animation>& type);

    void AddClip(std::shared_ptr<AnimationClip> clip);
    // The state of a clip by name; none when there is no such clip.
    State* operator[](std::string_view name);
    // Plays the clip from its start at full weight, stopping the others; false when there
    // is no such clip. Play() plays the first clip.
    bool Play(std::string_view name);
    bool Play();
    // Blends from what plays into the clip over `fadeLength` seconds.
    bool CrossFade(std::string_view name, float fadeLength);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Applies the playing clips at their times to the transforms (also done every frame).
    void Sample();

    std::vector<std::shared_ptr<AnimationClip>> clips;
    bool playAutomatically = true;

private:
    void Advance(float dt);
    std::vector<State> states_;
    void SyncStates();
};
