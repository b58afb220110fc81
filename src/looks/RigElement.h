#pragma once
// One piece of a ship's rig (mast, yard, sail, shrouds, flag ...) on an object of the ship
// model: its mast segment, level, kind and sail cut, the hooks ropes are tied to and the
// upgrade it needs. At start it finds the rig root (RigBuilder) above it, registers there
// and moves under its logical parent; the pieces that move (yards, sails, flags) then
// take the name "x", which keeps them out of the mesh merging. The customisation
// catalogue names paintable sails by `orgName`, the name the piece was made with.
#include <string>
#include <vector>

#include "looks/RigLevel.h"
#include "looks/RigSegment.h"
#include "looks/RigType.h"
#include "looks/RopeHook.h"
#include "looks/SailType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class RigBuilder;
class Transform;
template <class T> class TypeBuilder;

class RigElement : public Component {
public:
    static void Describe(TypeBuilder<RigElement>& type);
    void Awake() override;
    void Start() override;

    // The parent rule of the rig tree: a yard holds the square and trapezoid sails of its
    // level, a back yard the gaff and lateen sails; a mast holds the mast one level up and
    // the pieces of its own level other than sails, jibs excepted. Sails never hold anything.
    bool IsParentOf(const RigElement& r) const;
    bool IsEqualHook(RigSegment s, RigLevel l, RigType t, RopeHook h) const;
    bool IsEqual(RigSegment s, RigLevel l, RigType t, SailType st) const;
    // The hook, none past the array's end or in an empty slot.
    Transform* GetHook(RopeHook i) const;
    const std::string& GetOrgName() const { return orgName; }

    RigSegment segment = RigSegment::bow;
    RigLevel level = RigLevel::deck;
    RigType type = RigType::other;
    SailType sailType = SailType::none;
    std::vector<Ref<Transform>> hook;
    int upgrade = 0;
    Ref<RigBuilder> rb;
    // The element's name in the ship model.
    std::string orgName;

private:
    Routine Join();
};
