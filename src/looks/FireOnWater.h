#pragma once
// Burning oil on the water (left by a lost whaler, a smugglers' ship that fires itself, an
// oil barrel): from a second after it starts it damages the nearest ship within its range
// every second on behalf of the party that set it (InitParty), and looks again after
// 2.12 s when no ship is near. It burns out after its lifetime (0: until removed). Owns
// itself.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "state/eParty.h"

template <class T> class TypeBuilder;

class FireOnWater : public Component {
public:
    int party = noParty;
    float range = 20;
    float sailDamage = 1;
    float hullDamage = 0.5f;
    float lifetime = 0;

    void InitParty(int p) { party = p; }
    void Start() override;
    static void Describe(TypeBuilder<FireOnWater>& type);

private:
    Routine Burn();
};
