/*
 * Checks when component callbacks run by comparing a shared Journal, joined into one string, with
 * the expected sequence. Recorder components write an entry of object name and callback, and tests
 * clear the Journal after their setup so that only the part of interest is compared. Small
 * components defined here act from inside Start or Update, to change other objects while the
 * engine is walking its lists. Other tests cover destruction and handles, queries over the
 * hierarchy, and poses under a new parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "CoreFixture.h"
#include "Recorder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

class Lifecycle : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The Journal is shared by all tests of the process. It is cleared after the base SetUp,
        // so entries written during the engine's reset go as well.
        Journal::Clear();
    }
};

TEST_F(Lifecycle, AwakeAndEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(Journal::Joined(), "A.Awake A.OnEnable");
    // Start appears once, ahead of the first Update, and not again in the second frame.
    Frames(2);
    EXPECT_EQ(Journal::Joined(),
              "A.Awake A.OnEnable A.Start A.Update A.LateUpdate A.Update A.LateUpdate");
}

TEST_F(Lifecycle, CreationWaitsForFirstActivation) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    Frames(1);
    EXPECT_EQ(Journal::Joined(), "");
    go->SetActive(true);
    EXPECT_EQ(Journal::Joined(), "A.Awake A.OnEnable");  // inside the activate call
    go->SetActive(false);
    EXPECT_EQ(Journal::Joined(), "A.Awake A.OnEnable A.OnDisable");
    // A second activation repeats OnEnable but not Awake. Start follows in the next frame, since
    // none had run so far.
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(Journal::Joined(), "A.Awake A.OnEnable A.OnDisable A.OnEnable A.Start A.Update A.LateUpdate");
}

TEST_F(Lifecycle, InactiveParentHoldsBackChildrenAndReparentingActivates) {
    GameObject* parent = GameObject::Create("P");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("C");
    child->AddComponent<Recorder>();
    // Drops the Awake and OnEnable of the child, which was created active and outside the parent.
    Journal::Clear();
    // The child's own flag stays true; only its state in the hierarchy changes, and that is enough
    // for OnDisable.
    child->transform()->SetParent(parent->transform());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(Journal::Joined(), "C.OnDisable");
    child->transform()->SetParent(nullptr);
    EXPECT_EQ(Journal::Joined(), "C.OnDisable C.OnEnable");
}

TEST_F(Lifecycle, StartOnceAndOnlyWhenEnabled) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    Journal::Clear();
    Frames(2);
    EXPECT_EQ(Journal::Joined(), "");  // Start waits for the component to be enabled
    r->SetEnabled(true);
    Frames(1);
    // Once started, switching off and on gives OnDisable and OnEnable but no second Start.
    r->SetEnabled(false);
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Journal::Joined(),
              "A.OnEnable A.Start A.Update A.LateUpdate A.OnDisable A.OnEnable A.Update A.LateUpdate");
}

TEST_F(Lifecycle, LateUpdateRunsAfterEveryUpdate) {
    GameObject::Create("A")->AddComponent<Recorder>();
    GameObject::Create("B")->AddComponent<Recorder>();
    // Uses up both Starts, so that the next frame holds updates alone.
    Frames(1);
    Journal::Clear();
    Frames(1);
    EXPECT_EQ(Journal::Joined(), "A.Update B.Update A.LateUpdate B.LateUpdate");
}

namespace {
class Early : public Recorder {
public:
    // A lower order runs earlier: -100 puts Early ahead of a plain Recorder, in Update and in
    // LateUpdate.
    static void Describe(TypeBuilder<Early>& type) { type.Order(-100); }
};
// Creates one object from inside its first Update and writes nothing to the Journal itself, so the
// entries seen are those of the newcomer.
class Spawner : public Component {
public:
    void Update() override {
        if (!spawned) GameObject::Create("Late")->AddComponent<Recorder>();
        spawned = true;
    }
    bool spawned = false;
};
}  // namespace
// Names Recorder as the base; the query test below finds an Early when it asks for "Recorder" by
// name.
REGISTER_COMPONENT(Early, Recorder)

TEST_F(Lifecycle, UpdateOrderIsCreationOrderWithPriorityAndNewcomersStartNextFrame) {
    // Created before E, and still updated after it: the order comes first and creation decides
    // only among equals.
    GameObject::Create("A")->AddComponent<Recorder>();
    GameObject::Create("E")->AddComponent<Early>();
    Frames(1);
    Journal::Clear();
    Frames(1);
    EXPECT_EQ(Journal::Joined(), "E.Update A.Update E.LateUpdate A.LateUpdate");
    // "Late" was created during the first frame's Update: Awake at once, Start one frame later.
    Engine::Get().ResetForTests();
    Journal::Clear();
    GameObject::Create("S")->AddComponent<Spawner>();
    // The newcomer gets no Start, Update or LateUpdate in the frame that made it, although
    // LateUpdate had yet to come.
    Frames(1);
    EXPECT_EQ(Journal::Joined(), "Late.Awake Late.OnEnable");
    Frames(1);
    EXPECT_EQ(Journal::Joined(), "Late.Awake Late.OnEnable Late.Start Late.Update Late.LateUpdate");
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndHandlesReadAsNone) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("Child");
    child->AddComponent<Recorder>();
    child->transform()->SetParent(go->transform());
    // Handles to the object, its component and its child: destroying the parent must empty all
    // three.
    Ref<GameObject> ref = go;
    Ref<Recorder> rref = r;
    Ref<GameObject> childRef = child;
    Frames(1);
    Journal::Clear();
    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still alive until the end of the frame
    EXPECT_EQ(ref->name(), "A");
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rref);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(ref == nullptr);
    // The frame ran its updates first; then the parent's callbacks before the child's.
    EXPECT_EQ(Journal::Joined(),
              "A.Update Child.Update A.LateUpdate Child.LateUpdate A.OnDisable A.OnDestroy "
              "Child.OnDisable Child.OnDestroy");
}

TEST_F(Lifecycle, TimedImmediateAndComponentDestroy) {
    GameObject* a = GameObject::Create("A");
    Ref<GameObject> ra = a;
    Object::Destroy(a, 0.5f);
    Frames(20);  // 0.33 s
    EXPECT_TRUE(ra);
    // The delay of 0.5 s is 30 frames of 1/60 s, so it runs out between frame 20 and frame 40.
    Frames(20);
    EXPECT_FALSE(ra);

    GameObject* b = GameObject::Create("B");
    Ref<GameObject> rb = b;
    // Takes effect inside the call, without a frame.
    Object::DestroyImmediate(b);
    EXPECT_FALSE(rb);

    GameObject* c = GameObject::Create("C");
    auto* rec = c->AddComponent<Recorder>();
    Ref<Recorder> rrec = rec;
    // Destroying a component leaves its object and the object's Transform in place.
    Object::Destroy(rec);
    Frames(1);
    EXPECT_FALSE(rrec);
    EXPECT_EQ(c->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(c->transform(), nullptr);

    // A Transform cannot be destroyed by itself; the request leaves a log line and the object
    // keeps it.
    Object::Destroy(c->transform());  // refused
    Frames(1);
    EXPECT_TRUE(Logged("Transform"));
    EXPECT_NE(c->transform(), nullptr);
}

TEST_F(Lifecycle, QueriesFindSubclassesInHierarchyOrder) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* a1 = GameObject::Create("A1");
    // Root holds A and B, and A holds A1. The Recorder sits on A1 and the Early on B, so
    // depth-first order meets A1 before B.
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    a1->transform()->SetParent(a->transform());
    auto* early = b->AddComponent<Early>();
    auto* rec = a1->AddComponent<Recorder>();
    // Makes A1 inactive in the hierarchy too, which hides its Recorder from queries that do not
    // ask for inactive objects.
    a->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), early);          // inactive A skipped
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rec);        // depth first, A before B
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    EXPECT_EQ(a1->GetComponentInParent<Recorder>(), rec);
    // A lookup by name stays on the object itself and does not reach the children.
    EXPECT_EQ(root->GetComponent("Recorder"), nullptr);
    EXPECT_EQ(b->GetComponent("Recorder"), early);                         // by name, subclass
    // Only the Early on B counts, as a subclass on an active object; with inactive ones included
    // the Recorder on A1 makes two.
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Recorder>(true).size(), 2u);

    EXPECT_EQ(GameObject::Find("B"), b);
    EXPECT_EQ(GameObject::Find("A1"), nullptr);           // inactive
    EXPECT_EQ(GameObject::Find("Root/B"), b);
    EXPECT_EQ(root->transform()->Find("A/A1"), a1->transform());  // inactive included
    a->SetTag("Enemy");
    b->SetTag("Enemy");
    root->SetTag("Enemy");
    a->SetActive(true);
    // The result follows the hierarchy, not the order of tagging, which was A, B, Root.
    auto tagged = GameObject::FindGameObjectsWithTag("Enemy");
    ASSERT_EQ(tagged.size(), 3u);
    EXPECT_EQ(tagged[0], root);
    EXPECT_EQ(tagged[1], a);
    EXPECT_EQ(tagged[2], b);
}

TEST_F(Lifecycle, ReparentingKeepsWorldPoseOrLocalValues) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("C");
    child->transform()->SetPosition({0, 0, 5});
    // Keeps the world pose: the local values are recomputed to make up for the parent's offset,
    // yaw and scale.
    child->transform()->SetParent(parent->transform(), true);
    EXPECT_TRUE(child->transform()->position() == Vector3(0, 0, 5));
    // Positive yaw turns forward towards right: the parent's forward is +x.
    EXPECT_TRUE(parent->transform()->forward() == Vector3(1, 0, 0));

    GameObject* other = GameObject::Create("O");
    other->transform()->SetLocalPosition({0, 0, 1});
    // Keeps the local values, so the object moves in the world: (0, 0, 1) is scaled to (0, 0, 2),
    // turned by the yaw to (2, 0, 0) and shifted by 10 to (12, 0, 0).
    other->transform()->SetParent(parent->transform(), false);
    EXPECT_TRUE(other->transform()->localPosition() == Vector3(0, 0, 1));
    EXPECT_TRUE(other->transform()->position() == Vector3(12, 0, 0));

    // A parent cannot go under its own child.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->parent(), nullptr);
    // The refused cycle is logged as one error and the parent stays a root.
    EXPECT_EQ(errors.size(), 1u);
}

// Components of inactive objects wait outside the start queue; these cases pin down that
// the order and the frame of their Start are what they were while they stayed in it.
namespace {
// Activates another object from inside its own Start, so that the target wakes in the middle of
// the start pass.
class Activator : public Recorder {
public:
    void Start() override {
        // Journaled first, so S.Start stands before the X.OnEnable that it causes.
        Recorder::Start();
        if (target) target->SetActive(true);
    }
    // May be null. It can be set after AddComponent because Start does not run before the next
    // frame.
    GameObject* target = nullptr;
    static void Describe(TypeBuilder<Activator>&) {}
};
}  // namespace
REGISTER_COMPONENT(Activator, Recorder)

TEST_F(Lifecycle, WaitingComponentsStartOnceInAwakeOrderAfterActivation) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    a->SetActive(false);  // awoken, never started
    GameObject::Create("B")->AddComponent<Recorder>();
    // B starts and updates here, while A stays inactive and keeps its Start outstanding.
    Frames(3);
    Journal::Clear();
    // Toggled while waiting: still no Start, however many frames pass.
    a->SetActive(true);
    a->SetActive(false);
    Frames(2);
    EXPECT_EQ(Journal::Joined(), "A.OnEnable A.OnDisable B.Update B.LateUpdate B.Update B.LateUpdate");
    Journal::Clear();
    // C wakes after A, and A comes back after C woke: A still starts first (updates run
    // in creation order).
    GameObject::Create("C")->AddComponent<Recorder>();
    // A's OnEnable comes after C's, yet A.Start precedes C.Start: the order of Awake decides, not
    // that of the activation.
    a->SetActive(true);
    Frames(1);
    EXPECT_EQ(Journal::Joined(),
              "C.Awake C.OnEnable A.OnEnable A.Start C.Start A.Update B.Update C.Update "
              "A.LateUpdate B.LateUpdate C.LateUpdate");
    Journal::Clear();
    // A has started by now, so this round trip brings no further Start.
    a->SetActive(false);
    a->SetActive(true);
    Frames(1);
    EXPECT_EQ(Journal::Joined(), "A.OnDisable A.OnEnable A.Update B.Update C.Update "
                                 "A.LateUpdate B.LateUpdate C.LateUpdate");
}

TEST_F(Lifecycle, ActivationDuringTheStartPass) {
    // X waits ahead of the activator in the queue: it passed its turn, so it starts in the
    // next frame. Y waits behind it: it starts in this same pass.
    struct Case {
        // Whether X is created, and so queued, before the activator S.
        bool targetFirst;
        const char* frame1;
        const char* frame2;
    };
    const Case cases[] = {
        {true, "S.Start X.OnEnable S.Update S.LateUpdate",
         "X.Start X.Update S.Update X.LateUpdate S.LateUpdate"},
        {false, "S.Start X.OnEnable X.Start S.Update X.Update S.LateUpdate X.LateUpdate",
         "S.Update X.Update S.LateUpdate X.LateUpdate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetFirst ? "target ahead" : "target behind");
        // Both cases run in one test, so the objects of the first must be gone before the second.
        Engine::Get().ResetForTests();
        GameObject* x = nullptr;
        Activator* s = nullptr;
        if (c.targetFirst) {
            x = GameObject::Create("X");
            x->AddComponent<Recorder>();
            x->SetActive(false);
        }
        s = GameObject::Create("S")->AddComponent<Activator>();
        if (!c.targetFirst) {
            x = GameObject::Create("X");
            x->AddComponent<Recorder>();
            x->SetActive(false);
        }
        s->target = x;
        Journal::Clear();
        Frames(1);
        // With X ahead, its turn in the pass is over when S wakes it, and it gets no Update in
        // this frame either. With X behind, it starts and updates at once.
        EXPECT_EQ(Journal::Joined(), c.frame1);
        Journal::Clear();
        Frames(1);
        // Updates follow creation order, so X comes first in one case and S in the other; neither
        // starts again.
        EXPECT_EQ(Journal::Joined(), c.frame2);
    }
}

// What an update does to a later entry counts in the same loop; dead components' places
// in the lists are taken again by newcomers without either being called twice or late.
namespace {
// Runs a given function once from inside its Update, so that a test can change the world in the
// middle of the update loop.
class Meddler : public Component {
public:
    void Update() override {
        Journal::Add("M.Update");
        // The member is emptied before the call, while the old function lives on as a temporary
        // until it returns. It therefore runs in one frame only, and an empty function is not
        // called.
        if (act) std::exchange(act, nullptr)();
    }
    std::function<void()> act;
    static void Describe(TypeBuilder<Meddler>&) {}
};
}  // namespace
REGISTER_COMPONENT(Meddler, Component)

TEST_F(Lifecycle, AnUpdateChangingALaterComponentCountsInTheSameLoop) {
    struct Case {
        const char* name;
        // Optional state before the tested frame; its callbacks are cleared from the Journal. The
        // act function then runs inside M's Update, ahead of B's turn.
        std::function<void(GameObject* parent, GameObject* b, Recorder* rb)> prepare;
        std::function<void(GameObject* parent, GameObject* b, Recorder* rb)> act;
        const char* frame;
    };
    // Whatever switches B off or destroys it at once costs it the Update and LateUpdate of this
    // same frame. Whatever switches it on gives it both. Object::Destroy waits for the frame's
    // end, so B still runs its updates first.
    const Case cases[] = {
        {"disabled", nullptr, [](GameObject*, GameObject*, Recorder* rb) { rb->SetEnabled(false); },
         "M.Update B.OnDisable"},
        {"object deactivated", nullptr, [](GameObject*, GameObject* b, Recorder*) { b->SetActive(false); },
         "M.Update B.OnDisable"},
        {"parent deactivated", nullptr, [](GameObject* p, GameObject*, Recorder*) { p->SetActive(false); },
         "M.Update B.OnDisable"},
        {"destroyed at once", nullptr, [](GameObject*, GameObject*, Recorder* rb) { Object::DestroyImmediate(rb); },
         "M.Update B.OnDisable B.OnDestroy"},
        {"object destroyed at once", nullptr,
         [](GameObject*, GameObject* b, Recorder*) { Object::DestroyImmediate(b); },
         "M.Update B.OnDisable B.OnDestroy"},
        {"destroyed at the frame's end", nullptr, [](GameObject*, GameObject* b, Recorder*) { Object::Destroy(b); },
         "M.Update B.Update B.LateUpdate B.OnDisable B.OnDestroy"},
        {"enabled again", [](GameObject*, GameObject*, Recorder* rb) { rb->SetEnabled(false); },
         [](GameObject*, GameObject*, Recorder* rb) { rb->SetEnabled(true); },
         "M.Update B.OnEnable B.Update B.LateUpdate"},
        {"parent activated again", [](GameObject* p, GameObject*, Recorder*) { p->SetActive(false); },
         [](GameObject* p, GameObject*, Recorder*) { p->SetActive(true); },
         "M.Update B.OnEnable B.Update B.LateUpdate"},
        {"moved out of an inactive parent",
         [](GameObject* p, GameObject*, Recorder*) { p->SetActive(false); },
         [](GameObject*, GameObject* b, Recorder*) { b->transform()->SetParent(nullptr); },
         "M.Update B.OnEnable B.Update B.LateUpdate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().ResetForTests();
        // Created first, so that its Update comes before B's; the cases depend on that order.
        auto* m = GameObject::Create("M")->AddComponent<Meddler>();
        GameObject* parent = GameObject::Create("P");
        GameObject* b = GameObject::Create("B");
        b->transform()->SetParent(parent->transform());
        auto* rb = b->AddComponent<Recorder>();
        // With both Starts done, the cases that enable B again show OnEnable followed directly by
        // Update.
        Frames(1);  // both started
        if (c.prepare) c.prepare(parent, b, rb);
        Journal::Clear();
        // Captures the locals of this iteration by reference; it is used up by the frame run right
        // below, while they still exist.
        m->act = [&] { c.act(parent, b, rb); };
        Frames(1);
        EXPECT_EQ(Journal::Joined(), c.frame);
    }
}

TEST_F(Lifecycle, NewcomersInTheListPlacesOfDestroyedComponentsRunOncePerFrame) {
    // First in the update list, so the objects it destroys are still waiting for their turn in the
    // same loop.
    auto* m = GameObject::Create("M")->AddComponent<Meddler>();
    std::vector<GameObject*> doomed;
    for (const char* name : {"X", "Y", "Z"}) {
        doomed.push_back(GameObject::Create(name));
        doomed.back()->AddComponent<Recorder>();
    }
    Frames(1);
    // Destroyed in the middle of the loop, and newcomers made in that same update.
    m->act = [&] {
        // Each is gone before its Update, so only OnDisable and OnDestroy are journaled for it.
        for (GameObject* d : doomed) Object::DestroyImmediate(d);
        // Wakes at once but starts in the next frame, even though places in the list have just
        // become free.
        GameObject::Create("N1")->AddComponent<Recorder>();
    };
    Journal::Clear();
    Frames(1);
    EXPECT_EQ(Journal::Joined(),
              "M.Update X.OnDisable X.OnDestroy Y.OnDisable Y.OnDestroy Z.OnDisable Z.OnDestroy "
              "N1.Awake N1.OnEnable");
    // Made after the lists let go of the dead: they get the freed places.
    Journal::Clear();
    GameObject::Create("N2")->AddComponent<Recorder>();
    // Disabled right after its Awake and OnEnable: it must show up in neither frame below.
    GameObject::Create("N3")->AddComponent<Recorder>()->SetEnabled(false);
    // Two frames, so that a newcomer entered twice in a list, or called late, would show in the
    // sequence.
    Frames(2);
    // N1 woke a frame earlier and starts before N2. After that each of them updates once per
    // frame, behind M, in creation order.
    EXPECT_EQ(Journal::Joined(),
              "N2.Awake N2.OnEnable N3.Awake N3.OnEnable N3.OnDisable N1.Start N2.Start M.Update N1.Update N2.Update "
              "N1.LateUpdate N2.LateUpdate M.Update N1.Update N2.Update N1.LateUpdate N2.LateUpdate");
}
