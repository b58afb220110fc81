/*
 * Routes a hit on one collider to the ship above it: Awake finds that ship once, CanHit screens
 * out the ship's own party, and Hit scales the damage and passes it on. Hit does not call CanHit
 * itself, so the party check is up to the caller.
 */
#include "ships/Ship_Collision.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "ships/Ship.h"

// Content names the zone's kind "hitType": "type" names the component in content.
void Ship_Collision::Describe(TypeBuilder<Ship_Collision>& t) { t.Field("hitType", &Ship_Collision::type); }

REGISTER_COMPONENT(Ship_Collision, Component)

void Ship_Collision::Awake() {
    if (auto* r = GetComponent<MeshRenderer>()) r->SetEnabled(false);
    // Collisions tell hull and bow zones apart by these tags.
    if (type == hpType::hull) gameObject()->SetTag("ColHull");
    if (type == hpType::bow) gameObject()->SetTag("ColBow");
    // The walk starts at the zone's own object, so the closest Ship up the tree wins.
    for (Transform* t = transform(); t != nullptr; t = t->parent())
        if (Ship* s = t->gameObject()->GetComponent<Ship>()) {
            ship = s;
            return;
        }
    Object::Destroy(this);
}

Ship* Ship_Collision::GetShip() const { return ship.get(); }

bool Ship_Collision::CanHit(int party) const { return ship && party != ship->party; }

void Ship_Collision::Hit(float damage, hpType hitType, int byParty, float explode) {
    Ship* s = ship.get();
    if (s == nullptr) return;
    if (hitType == hpType::sail) {
        // Chain shot tears sails only.
        if (type == hpType::sail) s->Hit(damage, hpType::sail, byParty);
        return;
    }
    if (hitType == hpType::hull && explode > 0 && type == hpType::hull) s->HitExplode(explode, byParty);
    // Other shots lose most of their force on a sail: 50 hull damage on a sail zone becomes 5 sail
    // damage.
    if (type == hpType::sail)
        s->Hit(damage * 0.1f, hpType::sail, byParty);
    else
        s->Hit(damage, hitType, byParty);
}
