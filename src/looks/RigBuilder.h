#pragma once
// The root of a ship's rig: every rig piece below it registers here (256 slots), and two
// frames after start it strings the rig's fixed plan of ropes between the pieces' hooks
// (through the RopesBuilder on the same object), places the jibs on their stays, and a
// frame later asks the mesh merger to merge the pieces that do not move. Ropes whose hooks
// a model lacks are skipped. A component on the rig root; game thread only.
#include <optional>
#include <vector>

#include "looks/RigLevel.h"
#include "looks/RigSegment.h"
#include "looks/RigType.h"
#include "looks/RopeHook.h"
#include "looks/SailType.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class RigElement;
class RopesBuilder;
class Transform;
template <class T> class TypeBuilder;

class RigBuilder : public Component {
public:
    static constexpr int partSlots = 256;
    // The ship type whose bowsprit carries a fifth jib stay.
    static constexpr int fifthStayType = 2681;

    void Awake() override;
    void Start() override;
    static void Describe(TypeBuilder<RigBuilder>& type);

    // Stores the piece in the first empty slot; logs "part not registered " with the
    // piece when there is none, "part==null" without a table.
    void Register(RigElement* r);
    // The first registered piece (in slot order) that is the piece's parent; none otherwise.
    RigElement* GetParent(const RigElement& r) const;
    // Hook h of the first piece of that segment, level and kind that has it.
    Transform* FindHook(RigSegment s, RigLevel l, RigType t, RopeHook h) const;
    RigElement* FindElement(RigSegment s, RigLevel l, RigType t, SailType st) const;
    // A rope of ropeWidthScale × width between two hooks, when both exist.
    void AddLine(RigSegment s1, RigLevel l1, RigType t1, RopeHook h1, RigSegment s2, RigLevel l2, RigType t2,
                 RopeHook h2, float width, bool dynamic);
    // A static stay as AddLine; then the jib at the first end's segment and level is set on
    // it at `pos` of the way from the second hook to the first, looking at the first.
    void AddLineAndFok(RigSegment s1, RigLevel l1, RigType t1, RopeHook h1, RigSegment s2, RigLevel l2, RigType t2,
                       RopeHook h2, float width, float pos);
    // The rope plan, in the order of the ropes in the meshes.
    void BuildRopes();

    float ropeWidthScale = 1;
    std::optional<std::vector<Ref<RigElement>>> part;
    Ref<RopesBuilder> ropesBuilder;

private:
    Routine Build();
    // The ship record's type id above the rig (its grandparent's Ship), 0 without one.
    int ShipTypeId() const;
};
