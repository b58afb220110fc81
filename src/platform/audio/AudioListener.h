#pragma once
// The ear of the scene, usually on the main camera: positional sounds are heard from the
// position of the first enabled listener. Without an enabled listener nothing is heard
// (voices still play and keep their time). The statics are the master volume and the
// global pause of all sound. The component is owned by its game object.
#include "platform/core/Component.h"

class AudioListener : public Component {
public:
    ~AudioListener() override;

    // The master volume, 0 .. 1 (clamped); 1 at start.
    static float volume();
    static void SetVolume(float volume);
    // While paused no voice advances and nothing is heard; sources keep reporting
    // isPlaying. Off at start.
    static bool pause();
    static void SetPause(bool pause);

    // The listener sounds are heard from: the first one enabled of those still enabled,
    // or none.
    static AudioListener* current();

    void OnEnable() override;
    void OnDisable() override;
};
