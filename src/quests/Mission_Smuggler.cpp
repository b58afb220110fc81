#include "quests/Mission_Smuggler.h"

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "state/Cargo.h"

std::string Mission_Smuggler::GetDescription(int inArea) {
    if (!HasMission() || inArea != area) return std::string();
    const int good = static_cast<int>(cargo);
    return Trl::GetFormat("tSmugglerMission", Cargo::GetName(good), std::to_string(Cargo::SellPriceSmuggler(good)));
}

void Mission_Smuggler::LoadLocation(int inArea) {
    if (!HasMission() || inArea != area) return;
    GameObject* original = Templates::Get("Mission_Smuggler");
    // Templates::Get has logged a missing template.
    if (original == nullptr) return;
    instance = Object::Instantiate(*original, Vector3::zero, Quaternion::identity);
}

void Mission_Smuggler::UnloadLocation() {
    if (instance) Object::Destroy(instance.get());
    instance = nullptr;
}

void Mission_Smuggler::Clear() {
    area = -1;
    cargo = eCargo::num;
}

REGISTER_TEST_RESET(Mission_Smuggler)
