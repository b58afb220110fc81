/*
 * Joins one rig piece to its RigBuilder and answers the builder's questions about it. Join runs in
 * two steps a frame apart: first the piece finds the builder, checks its upgrade and registers;
 * then it asks the builder for its logical parent, which works only once the other pieces are in
 * the table. The builder in turn calls IsParentOf, IsEqualHook and IsEqual on the registered
 * pieces, so these must not change anything.
 */
#include "looks/RigElement.h"

#include "looks/RigBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/Upgrade.h"

namespace {
// Pieces of these kinds move and are not merged.
bool Moves(RigType t) {
    return t == RigType::yard || t == RigType::sail || t == RigType::backyard || t == RigType::frontsail ||
           t == RigType::flag;
}
constexpr const char* movingName = "x";
}  // namespace

void RigElement::Describe(TypeBuilder<RigElement>& type) {
    // "rigType": the component entry's "type" key names the component itself.
    type.Field("segment", &RigElement::segment)
        .Field("level", &RigElement::level)
        .Field("rigType", &RigElement::type)
        .Field("sailType", &RigElement::sailType)
        .Field("hook", &RigElement::hook)
        .Field("upgrade", &RigElement::upgrade)
        .Field("orgName", &RigElement::orgName);
}
REGISTER_COMPONENT(RigElement, Component)

void RigElement::Awake() {
    // Has to happen before Join renames moving pieces, or the original name would be lost. A name
    // already given in the data is kept.
    if (orgName.empty()) orgName = gameObject()->name();
}

void RigElement::Start() { StartCoroutine(Join()); }

Routine RigElement::Join() {
    RigBuilder* builder = nullptr;
    // The search starts at the parent, so a builder on the piece's own object is not found; the
    // nearest one above wins.
    for (Transform* t = transform()->parent(); t && !builder; t = t->parent())
        builder = t->gameObject()->GetComponent<RigBuilder>();
    if (!builder) {
        // Only the component goes; the object stays in the model. A missing upgrade below removes
        // the whole object.
        Object::Destroy(this);
        co_return;
    }
    rb = builder;
    if (upgrade != 0) {
        Ship* ship = nullptr;
        for (Transform* t = builder->transform()->parent(); t && !ship; t = t->parent())
            ship = t->gameObject()->GetComponent<Ship>();
        // Any missing link, from the ship to its upgrade record, counts as not fitted, so a piece
        // that needs an upgrade vanishes from a rig without a ship.
        const bool fitted = ship && ship->manifest && ship->manifest->upgrade && ship->manifest->upgrade->Has(upgrade);
        if (!fitted) {
            Object::Destroy(gameObject());
            co_return;
        }
    }
    // An inactive hook object still has its transform, which is all the ropes read.
    for (const Ref<Transform>& h : hook)
        if (h) h->gameObject()->SetActive(false);
    builder->Register(this);
    co_await NextFrame{};

    // The builder may have been destroyed during the wait.
    if (!rb) co_return;
    // Passing true keeps the piece's place in the world while its parent changes.
    if (RigElement* parent = rb->GetParent(*this))
        if (transform()->parent() != parent->transform()) transform()->SetParent(parent->transform(), true);
    if (Moves(type)) gameObject()->SetName(movingName);
}

bool RigElement::IsParentOf(const RigElement& r) const {
    if (sailType != SailType::none || segment != r.segment) return false;
    switch (type) {
        case RigType::yard:
            return r.type == RigType::sail && r.level == level &&
                   (r.sailType == SailType::square || r.sailType == SailType::trapez);
        case RigType::backyard:
            return r.type == RigType::sail && r.level == level &&
                   (r.sailType == SailType::gafel || r.sailType == SailType::latin);
        case RigType::mast:
            // A mast at level 1 holds the mast at level 2 of its segment, but not the one at level
            // 3.
            if (r.type == RigType::mast) return int(r.level) == int(level) + 1;
            if (r.level != level) return false;
            return r.type != RigType::sail || r.sailType == SailType::fok;
        default: return false;
    }
}

bool RigElement::IsEqualHook(RigSegment s, RigLevel l, RigType t, RopeHook h) const {
    return segment == s && level == l && type == t && GetHook(h) != nullptr;
}

bool RigElement::IsEqual(RigSegment s, RigLevel l, RigType t, SailType st) const {
    return segment == s && level == l && type == t && sailType == st;
}

Transform* RigElement::GetHook(RopeHook i) const {
    // A negative value turns into a huge size_t, so the one bound check covers both ends. With
    // five hooks, RopeHook::num (5) gives null.
    const size_t k = size_t(i);
    return k < hook.size() ? hook[k].get() : nullptr;
}
