#pragma once
// A powder barrel thrown overboard (or laid out around prizes and mission ships), or an
// oil barrel: it flies in an arc, lands and floats, bobbing under its warning marker, and
// from its first second on explodes when a ship's hit zone touches it (hull damage to that
// ship) or a cannonball strikes it. An oil barrel leaves burning oil where it lands. Owns
// itself; a match barrel is also kept in ShipsManager's barrel list until it goes.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Collider;
class GameObject;
struct Collision;
template <class T> class TypeBuilder;

class BarrelTrap : public Component {
public:
    // The templates "Barrel_Trap", "Barrel_Trap_Extra" (barrels of the local player's
    // party) and "Barrel_Trap_Oil", each loaded on first request.
    static GameObject* Template();
    static GameObject* TemplateExtra();
    static GameObject* TemplateOil();

    // A match barrel: its id, whether this device only copies it, and it joins the list.
    void InitMultiplayer(bool client, int barrelMultiplayerID);
    int GetMultiplayerID() const { return multiplayerID; }
    // The owner reports the explosion: a splash first when it hit a ship, then explode.
    void OnRemoteExploded(bool bumWater);
    // Laid out in place: it skips the flight (the message "NoFly", sent before it runs).
    void NoFly() { noFly = true; }
    void Hit() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Describe(TypeBuilder<BarrelTrap>& type);
    static void ResetForTests();

    float damage = 10;
    // Shown while it floats; on an oil barrel, the burning oil copied where it lands.
    Ref<GameObject> fx;
    Ref<GameObject> warning;
    bool oil = false;
    bool readyBum = false;
    bool readySwim = false;
    // Phase of the bobbing, drawn when it lands.
    float offset = 5;
    bool isClient = false;
    int multiplayerID = 0;
    int party = 0;
    bool noFly = false;

    // The thrower's party, handed to the next barrel created.
    static inline int fireParty = 0;
    static inline Ref<GameObject> templ, templateExtra, templateOil;
    static inline Ref<GameObject> expl, waterExpl;

private:
    Routine FirstRun();
    Routine Fly();
    void Land();
    void Bum();
    void BumWater();
    void Contact(Collider* other);
};
