#pragma once
// The sounds around the player's ship: wind or storm by the storm level, the water's
// splash while it makes way, seagull cries overhead, wood creaks heard from on deck and
// the sound of sails being set, by the nature and battle sound settings. One in the sea
// scene (`instance`); it follows the active ship as a top-level object.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class AudioClip;
class AudioSource;
class Ship;
template <class T> class TypeBuilder;

class ShipAudioAmbient : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<ShipAudioAmbient>& type);
    static void ResetForTests() { instance = nullptr; }

    // The ship has set its sails.
    static void OpenSails();

    // The wind and storm volumes for a nature volume and a storm level.
    struct WindVolumes {
        float wind, storm;
    };
    static WindVolumes WindAndStorm(float natureVolume, float storm);

    std::vector<std::shared_ptr<AudioClip>> clipCreek, clipSeagulls, clipSailsOn;
    Ref<AudioSource> windAudio, stormAudio, waterAudio, seagullsAudio, sailsOnAudio;
    Ref<AudioSource> asrc;
    Ref<Ship> ship;
    Vector3 offset;
    float time = 0, wTime = 0, sTime = 0;

    static inline Ref<ShipAudioAmbient> instance;

private:
    void WindStep();
    void SeagullStep();
    void WaterStep();
    void Creak();
};
