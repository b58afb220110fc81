/*
 * Turns the registered rig pieces into ropes and placed jibs. Awake makes the table,
 * RigElement::Join fills it through Register, and Build trims it before running the rope plan. The
 * plan names rope ends only by segment, level, kind and hook; the lookups scan the table in slot
 * order and give null when nothing fits, so one plan serves models with different masts.
 * Registration has to be over before BuildRopes, because a rope whose end is not yet in the table
 * is dropped without a message.
 */
#include "looks/RigBuilder.h"

#include "looks/MergeMesh.h"
#include "looks/RigElement.h"
#include "looks/RopesBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "ships/Ship.h"
#include "state/Manifest.h"

namespace {
using S = RigSegment;
using L = RigLevel;
using T = RigType;
using H = RopeHook;
// The enum has a fixed int32_t base, so a number without a name is still a valid value: Seg(5),
// asked for when si is 4, matches no piece of a named segment.
S Seg(int s) { return static_cast<S>(s); }
L Lev(int l) { return static_cast<L>(l); }
// The frames the rig waits for its pieces to register and move under their parents.
constexpr int settleFrames = 2;
}  // namespace

void RigBuilder::Describe(TypeBuilder<RigBuilder>& type) { type.Field("ropeWidthScale", &RigBuilder::ropeWidthScale); }
REGISTER_COMPONENT(RigBuilder, Component)

void RigBuilder::Awake() { part.emplace(size_t(partSlots)); }

void RigBuilder::Start() { StartCoroutine(Build()); }

Routine RigBuilder::Build() {
    co_await WaitFrames{settleFrames};
    if (part) {
        // The table is cut at its first empty slot: 40 pieces in a row leave 40 slots. No free
        // slot remains after this, so a piece that registers later is logged by Register and gets
        // no ropes.
        size_t n = 0;
        while (n < part->size() && (*part)[n]) ++n;
        part->resize(n);
    }
    ropesBuilder = GetComponent<RopesBuilder>();
    BuildRopes();
    co_await NextFrame{};
    auto* merger = GetComponent<MergeMesh>();
    if (!merger) merger = gameObject()->AddComponent<MergeMesh>();
    // The merge has to follow the renaming in RigElement::Join, as the name is what keeps moving
    // pieces out of it. The call goes by message name, and DontRequireReceiver lets it pass
    // without an error if nothing answers.
    gameObject()->SendMessage("MergeMeshNow", {}, SendMessageOptions::DontRequireReceiver);
}

// Duplicates are not looked for: a piece that registers twice takes two slots. A null piece leaves
// the slot it is written to empty.
void RigBuilder::Register(RigElement* r) {
    if (!part) {
        Log::Error("part==null");
        return;
    }
    for (auto& slot : *part)
        if (!slot) {
            slot = r;
            return;
        }
    Log::Error("part not registered " + (r ? r->gameObject()->name() + " (RigElement)" : std::string("null")));
}

RigElement* RigBuilder::GetParent(const RigElement& r) const {
    if (part)
        for (const auto& p : *part)
            if (p && p->IsParentOf(r)) return p.get();
    return nullptr;
}

Transform* RigBuilder::FindHook(RigSegment s, RigLevel l, RigType t, RopeHook h) const {
    if (part)
        for (const auto& p : *part)
            if (p && p->IsEqualHook(s, l, t, h)) return p->GetHook(h);
    return nullptr;
}

// Matches the sail cut as well and asks for no hook, so it also finds pieces to which no rope can
// be tied.
RigElement* RigBuilder::FindElement(RigSegment s, RigLevel l, RigType t, SailType st) const {
    if (part)
        for (const auto& p : *part)
            if (p && p->IsEqual(s, l, t, st)) return p.get();
    return nullptr;
}

void RigBuilder::AddLine(RigSegment s1, RigLevel l1, RigType t1, RopeHook h1, RigSegment s2, RigLevel l2,
                         RigType t2, RopeHook h2, float width, bool dynamic) {
    Transform* a = FindHook(s1, l1, t1, h1);
    Transform* b = FindHook(s2, l2, t2, h2);
    if (a && b && ropesBuilder) ropesBuilder->AddRope(a, b, ropeWidthScale * width, dynamic);
}

void RigBuilder::AddLineAndFok(RigSegment s1, RigLevel l1, RigType t1, RopeHook h1, RigSegment s2, RigLevel l2,
                               RigType t2, RopeHook h2, float width, float pos) {
    Transform* a = FindHook(s1, l1, t1, h1);
    Transform* b = FindHook(s2, l2, t2, h2);
    if (!a || !b) return;
    if (ropesBuilder) ropesBuilder->AddRope(a, b, ropeWidthScale * width, false);
    // The jib is placed even when there is no RopesBuilder; only the two hooks are needed.
    if (RigElement* jib = FindElement(s1, l1, T::sail, SailType::fok)) {
        Transform* j = jib->transform();
        // `pos` weighs the first hook: with a at height 10, b at height 0 and pos 0.2, the jib
        // stands at height 2, near the lower end.
        j->SetPosition(a->position() * pos + b->position() * (1 - pos));
        // LookAt turns the jib from where it stands, so the position has to be set first.
        j->LookAt(a->position());
    }
}

int RigBuilder::ShipTypeId() const {
    // Looks exactly two parents up and no further. With a Ship at any other depth the result is 0,
    // which differs from fifthStayType, so the extra stay is left out.
    Transform* p = transform()->parent();
    Transform* g = p ? p->parent() : nullptr;
    Ship* ship = g ? g->gameObject()->GetComponent<Ship>() : nullptr;
    return ship && ship->manifest ? ship->manifest->typeID : 0;
}

void RigBuilder::BuildRopes() {
    // Must come before the first AddLine, since it empties both rope sets.
    if (ropesBuilder) ropesBuilder->RegisterStart();

    // Jib stays from the fore mast down to the bowsprit.
    AddLineAndFok(S::fore_mast, L::first, T::mast, H::bottom, S::bow, L::deck, T::mast, H::center, 0.06f, 0.052f);
    AddLineAndFok(S::fore_mast, L::second, T::mast, H::bottom, S::bow, L::deck, T::mast, H::top, 0.05f, 0.1f);
    AddLineAndFok(S::fore_mast, L::third, T::mast, H::bottom, S::bow, L::first, T::mast, H::center, 0.04f, 0.2f);
    AddLineAndFok(S::fore_mast, L::fourth, T::mast, H::bottom, S::bow, L::first, T::mast, H::top, 0.03f, 0.3f);
    // This stay starts from the same segment and level as the first one above, so FindElement
    // gives the same jib; the later call decides where it ends up.
    if (ShipTypeId() == fifthStayType)
        AddLineAndFok(S::fore_mast, L::first, T::mast, H::top, S::bow, L::first, T::mast, H::center, 0.06f, 0.15f);

    // Stays from each mast forward to the one before it.
    for (int k = 1; k <= 3; ++k) {
        // Runs from k + 1 to k: grot_mast to fore_mast first, aft_mast to bezan_mast last. Above
        // the deck the stays thin out with height, 0.05, 0.04 and 0.03 for levels 1 to 3.
        AddLineAndFok(Seg(k + 1), L::deck, T::mast, H::top, Seg(k), L::deck, T::mast, H::center, 0.06f, 0.15f);
        for (int l = 1; l <= 3; ++l)
            AddLineAndFok(Seg(k + 1), Lev(l), T::mast, H::top, Seg(k), Lev(l), T::mast, H::bottom, 0.06f - 0.01f * float(l),
                          0.15f);
    }

    AddLine(S::bezan_mast, L::deck, T::mast, H::bottom, S::bezan_mast, L::deck, T::sail, H::center, 0.03f, true);
    AddLine(S::fore_mast, L::deck, T::mast, H::center, S::fore_mast, L::deck, T::sail, H::center, 0.03f, true);

    for (int si = 1; si <= 4; ++si) {
        const S s = Seg(si);
        AddLine(s, L::first, T::yard, H::right, s, L::deck, T::backyard, H::top, 0.03f, true);
        AddLine(s, L::first, T::yard, H::left, s, L::deck, T::backyard, H::top, 0.03f, true);
        AddLine(s, L::first, T::mast, H::top, s, L::deck, T::backyard, H::top, 0.04f, true);
        AddLine(s, L::deck, T::backyard, H::top, s, L::deck, T::backyard, H::bottom, 0.04f, true);
        for (int li = 0; li <= 3; ++li) {
            // Stops at the third level; the fourth has only its jib stay to the bow.
            const L l = Lev(li);
            // Braces to the next mast aft (the aft mast's find none).
            AddLine(s, l, T::yard, H::right, Seg(si + 1), l, T::mast, H::bottom, 0.03f, true);
            AddLine(s, l, T::yard, H::left, Seg(si + 1), l, T::mast, H::bottom, 0.03f, true);
            // Shrouds.
            AddLine(s, L::deck, T::shrouds, H::right, s, l, T::mast, H::top, 0.03f, false);
            AddLine(s, L::deck, T::shrouds, H::left, s, l, T::mast, H::top, 0.03f, false);
            // The sail's sheet to the mast before it.
            if (si > 1) {
                // Above the deck the sheet goes one level down on the mast before: for si 2 and li
                // 2, from the second-level sail of grot_mast to the first level of fore_mast. At
                // li 0 there is no lower level, so the deck mast's bottom hook is used.
                if (li == 0) AddLine(s, L::deck, T::sail, H::bottom, Seg(si - 1), L::deck, T::mast, H::bottom, 0.03f, true);
                else AddLine(s, l, T::sail, H::bottom, Seg(si - 1), Lev(li - 1), T::mast, H::center, 0.03f, true);
            }
            // The sail's head.
            if (si > 1 && li > 0) AddLine(s, l, T::sail, H::top, s, Lev(li - 1), T::mast, H::center, 0.03f, true);
            else AddLine(s, l, T::sail, H::top, s, L::deck, T::mast, H::bottom, 0.03f, true);
        }
    }

    // The static mesh is built here once. The moving ropes are left to LateUpdate, which does
    // nothing until isReady is set.
    if (ropesBuilder) {
        ropesBuilder->isReady = true;
        ropesBuilder->Compute(ropesBuilder->ropesStatic, ropesBuilder->readyRopesStatic.get());
    }
}
