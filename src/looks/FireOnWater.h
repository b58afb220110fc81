#pragma once
// Burning oil on the water (left by a lost whaler, a smugglers' ship that fires itself, an
// oil barrel): from a second after it starts it damages the nearest ship within its range
// every second on behalf of the party that set it (InitParty), and looks again after
// 2.12 s when no ship is near. Its object's audio source crackles at 0.3 of the battle
// volume while battle sounds are on (from the start and again at each burn), and is
// stopped at a burn once they are off. It burns out after its lifetime (0: until removed).
// Owns itself.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "state/eParty.h"

class AudioSource;
template <class T> class TypeBuilder;

class FireOnWater : public Component {
public:
    int party = noParty;
    float range = 20;
    float sailDamage = 1;
    float hullDamage = 0.5f;
    float lifetime = 0;

    void InitParty(int p) { party = p; }
    void Awake() override;
    void Start() override;
    static void Describe(TypeBuilder<FireOnWater>& type);

private:
    Routine Burn();
    // Plays the crackle when battle sounds are on and it is silent; stops it when they are
    // off and it plays.
    void UpdateSound();

    Ref<AudioSource> asrc;
};
