/*
 * Covers building objects from scene and template data, copying them, and replacing one scene by
 * another. The components here expose fields for the data to fill, keep one global instance across
 * scenes, or watch a load from inside a coroutine. Tests load named content, then check fields,
 * references and the shared journal of callbacks. Many expectations depend on names and values in
 * that content, so the two must change together.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "Recorder.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Color.h"

namespace {
// Has one field of each kind the data can fill, including references to an object and to a
// component. The member kind is listed under the name "type", so the data name and the member name
// differ.
class Linker : public Component {
public:
    int number = 0;
    float ratio = 0;
    std::string title;
    Vector3 offset;
    Color tint;
    std::vector<int> list;
    bool flag = false;
    int kind = 0;
    Ref<GameObject> target;
    Ref<Recorder> recorder;
    static void Describe(TypeBuilder<Linker>& type) {
        type.Field("number", &Linker::number)
            .Field("ratio", &Linker::ratio)
            .Field("title", &Linker::title)
            .Field("offset", &Linker::offset)
            .Field("tint", &Linker::tint)
            .Field("list", &Linker::list)
            .Field("flag", &Linker::flag)
            .Field("type", &Linker::kind)
            .Field("target", &Linker::target)
            .Field("recorder", &Linker::recorder);
    }
};

class GlobalThing : public Component {
public:
    // Static, so it outlasts each scene and also each test; the fixture resets it.
    static inline Ref<GlobalThing> instance;
    static inline int awakes = 0;
    void Awake() override {
        // Counted before the duplicate check, so copies that are about to be destroyed count too.
        ++awakes;
        KeepFirstInstance(instance, this);
    }
};

class Loader : public Component {
public:
    std::vector<std::string> seen;
    Routine LoadAsync() {
        auto op = SceneManager::LoadSceneAsync("Second");
        // Starts below any real progress, so a first reading of 0 is recorded as well. After that,
        // only growth adds an entry.
        float last = -1;
        while (!op->isDone()) {
            if (op->progress() > last) seen.push_back("progress");
            last = op->progress();
            // Gives the frame back so that the load can advance; without this wait the loop would
            // never see it finish.
            co_await NextFrame{};
        }
        seen.push_back("done:" + SceneManager::GetActiveScene().name());
    }
};
}  // namespace
REGISTER_COMPONENT(Linker, Component)
REGISTER_COMPONENT(GlobalThing, Component)

class Scenes : public CoreTest {
protected:
    // The journal and the static members live as long as the process. Without this reset, one
    // test's entries and surviving instance would leak into the next one's expectations.
    void SetUp() override {
        CoreTest::SetUp();
        Journal::Clear();
        GlobalThing::instance = nullptr;
        GlobalThing::awakes = 0;
    }
};

TEST_F(Scenes, SceneDataBuildsFieldsReferencesTemplatesAndInactiveObjects) {
    // This load takes effect inside the call, so objects can be looked up without running a frame.
    ASSERT_TRUE(Engine::Get().LoadSceneNow("First"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    GameObject* root = GameObject::Find("Root");
    ASSERT_NE(root, nullptr);
    auto* l = root->GetComponent<Linker>();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->number, 7);
    EXPECT_FLOAT_EQ(l->ratio, 0.5f);
    EXPECT_EQ(l->title, "tHello");
    EXPECT_TRUE(l->offset == Vector3(1, 0, 2));
    EXPECT_TRUE(l->tint == Color(1, 0, 0, 1));
    EXPECT_EQ(l->list, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(l->flag);
    EXPECT_EQ(l->kind, 4) << "a field named \"type\" is set through \"fields\"";
    GameObject* child = GameObject::Find("Root/Child");
    EXPECT_EQ(l->target.get(), child);
    // A component reference resolves to the component on the named object, not to the object
    // itself.
    EXPECT_EQ(l->recorder.get(), child->GetComponent<Recorder>());
    // The child's world position follows the rotated parent: local +z turns to +x.
    EXPECT_TRUE(child->transform()->position() == Vector3(2, 2, 3));
    // Only active objects were woken; the sleeper waits for its activation.
    EXPECT_EQ(Journal::Joined(), "child.Awake child.OnEnable mast.Awake mast.OnEnable");
    // Looked up through its parent's transform, which finds the child although it is inactive.
    GameObject* sleeper = root->transform()->Find("Sleeper")->gameObject();
    EXPECT_FALSE(sleeper->activeSelf());

    // The template copy keeps its own references inside itself and takes the override.
    GameObject* boat = GameObject::Find("Boat");
    ASSERT_NE(boat, nullptr);
    auto* bl = boat->GetComponent<Linker>();
    EXPECT_EQ(bl->number, 99);
    // The reference must lead to this copy's own mast, not to the mast of the template.
    EXPECT_EQ(bl->target.get(), boat->transform()->Find("Mast")->gameObject());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Scenes, BadContentIsLoggedNotFatal) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Broken"));
    // The object is still created although parts of its description are rejected.
    EXPECT_NE(GameObject::Find("X"), nullptr);
    EXPECT_EQ(errors.size(), 3u);  // unknown type, unknown field, value that does not fit
    EXPECT_FALSE(Engine::Get().LoadSceneNow("Missing"));
    EXPECT_TRUE(Logged("Missing"));
}

TEST_F(Scenes, SyncLoadTakesEffectAtEndOfFrameSurvivorsAndGlobalSingletons) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("First"));
    Ref<GlobalThing> first = GlobalThing::instance;
    ASSERT_TRUE(first);
    // Gets the first frame's callbacks over with before the journal is cleared, so the string
    // expected below contains no Start entries.
    Frames(1);
    Journal::Clear();
    SceneManager::LoadScene("Second");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");  // code after the request
    EXPECT_NE(GameObject::Find("Root"), nullptr);
    // The old scene still gets its full Update and LateUpdate in this frame, and only then is it
    // replaced.
    Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(GameObject::Find("Root"), nullptr);
    // Parents' callbacks before their children's, children still alive, then the new scene.
    EXPECT_EQ(Journal::Joined(),
              "child.Update mast.Update child.LateUpdate mast.LateUpdate "
              "child.OnDisable child.OnDestroy mast.OnDisable mast.OnDestroy "
              "other.Awake other.OnEnable");
    // The first global instance survived; the second scene's copy destroyed itself.
    EXPECT_EQ(GlobalThing::instance.get(), first.get());
    // One Awake from each scene: the second instance did wake before it was discarded.
    EXPECT_EQ(GlobalThing::awakes, 2);
    // One more frame, after which the discarded duplicate is no longer found.
    Frames(1);
    EXPECT_EQ(GameObject::FindObjectsOfType<GlobalThing>().size(), 1u);
    EXPECT_EQ(first->gameObject()->scene(), &Engine::Get().persistentScene());
}

TEST_F(Scenes, AsyncLoadReportsProgressOverFramesAndCompletes) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("First"));
    GameObject* holder = GameObject::Create("Holder");
    // The coroutine runs on this object. If it were destroyed with the old scene, the coroutine
    // would stop before it could log "done".
    Object::DontDestroyOnLoad(holder);
    auto* loader = holder->AddComponent<Loader>();
    loader->StartCoroutine(loader->LoadAsync());
    Frames(6);
    ASSERT_FALSE(loader->seen.empty());
    EXPECT_EQ(loader->seen.back(), "done:Second");
    // At least two progress entries plus the final "done" entry.
    EXPECT_GE(loader->seen.size(), 3u);  // progress seen growing over several frames
    EXPECT_NE(GameObject::Find("Other"), nullptr);
}

TEST_F(Scenes, InstantiateCopiesHierarchyWithCloneNameAndInactiveTemplates) {
    GameObject* boat = Templates::Get("Prefabs/Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(Journal::Joined(), "");  // templates are inert
    GameObject* copy = Object::Instantiate(*boat, {1, 0, 0}, Quaternion::identity);
    EXPECT_EQ(copy->name(), "Boat(Clone)");
    EXPECT_EQ(Journal::Joined(), "mast.Awake mast.OnEnable");
    auto* l = copy->GetComponent<Linker>();
    EXPECT_EQ(l->target.get(), copy->transform()->Find("Mast")->gameObject());
    // Compared with the template's mast as well, since a plain copy of the reference would still
    // point there.
    EXPECT_NE(l->target.get(), boat->transform()->Find("Mast")->gameObject());
    // The copy was placed at x = 1, and the mast sits 3 above its root.
    EXPECT_TRUE(copy->transform()->Find("Mast")->position() == Vector3(1, 3, 0));

    GameObject* hidden = Templates::Get("Prefabs/Hidden");
    GameObject* parent = GameObject::Create("Parent");
    GameObject* h = Object::Instantiate(*hidden, parent->transform());
    EXPECT_FALSE(h->activeSelf());
    EXPECT_EQ(h->transform()->parent(), parent->transform());
    // Unchanged: copying an inactive template wakes nothing, even under an active parent.
    EXPECT_EQ(Journal::Joined(), "mast.Awake mast.OnEnable");
    h->SetActive(true);
    EXPECT_EQ(Journal::Joined(), "mast.Awake mast.OnEnable hidden.Awake hidden.OnEnable");
    // An active original copied under an active parent comes alive there at once.
    GameObject* hung = Object::Instantiate(*boat, {0, 0, 0}, Quaternion::identity, parent->transform());
    EXPECT_EQ(hung->transform()->parent(), parent->transform());
    EXPECT_EQ(Journal::Joined(), "mast.Awake mast.OnEnable hidden.Awake hidden.OnEnable mast.Awake mast.OnEnable");

    // A live scene object can be copied too.
    GameObject* again = Object::Instantiate(*copy);
    // The suffix is added to the name the original has now, so copying a copy doubles it.
    EXPECT_EQ(again->name(), "Boat(Clone)(Clone)");
    EXPECT_EQ(Templates::Get("Prefabs/None"), nullptr);
}

TEST_F(Scenes, ContentRefersToOtherTemplatesAndATemplateReferringToItselfIsRefused) {
    GameObject* tender = Templates::Get("Prefabs/Tender");
    ASSERT_NE(tender, nullptr);
    GameObject* boat = Templates::Get("Prefabs/Boat");
    EXPECT_EQ(tender->GetComponent<Linker>()->target.get(), boat);
    // A copy keeps pointing at the template: it is outside the copied objects.
    GameObject* copy = Object::Instantiate(*tender);
    EXPECT_EQ(copy->GetComponent<Linker>()->target.get(), boat);
    GameObject* looped = Templates::Get("Prefabs/Looped");
    ASSERT_NE(looped, nullptr);
    // Only the reference to itself is dropped and stays null; the template is still built.
    EXPECT_EQ(looped->GetComponent<Linker>()->target.get(), nullptr);
}

TEST_F(Scenes, ATemplateFirstMetInASceneIsBuiltFromItsDocumentAndItsOriginalLaterWhenAsked) {
    // Drops originals built by earlier tests, so that the first load below has none to copy from.
    Templates::Clear();
    auto boatIn = [](const char* scene) {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a lambda that returns a
        // value.
        EXPECT_TRUE(Engine::Get().LoadSceneNow(scene));
        return GameObject::Find("Boat");
    };
    // Each copy, from the document or from the original, holds the node's override and
    // references into itself.
    auto expectCopy = [](GameObject* boat) {
        // A failed ASSERT leaves only this lambda, not the test that called it.
        ASSERT_NE(boat, nullptr);
        auto* l = boat->GetComponent<Linker>();
        EXPECT_EQ(l->number, 99);
        ASSERT_NE(boat->transform()->Find("Mast"), nullptr);
        EXPECT_EQ(l->target.get(), boat->transform()->Find("Mast")->gameObject());
        EXPECT_TRUE(boat->transform()->Find("Mast")->position() == Vector3(5, 3, 0));
    };
    GameObject* fromDocument = boatIn("First");
    expectCopy(fromDocument);
    // The original, built only now, has the template's own values and points into itself.
    GameObject* original = Templates::Get("Prefabs/Boat");
    ASSERT_NE(original, nullptr);
    // A second request returns the same object instead of building another.
    EXPECT_EQ(Templates::Get("Prefabs/Boat"), original);
    EXPECT_EQ(original->GetComponent<Linker>()->number, 1);
    EXPECT_EQ(original->GetComponent<Linker>()->target.get(), original->transform()->Find("Mast")->gameObject());
    // The original belongs to no scene, so replacing the scene in the next step leaves it in
    // place.
    EXPECT_EQ(original->scene(), nullptr);
    GameObject* fromOriginal = boatIn("First");
    expectCopy(fromOriginal);
    EXPECT_NE(fromOriginal->transform()->Find("Mast"), original->transform()->Find("Mast"));
    // Still 1: the override of 99 was written to the copy and did not reach the original.
    EXPECT_EQ(original->GetComponent<Linker>()->number, 1);
    EXPECT_TRUE(errors.empty());
}
