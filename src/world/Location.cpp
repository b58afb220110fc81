#include "world/Location.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Resources.h"
#include "platform/math/Quaternion.h"

Vector3 Location::Pos() const {
    const Vector3 p = transform()->localPosition();
    return Vector3(p.x, p.y, 0);
}

void Location::StartMissionMulti(int mType) {
    const std::string path = "Area/Area_Multiplayer_" + std::to_string(mType);
    // Probed first: a match map that does not exist is no error, it places nothing.
    if (!Resources::Resolve(path, {".prefab.json"})) return;
    GameObject* original = Templates::Get(path);
    if (!original) return;
    const Quaternion turn = IsTown() ? Quaternion::Euler(0, float(area) * 30.0f, 0) : Quaternion::identity;
    Object::Instantiate(*original, Vector3::zero, turn);
}

void Location::Describe(TypeBuilder<Location>& type) {
    type.Field("lName", &Location::lName)
        .Field("area", &Location::area)
        .Field("party", &Location::party)
        .Field("originalParty", &Location::originalParty)
        .Field("size", &Location::size)
        .Field("type", &Location::type)
        .Field("sideQuestsGiverBase", &Location::sideQuestsGiverBase)
        .Field("premiumMap", &Location::premiumMap)
        .Field("treasureIsland", &Location::treasureIsland)
        .Field("hiddenByQuests", &Location::hiddenByQuests)
        .Field("storm", &Location::storm);
}
REGISTER_COMPONENT(Location, Component)
