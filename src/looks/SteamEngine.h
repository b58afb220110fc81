#pragma once
// A steamer's engine: while the ship makes way under steam (its sail area above 0) the
// paddle wheel turns and the engine is heard; its smoke trails with the wind and stays
// with the ship when the world is re-centred. Sits two levels below the ship's object;
// without a ship there its whole object is removed.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"
#include "platform/render/ParticleSystem.h"

class Animation;
class AudioSource;
class Ship;
class Transform;
template <class T> class TypeBuilder;

class SteamEngine : public Component {
public:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    static void Describe(TypeBuilder<SteamEngine>& type);

    // Seconds between turns of the smoke to the wind.
    static constexpr float smokeTurnPeriod = 0.137f;

    Ref<ParticleSystem> smoke;
    Ref<Transform> wheel;
    float speed = 60;
    Ref<Ship> ship;
    Vector3 lastPos;
    float time = 0;
    Ref<AudioSource> audios;
    Ref<Animation> anim;

private:
    Routine FindShip();
    std::vector<Particle> m_Particles;
};
