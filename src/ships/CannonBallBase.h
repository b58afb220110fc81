#pragma once
// What the three projectiles (ship cannon balls, fort shots, mortar shells) share: the hit
// kind, damage and effects set on their templates, the shooter's party, the contact latch,
// and the way a flight ends (an explosion or a splash, then the projectile goes). Each
// projectile is a rigid body with a trigger sphere on a template; it owns itself.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Collider;
class GameObject;
class Ship_Collision;
struct Collision;
template <class T> class TypeBuilder;

class CannonBallBase : public Component {
public:
    // The hit kind passed to the struck zone (hpType): hull 0, sail 1, crew 2, ...
    int type = 0;
    float damage = 10;
    Ref<GameObject> waterExpl, expl, sailExpl;
    int party = 0;
    // Latch: the projectile has struck something and ignores further contacts.
    bool exit = false;

    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(const Collision& collision) override;
    // Something that goes off with it (a barrel it struck) explodes the projectile, unless
    // it has struck something already.
    void Strike();

    template <class T> static void DescribeBase(TypeBuilder<T>& type);

protected:
    // The contact with a collider (see the subclasses); other balls are passed through.
    void Contact(Collider* other);
    // A ship's hit zone was touched: false when the projectile flies on.
    virtual bool HitZone(Ship_Collision& zone) = 0;
    // Any other collider was touched.
    virtual void HitOther(GameObject& /*other*/) {}
    // The explosion (on sails: the sail explosion) for 3 s of real time, then the
    // projectile goes.
    void Explode(bool onSails);
    // Turns the projectile to face the camera (its flight is set already).
    void FaceCamera();
    // The splash at (x, 0.3, z) for 2.9 s, then the projectile goes.
    void Splash();
};

#include "platform/core/TypeBuilder.h"

template <class T> void CannonBallBase::DescribeBase(TypeBuilder<T>& t) {
    // Content names the hit kind "hitType": "type" names the component in content.
    t.Field("hitType", static_cast<int T::*>(&T::type))
        .Field("damage", static_cast<float T::*>(&T::damage))
        .Field("waterExpl", static_cast<Ref<GameObject> T::*>(&T::waterExpl))
        .Field("expl", static_cast<Ref<GameObject> T::*>(&T::expl))
        .Field("sailExpl", static_cast<Ref<GameObject> T::*>(&T::sailExpl));
}
