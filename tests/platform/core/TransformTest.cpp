/*
 * Compares the world values a transform reports with values multiplied out from the local ones, to
 * catch a kept value that outlives a change. The fixture builds the chain a, b, c, d and a
 * separate root, other; each test changes something and then asks the lowest transforms again. The
 * comparison is exact, so the helpers here must multiply in the same order as the transform does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace {

// The world matrix worked out afresh from the locals up the chain, to compare with what a
// transform keeps.
Matrix4x4 FromLocals(const Transform* t) {
    // The recursion ends at the root, and each parent's matrix stands to the left of its child's,
    // so a point passes through the innermost local matrix first.
    Matrix4x4 m = Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    return t->parent() ? FromLocals(t->parent()) * m : m;
}

Quaternion RotationFromLocals(const Transform* t) {
    return t->parent() ? RotationFromLocals(t->parent()) * t->localRotation() : t->localRotation();
}

// Equality without a tolerance: a value kept from before a small change could pass a near
// comparison.
void ExpectSameBits(const Matrix4x4& a, const Matrix4x4& b, const std::string& what) {
    for (int i = 0; i < 16; ++i) EXPECT_EQ(a.m[i], b.m[i]) << what << " element " << i;
}

class TransformWorld : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        for (auto* go : {&a, &b, &c, &d, &other}) {
            *go = GameObject::Create("t");
        }
        // With false the child keeps its local values and its world pose follows the new parent.
        b->transform()->SetParent(a->transform(), false);
        c->transform()->SetParent(b->transform(), false);
        d->transform()->SetParent(c->transform(), false);
        a->transform()->SetLocalPosition({1, 2, 3});
        a->transform()->SetLocalEulerAngles({0, 30, 0});
        b->transform()->SetLocalPosition({0, 1, 5});
        b->transform()->SetLocalScale({2, 2, 2});
        c->transform()->SetLocalEulerAngles({10, 0, 5});
        d->transform()->SetLocalPosition({0.5f, 0, -1});
        other->transform()->SetLocalPosition({-7, 0, 4});
        other->transform()->SetLocalEulerAngles({0, -90, 0});
    }

    // Every world value of the leaf and the middle, exactly as the locals give them.
    void ExpectFollowsLocals(const std::string& what) {
        // The leaf comes first, so its query is answered before the test has asked c for anything
        // after the change.
        for (Transform* t : {d->transform(), c->transform()}) {
            ExpectSameBits(t->localToWorldMatrix(), FromLocals(t), what);
            ExpectSameBits(t->worldToLocalMatrix(), FromLocals(t).inverse(), what);
            const Quaternion r = RotationFromLocals(t), got = t->rotation();
            EXPECT_TRUE(got.x == r.x && got.y == r.y && got.z == r.z && got.w == r.w) << what;
            // The position is the parent's matrix applied to the local position; a root has no
            // parent matrix, so its local position is the answer.
            const Vector3 p = t->parent() ? FromLocals(t->parent()).MultiplyPoint3x4(t->localPosition())
                                          : t->localPosition();
            EXPECT_EQ(t->position(), p) << what;
        }
        const Vector3 probe{3, -2, 1};
        EXPECT_EQ(d->transform()->InverseTransformPoint(probe), FromLocals(d->transform()).inverse().MultiplyPoint3x4(probe))
            << what;
    }

public:
    GameObject *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *other = nullptr;
};

// World values are kept between queries; any change along the chain, a new parent or a
// change of the new chain shows at once in every value below it.
TEST_F(TransformWorld, KeptWorldValuesFollowEveryChangeAlongTheChain) {
    // The changes add up, since all cases run on one fixture: "that tree moved" reaches c and d
    // only because the case before put c under other. Keep the order when adding a case.
    const struct {
        const char* what;
        std::function<void(TransformWorld&)> change;
    } cases[] = {
        {"nothing", [](TransformWorld&) {}},
        {"root moved", [](TransformWorld& f) { f.a->transform()->SetLocalPosition({4, 0, -2}); }},
        {"root turned", [](TransformWorld& f) { f.a->transform()->Rotate(Vector3{0, 1, 0}, 45); }},
        {"middle scaled", [](TransformWorld& f) { f.b->transform()->SetLocalScale({1, 3, 0.5f}); }},
        {"leaf moved in the world", [](TransformWorld& f) { f.d->transform()->SetPosition({9, 9, 9}); }},
        {"middle under an older tree", [](TransformWorld& f) { f.c->transform()->SetParent(f.other->transform(), false); }},
        {"that tree moved", [](TransformWorld& f) { f.other->transform()->SetLocalPosition({0, 5, 0}); }},
        {"middle back, keeping its pose", [](TransformWorld& f) { f.c->transform()->SetParent(f.b->transform(), true); }},
        {"middle made a root", [](TransformWorld& f) { f.c->transform()->SetParent(nullptr, false); }},
        {"old root turned while apart", [](TransformWorld& f) { f.a->transform()->SetLocalEulerAngles({0, 0, 20}); }},
        {"root of the leaf turned", [](TransformWorld& f) { f.c->transform()->SetLocalEulerAngles({0, 60, 0}); }},
    };
    ExpectFollowsLocals("first query");
    for (const auto& k : cases) {
        k.change(*this);
        ExpectFollowsLocals(k.what);
        // The second query may be answered from the values kept by the first, so both paths are
        // checked.
        ExpectFollowsLocals(std::string(k.what) + ", asked again");
    }
}

// A copy works its world values out from its own chain, not from the kept values of its
// original.
TEST_F(TransformWorld, ACopyWorksOutItsOwnWorldValues) {
    // Makes the original work out and keep its values first, so that a copy which took them over
    // would be caught below.
    ExpectFollowsLocals("original");
    GameObject* copy = Object::Instantiate(*c);
    ASSERT_NE(copy, nullptr);
    ExpectSameBits(copy->transform()->localToWorldMatrix(), FromLocals(copy->transform()), "copy");
    // The new parent has another pose, so values kept from the query above would now be wrong.
    copy->transform()->SetParent(other->transform(), false);
    ExpectSameBits(copy->transform()->localToWorldMatrix(), FromLocals(copy->transform()), "copy moved");
    ExpectSameBits(copy->transform()->GetChild(0)->localToWorldMatrix(), FromLocals(copy->transform()->GetChild(0)),
                   "copy's child");
}

}  // namespace
