/*
 * Drives each frame, from clocks and physics steps through Start, Update, routines and LateUpdate
 * to deletion and scene replacement. Attached components pass through AwakeComponent, which files
 * them in the update lists and the start queue; RunStarts and RunUpdates then work from those.
 * Callbacks may destroy or create nearly anything, so the code holds `detail::Life` handles, whose
 * `object` is null once its owner is dead, and checks again after calling out. Structural changes
 * are put off to fixed points: list entries wait for a merge, while destroy requests and scene
 * loads wait for the end of the frame.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>
#include <fstream>

#include "platform/core/Application.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/DocumentBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/JsonDocuments.h"
#include "platform/core/RoutineState.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/UpdateStates.h"
#include "platform/http/Http.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"

// ---------------------------------------------------------------------------------------
// Update lists: entries sorted by (execution order, creation serial). Entries added during
// a frame wait in `pending` until the next Start phase, so iteration never sees a shift.
// Whether an entry is called is read from its slot in UpdateStates, which the components
// keep current; entries of dead components leave at the next merge.

struct Engine::Entry {
    // Followed only when the slot says the component runs, because an entry can outlive its
    // component until the next merge.
    Component* component;
    std::uint32_t slot;
    int order;
    // Unique per component, which makes the ordering total: two entries of one list never tie, so
    // the unstable std::sort in Merge still gives one fixed result.
    unsigned long long serial;
    // Lower execution order first, then older serial: (-5, 40) comes before (0, 3), which comes
    // before (0, 12).
    bool operator<(const Entry& o) const {
        return order != o.order ? order < o.order : serial < o.serial;
    }
};

struct Engine::UpdateList {
    std::vector<Entry> entries;
    std::vector<Entry> pending;

    // Must not run while RunUpdates walks `entries`, since it erases and reallocates. Dead entries
    // leave both vectors first, so that none of them is carried over by the merge.
    void Merge() {
        const UpdateStates& states = UpdateStates::Shared();
        if (states.anyDropped()) {
            const auto dead = [&states](const Entry& e) { return states.Dead(e.slot); };
            std::erase_if(entries, dead);
            std::erase_if(pending, dead);
        }
        if (pending.empty()) return;
        std::sort(pending.begin(), pending.end());
        // Usual case: the new entries all sort after the old ones and can be appended. With (0,
        // 12) last, a pending (0, 13) is appended, while a pending (-5, 13) needs the full merge
        // below.
        if (entries.empty() || !(pending.front() < entries.back())) {
            entries.insert(entries.end(), pending.begin(), pending.end());
        } else {
            std::vector<Entry> merged;
            merged.reserve(entries.size() + pending.size());
            std::merge(entries.begin(), entries.end(), pending.begin(), pending.end(),
                       std::back_inserter(merged));
            entries = std::move(merged);
        }
        pending.clear();
    }
};

// Holds the handle instead of a pointer, so an object that dies before its turn is simply skipped.
// `when` matters only in timedDoomed_; entries of doomed_ carry 0.
struct Engine::Doomed {
    std::shared_ptr<detail::Life> life;
    double when;
};

// State of one asynchronous load between frames. `begun` and `built` tell ProcessSceneLoad which
// stage comes next: read, build in portions, or activate.
struct Engine::AsyncLoad {
    std::shared_ptr<AsyncOperation> op;
    DocumentBuilder builder;
    bool begun = false;
    bool built = false;
};

namespace {
// Objects built per frame by an asynchronous scene load.
constexpr int asyncNodesPerFrame = 64;

// Maps a scene name to its description: "Menu" is looked up as "Scenes/Menu" with the extension
// ".scene.json". Empty when nothing matches.
std::optional<std::filesystem::path> SceneFile(const std::string& name) {
    return Resources::Resolve("Scenes/" + name, {".scene.json"});
}

// Logs the reason for either failure itself, so callers only need to test for an empty result.
std::optional<JsonTree> ReadSceneDocument(const std::string& name) {
    auto path = SceneFile(name);
    if (!path) {
        Log::Error("Scene '" + name + "' couldn't be loaded: there is no scene of that name");
        return std::nullopt;
    }
    std::string problem;
    auto doc = JsonDocuments::ReadTree(*path, problem);
    if (!doc) Log::Error("Scene '" + name + "' couldn't be loaded: its description " + path->string() + " " + problem);
    return doc;
}

// Visits the object before its children, over the live hierarchy. `f` must therefore not destroy
// or move objects; code that runs callbacks goes through ForLiveComponents.
template <class F> void ForSubtree(GameObject* go, F&& f) {
    f(go);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) ForSubtree(t->GetChild(i)->gameObject(), f);
}

// Calls `each(object, component)` for the components of the subtree in pre-order, over a
// snapshot of handles taken first: callbacks may change the hierarchy, so objects and
// components that die on the way are skipped, and so are objects for which `keep` (asked
// when their turn comes) says no.
template <class Keep, class Each> void ForLiveComponents(GameObject* root, Keep keep, Each each) {
    std::vector<std::shared_ptr<detail::Life>> objects;
    ForSubtree(root, [&](GameObject* g) { objects.push_back(g->life()); });
    std::vector<std::shared_ptr<detail::Life>> components;
    for (auto& life : objects) {
        auto* g = static_cast<GameObject*>(life->object);
        if (!g || !keep(g)) continue;
        // The component list is taken when the object's turn comes. A component that an earlier
        // object's callback added here is included; one added during this object's own turn is
        // not.
        components.clear();
        for (auto& c : g->components()) components.push_back(c->life());
        for (auto& cl : components)
            if (auto* c = static_cast<Component*>(cl->object); c && life->object) each(g, c);
    }
}
}  // namespace

// Built on first use and shared by the whole process.
Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

// The active scene and both lists exist from here on, because activeScene() and the merge code
// dereference them without a test.
Engine::Engine()
    : active_(std::make_unique<Scene>("")),
      updates_(std::make_unique<UpdateList>()),
      lateUpdates_(std::make_unique<UpdateList>()) {
    // Replies of HTTP requests reach the game thread with the frame's input.
    AddSystem(EnginePhase::Input, [] { Http::Pump(); });
}

// The enum value is the index into systems_, so that array needs as many elements as EnginePhase
// has values. Systems run in the order they were added. One must not add another to its own phase
// while running, as the loops iterate over the vector directly.
void Engine::AddSystem(EnginePhase phase, std::function<void()> system) {
    systems_[static_cast<int>(phase)].push_back(std::move(system));
}

// Listeners are called in the order added, at the end of ReplaceActiveScene, and stay until
// ResetForTests.
void Engine::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    sceneLoaded_.push_back(std::move(listener));
}

// ---------------------------------------------------------------------------------------
// The frame.

void Engine::RunFrame(float deltaSeconds) {
    inFrame_ = true;
    ++frame_;
    Time::frameCount_ = static_cast<int>(frame_);
    Time::unscaledDeltaTime_ = deltaSeconds;
    Time::unscaledTime_ += deltaSeconds;
    Time::realtime_ += deltaSeconds;
    // Only game time is capped and scaled. With a maximum of 1/3 s and a scale of 1, a frame of 2
    // s adds 2 to unscaledTime_ but about 0.333 to time_, which keeps a long stall from causing a
    // burst of physics steps.
    Time::deltaTime_ = std::min(deltaSeconds, Time::maximumDeltaTime_) * Time::timeScale_;
    Time::time_ += Time::deltaTime_;

    // 1. Physics steps follow game time.
    fixedAccumulator_ += Time::deltaTime_;
    // Whole steps are taken and the rest is kept for the next frame: 0.05 s at a step of 0.02 s
    // gives two steps and leaves 0.01. The small tolerance lets a step run when rounding leaves
    // the sum just short of it.
    while (fixedAccumulator_ >= Time::fixedDeltaTime_ - 1e-9) {
        fixedAccumulator_ -= Time::fixedDeltaTime_;
        Time::fixedTime_ += Time::fixedDeltaTime_;
        ++Time::fixedStepCount_;
        for (auto& s : systems_[static_cast<int>(EnginePhase::FixedStep)]) s();
        ResumeRoutines(false, true);
    }
    // 2. Input.
    for (auto& s : systems_[static_cast<int>(EnginePhase::Input)]) s();
    // 3.-6.
    RunStarts();
    RunUpdates(false);
    ResumeRoutines(false, false);
    RunUpdates(true);
    // 7.
    ResumeRoutines(true, false);
    for (auto& s : systems_[static_cast<int>(EnginePhase::EndOfFrame)]) s();
    // 8.-9.
    ProcessDestroys();
    // Comes after the callbacks and deletions of the frame, so the scene is not replaced while a
    // queue or update list is being walked.
    ProcessSceneLoad();
    // Finished routines stay in the vector until here.
    std::erase_if(routines_, [](const auto& r) { return r->done; });
    inFrame_ = false;
}

// Turns an exception into a log entry, so one failing callback does not keep the remaining
// components and phases from running.
void Engine::Invoke(Component* c, void (Component::*callback)(), const char* what) {
    try {
        (c->*callback)();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in ") + what + " of '" + c->name() + "': " + e.what());
    } catch (...) {
        Log::Error(std::string("Exception in ") + what + " of '" + c->name() + "'");
    }
}

// Slots are released only after both lists have dropped their dead entries. Released earlier, a
// slot could be taken by a new component while an old entry still pointed at it.
void Engine::MergeUpdateLists() {
    updates_->Merge();
    lateUpdates_->Merge();
    // Neither list refers to a dead component's slot any more.
    UpdateStates::Shared().Release();
}

void Engine::RunStarts() {
    MergeUpdateLists();
    if (requeued_) {
        // Cleared before the pass, because EnableComponent may set it again during the pass; that
        // value must last until the next frame's sort.
        requeued_ = false;
        // Restores Awake order after a component came back: start orders 3, 7, 5 become 3, 5, 7.
        // Dead handles count as 0 and move to the front, since real orders begin at 1.
        std::stable_sort(startQueue_.begin(), startQueue_.end(), [](const auto& a, const auto& b) {
            auto order = [](const auto& life) {
                auto* c = static_cast<Component*>(life->object);
                return c ? c->startOrder_ : 0;
            };
            return order(a) < order(b);
        });
    }
    // Starts may queue further components (Awake of objects they create); those start
    // in this same pass, as they are appended to the queue. A component that is not
    // enabled in an active object leaves the queue: EnableComponent puts it back, into
    // the next frame's queue when that happens during this pass.
    inStartPass_ = true;
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        // A copy of the handle, since a Start that creates components can make the queue
        // reallocate.
        auto life = startQueue_[i];
        auto* c = static_cast<Component*>(life->object);
        if (!c || c->started_) continue;
        c->inStartQueue_ = false;
        if (!c->isActiveAndEnabled()) continue;
        // Set before the call: a Start that throws is not tried again, and toggling the component
        // inside its own Start does not queue it once more.
        c->started_ = true;
        c->RefreshUpdateState();
        Invoke(c, &Component::Start, "Start");
    }
    inStartPass_ = false;
    // Components that came back during the pass become the next frame's queue, and the old buffer
    // is kept for reuse.
    startQueue_.swap(nextStartQueue_);
    nextStartQueue_.clear();
    // A second merge, so components awoken during the Start pass are already in the lists for this
    // frame's Update.
    MergeUpdateLists();
}

// Update and LateUpdate share this loop. New components go to `pending`, so `entries` keeps its
// size and addresses throughout.
void Engine::RunUpdates(bool late) {
    UpdateList& list = late ? *lateUpdates_ : *updates_;
    auto callback = late ? &Component::LateUpdate : &Component::Update;
    const UpdateStates& states = UpdateStates::Shared();
    const size_t count = list.entries.size();
    for (size_t i = 0; i < count; ++i) {
        // The next component is fetched while this one runs (the call reads its first
        // line at once). A dead one's address is only prefetched, never read.
        if (i + 1 < count) __builtin_prefetch(list.entries[i + 1].component);
        const Entry& e = list.entries[i];
        // The state is read right before the call, so a component switched off by one that ran
        // earlier in this loop is skipped in the same frame.
        if (states.Runs(e.slot)) Invoke(e.component, callback, late ? "LateUpdate" : "Update");
    }
}

// ---------------------------------------------------------------------------------------
// Lifecycle.

void Engine::OnComponentAttached(Component* c) {
    // Given even to components outside a scene, so that Update order follows creation and not the
    // moment of activation.
    c->serial_ = nextSerial_++;
    GameObject* go = c->gameObject_;
    // Awake is left to ActivateSubtree, which runs once the object is in a scene and active.
    if (!go->scene_ || !go->activeInHierarchy_) return;
    AwakeComponent(c);
    // Tested anew after Awake, which may have disabled the component, deactivated its object or
    // already led to OnEnable.
    if (c->enabled_ && c->life()->object && go->activeInHierarchy_ && !c->enableCalled_)
        EnableComponent(c);
}

void Engine::AwakeComponent(Component* c) {
    c->awoken_ = true;
    const TypeInfo* type = c->type_;
    if (type && (type->hasUpdate || type->hasLateUpdate)) {
        // One slot serves both lists, so a single state switches Update and LateUpdate together. A
        // negative value means that no slot has been taken yet.
        if (c->updateSlot_ < 0) {
            c->updateSlot_ = static_cast<std::int32_t>(UpdateStates::Shared().Take());
            c->RefreshUpdateState();
        }
        const auto slot = static_cast<std::uint32_t>(c->updateSlot_);
        if (type->hasUpdate) updates_->pending.push_back({c, slot, type->executionOrder, c->serial_});
        if (type->hasLateUpdate) lateUpdates_->pending.push_back({c, slot, type->executionOrder, c->serial_});
    }
    // Queued before Awake runs, so start order follows the order in which Awakes begin. If A's
    // Awake creates B, A gets 1 and B gets 2, and A starts first. The flag also keeps
    // EnableComponent from queuing it twice.
    c->inStartQueue_ = true;
    c->startOrder_ = nextStartOrder_++;
    startQueue_.push_back(c->life());
    Invoke(c, &Component::Awake, "Awake");
}

void Engine::EnableComponent(Component* c) {
    // Pairs the callbacks: OnEnable is due only while this is false, OnDisable only while it is
    // true. Set before the call, so that nested activation does not repeat it.
    c->enableCalled_ = true;
    // Applies to a component that RunStarts dropped because it was disabled or inactive at its
    // turn. It keeps its old startOrder_, hence the request for a sort.
    if (c->awoken_ && !c->started_ && !c->inStartQueue_) {
        c->inStartQueue_ = true;
        requeued_ = true;
        (inStartPass_ ? nextStartQueue_ : startQueue_).push_back(c->life());
    }
    Invoke(c, &Component::OnEnable, "OnEnable");
}

void Engine::DisableComponent(Component* c) {
    c->enableCalled_ = false;
    Invoke(c, &Component::OnDisable, "OnDisable");
}

void Engine::ActivateSubtree(GameObject* go) {
    // Flags are already set for the whole subtree; callbacks run over a snapshot of the
    // objects that became active, each checked again before its turn.
    ForLiveComponents(go, [](GameObject* g) { return g->activeInHierarchy_ && g->scene_; },
                      [this](GameObject* g, Component* c) {
                          // Asked again per component, since an earlier component of the same
                          // object may have deactivated it.
                          if (!g->activeInHierarchy_) return;
                          if (!c->awoken_) AwakeComponent(c);
                          if (c->life()->object && c->enabled_ && !c->enableCalled_ &&
                              g->activeInHierarchy_)
                              EnableComponent(c);
                      });
}

void Engine::DeactivateSubtree(GameObject* go) {
    // An object that a callback has made active again in the meantime is passed over.
    ForLiveComponents(go, [](GameObject* g) { return !g->activeInHierarchy_; },
                      [this](GameObject*, Component* c) {
                          StopRoutines(c);
                          if (c->enableCalled_) DisableComponent(c);
                      });
}

// Callbacks follow the effective state, not activeSelf_. Switching on a child of an inactive
// parent changes its own flag, but activeInHierarchy_ stays false and nothing is called. The flags
// of the whole subtree are settled before the first callback.
void Engine::SetActiveState(GameObject* go, bool active) {
    if (go->activeSelf_ == active) return;
    go->activeSelf_ = active;
    bool before = go->activeInHierarchy_;
    go->RefreshActiveInHierarchy(false);
    if (!go->scene_ || before == go->activeInHierarchy_) return;
    if (go->activeInHierarchy_) ActivateSubtree(go);
    else DeactivateSubtree(go);
}

// Runs no callbacks, so a caller can place several trees before waking any. `root` must have no
// parent.
void Engine::AddToScene(GameObject* root, Scene* scene) {
    ForSubtree(root, [&](GameObject* g) { g->scene_ = scene; });
    scene->AddRoot(root);
}

// Unlinks, relinks and moves the subtree to the parent's scene before any callback, so callbacks
// see the finished hierarchy. Without a new parent the object becomes a root of the scene it is
// already in.
void Engine::Reparent(GameObject* go, GameObject* newParent) {
    Transform* t = go->transform_;
    Transform* oldParent = t->parent_;
    // An object outside every scene (a fresh copy) has had no callbacks yet, whatever
    // flags it carries from its original: joining an active tree activates it.
    const bool wasInScene = go->scene_ != nullptr;
    if (oldParent) {
        auto& kids = oldParent->children_;
        // Relies on parent_ and children_ agreeing: t is in its parent's list exactly once. The
        // order of the remaining siblings is kept.
        kids.erase(std::find(kids.begin(), kids.end(), t));
    } else if (go->scene_) {
        go->scene_->RemoveRoot(go);
    }
    t->parent_ = newParent ? newParent->transform_ : nullptr;
    Scene* scene = newParent ? newParent->scene_ : go->scene_;
    if (newParent) newParent->transform_->children_.push_back(t);
    if (scene != go->scene_) ForSubtree(go, [&](GameObject* g) { g->scene_ = scene; });
    if (!newParent && scene) scene->AddRoot(go);

    bool before = wasInScene && go->activeInHierarchy_;
    // Needs the new parent_ in place, because the refresh reads the parent's state.
    go->RefreshActiveInHierarchy(false);
    if (!go->scene_ || before == go->activeInHierarchy_) return;
    if (go->activeInHierarchy_) ActivateSubtree(go);
    else DeactivateSubtree(go);
}

void Engine::ActivateIfActive(GameObject* root) {
    if (root->scene_ && root->activeInHierarchy_) ActivateSubtree(root);
}

// The object is reached through its scene's roots and deleted by DeleteHierarchy. Components
// attached later get their Awake from OnComponentAttached, as scene_ is already set.
GameObject* Engine::CreateInScene(std::string name) {
    auto* go = new GameObject(std::move(name));
    AddToScene(go, active_.get());
    return go;
}

// Moves the whole tree, whichever of its objects was passed, as a scene holds roots. No callbacks
// run; being in persistent_ is what keeps the tree out of ReplaceActiveScene's clearing.
void Engine::MarkSurvivesLoads(GameObject* go) {
    GameObject* root = go->transform_->root()->gameObject();
    if (root->scene_ == &persistent_ || !root->scene_) return;
    root->scene_->RemoveRoot(root);
    AddToScene(root, &persistent_);
}

// ---------------------------------------------------------------------------------------
// Destruction.

void Engine::RequestDestroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        timedDoomed_.push_back({object->life(), Time::timeAsDouble() + delay});
        return;
    }
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    doomed_.push_back({object->life(), 0});
}

void Engine::ProcessDestroys() {
    for (size_t i = 0; i < timedDoomed_.size();) {
        // Due at the end of the first frame that reaches the time: requested at 2.0 with a delay
        // of 1.5, the object goes once the clock reads at least 3.5. Going through RequestDestroy
        // drops objects that are already queued.
        if (timedDoomed_[i].when <= Time::timeAsDouble()) {
            if (Object* o = timedDoomed_[i].life->object) RequestDestroy(o, 0);
            timedDoomed_.erase(timedDoomed_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy callbacks may destroy further objects; they go in this same pass.
    for (size_t i = 0; i < doomed_.size(); ++i) {
        // Indexing and a copied handle are needed here, because DestroyNow can append to doomed_
        // and reallocate it.
        auto life = doomed_[i].life;
        if (Object* o = life->object) DestroyNow(o);
    }
    doomed_.clear();
}

void Engine::CallbacksBeforeDestroy(GameObject* go) {
    // Parents first; the children are still alive when their parent's callbacks run.
    ForLiveComponents(go,
                      [](GameObject* g) {
                          // Marks every object when its turn comes, so that a destroy request from
                          // its own callbacks is not queued again.
                          g->destroyPending_ = true;
                          return true;
                      },
                      [this](GameObject*, Component* c) {
                          StopRoutines(c);
                          if (c->enableCalled_) DisableComponent(c);
                          if (c->awoken_) {
                              // Cleared first, so OnDestroy runs at most once for this Awake, even
                              // if the callback leads back here. A component that was never awoken
                              // gets no OnDestroy.
                              c->awoken_ = false;
                              Invoke(c, &Component::OnDestroy, "OnDestroy");
                          }
                      });
}

// Deletion only; the callbacks must have run already. Unlinking comes first, so neither the parent
// nor the scene keeps a pointer to the deleted object.
void Engine::DeleteHierarchy(GameObject* go) {
    Transform* t = go->transform_;
    if (t->parent_) {
        auto& kids = t->parent_->children_;
        kids.erase(std::find(kids.begin(), kids.end(), t));
        t->parent_ = nullptr;
    } else if (go->scene_) {
        go->scene_->RemoveRoot(go);
    }
    delete go;  // deletes the children and components with it
}

void Engine::DestroyComponent(Component* c) {
    // Every other component and the hierarchy use the Transform, so it goes only with its object.
    // The pending mark is taken back because the component lives on.
    if (c == c->gameObject_->transform_) {
        Log::Error("Destroying the Transform of '" + c->name() + "' is not allowed");
        c->destroyPending_ = false;
        return;
    }
    auto life = c->life();
    StopRoutines(c);
    if (c->enableCalled_) DisableComponent(c);
    if (c->awoken_ && life->object) {
        c->awoken_ = false;
        Invoke(c, &Component::OnDestroy, "OnDestroy");
    }
    // The callbacks may already have destroyed the component or its object; there is nothing left
    // to erase then.
    if (!life->object) return;
    auto& comps = c->gameObject_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](auto& p) { return p.get() == c; });
    // components_ owns the component, so erasing the element deletes it.
    if (it != comps.end()) comps.erase(it);
}

// Objects that are neither a GameObject nor a Component are left untouched.
void Engine::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Kept across the callbacks, which may delete the object themselves.
        auto life = go->life();
        CallbacksBeforeDestroy(go);
        if (life->object) DeleteHierarchy(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponent(c);
    }
}

// ---------------------------------------------------------------------------------------
// Scenes.

void Engine::LoadScene(const std::string& name) {
    pendingScene_ = name;
    pendingAsync_.reset();
}

// Nothing is read yet. The returned operation is shared with the load, which reports progress_ and
// done_ through it.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    asyncLoad_ = std::make_unique<AsyncLoad>();
    asyncLoad_->op = op;
    return op;
}

void Engine::ClearScene(Scene& scene) {
    // Callbacks first for every root (parents before children), then the deletion.
    std::vector<std::shared_ptr<detail::Life>> roots;
    // Handles are collected first, since callbacks may change roots_. The deletion loop reads
    // roots_ afresh, so it also takes roots that callbacks added; it ends because DeleteHierarchy
    // removes each root from the scene.
    for (GameObject* r : scene.roots_) roots.push_back(r->life());
    for (auto& life : roots)
        if (auto* go = static_cast<GameObject*>(life->object)) CallbacksBeforeDestroy(go);
    while (!scene.roots_.empty()) DeleteHierarchy(scene.roots_.back());
}

void Engine::ReplaceActiveScene(const std::string& name, std::vector<GameObject*> roots,
                                const std::vector<GameObject*>& survivors) {
    // The old objects are gone before the new ones wake, so an Awake cannot find them. persistent_
    // is not touched.
    ClearScene(*active_);
    std::erase_if(startQueue_, [](const auto& life) { return !life->object; });
    active_ = std::make_unique<Scene>(name);
    // Every object belongs to the scene before the first Awake, so Awake can find any.
    for (GameObject* r : roots) AddToScene(r, active_.get());
    for (GameObject* r : roots)
        if (r->life()->object && r->activeInHierarchy_) ActivateSubtree(r);
    // Survivors wake as part of the new scene and move to persistent_ afterwards. One destroyed by
    // an Awake is skipped.
    for (GameObject* s : survivors)
        if (s->life()->object) MarkSurvivesLoads(s);
    Log::Info("Scene loaded: " + name);
    // Listeners see objects after Awake and OnEnable but before Start, which waits for the next
    // RunStarts.
    for (auto& l : sceneLoaded_) l(*active_);
}

bool Engine::HasScene(const std::string& name) { return SceneFile(name).has_value(); }

// Returns false, with the current scene intact, if the description is missing, unreadable or
// refused. The builder's verdict is final only after Finish.
bool Engine::LoadSceneNow(const std::string& name) {
    auto doc = ReadSceneDocument(name);
    if (!doc) return false;
    DocumentBuilder builder;
    if (!builder.Begin(std::move(*doc), name)) return false;
    auto roots = builder.Finish();
    // A document the builder refused leaves the current scene as it is.
    if (!builder.ok()) return false;
    ReplaceActiveScene(name, std::move(roots), builder.survivors());
    return true;
}

void Engine::ProcessSceneLoad() {
    if (!pendingScene_.empty()) {
        // The request is taken out before loading, so an Awake of the new scene can call LoadScene
        // and have it honoured next frame. A moved-from string has no guaranteed content, hence
        // the clear().
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        asyncLoad_.reset();  // a direct load wins over an asynchronous one in progress
        LoadSceneNow(name);
        return;
    }
    if (!asyncLoad_) return;
    AsyncLoad& load = *asyncLoad_;
    if (!load.begun) {
        // First frame: read and parse the description.
        load.begun = true;
        auto doc = ReadSceneDocument(load.op->sceneName_);
        if (!doc || !load.builder.Begin(std::move(*doc), load.op->sceneName_)) {
            // done_ is set on failure too, so it means finished, not loaded. The current scene
            // stays.
            load.op->done_ = true;
            asyncLoad_.reset();
            return;
        }
        load.op->progress_ = 0.1f;
        return;
    }
    if (!load.built) {
        // Each frame builds one portion. At 64 objects per call, 150 objects take at least three
        // frames, after the one that read the file and before the one that activates. Building
        // covers progress 0.1 to 0.9; half built reads 0.5.
        load.built = load.builder.Step(asyncNodesPerFrame);
        load.op->progress_ = 0.1f + 0.8f * load.builder.progress();
        return;  // activation comes at the end of the next frame at the earliest
    }
    auto op = load.op;
    auto roots = load.builder.Finish();
    auto survivors = load.builder.survivors();
    const bool refused = !load.builder.ok();
    // Everything needed was taken out of `load`, which dies here. Resetting before the activation
    // matters: an Awake may call LoadSceneAsync, and that new request must not be discarded
    // afterwards.
    asyncLoad_.reset();
    if (refused) {
        op->done_ = true;
        return;
    }
    ReplaceActiveScene(op->sceneName_, std::move(roots), survivors);
    op->progress_ = 1.0f;
    op->done_ = true;
}

// The systems run first, while the objects still exist. The final merge drops the entries of the
// destroyed components and releases their slots.
void Engine::Shutdown() {
    for (auto& s : systems_[static_cast<int>(EnginePhase::Shutdown)]) s();
    ClearScene(*active_);
    ClearScene(persistent_);
    routines_.clear();
    startQueue_.clear();
    nextStartQueue_.clear();
    MergeUpdateLists();
}

// Systems added with AddSystem stay registered, while scene listeners are dropped. The serial and
// start order counters keep counting, since only their relative order matters.
void Engine::ResetForTests() {
    for (auto& s : systems_[static_cast<int>(EnginePhase::Reset)]) s();
    ClearScene(*active_);
    ClearScene(persistent_);
    active_ = std::make_unique<Scene>("");
    routines_.clear();
    startQueue_.clear();
    nextStartQueue_.clear();
    requeued_ = false;
    doomed_.clear();
    timedDoomed_.clear();
    pendingScene_.clear();
    asyncLoad_.reset();
    updates_ = std::make_unique<UpdateList>();
    lateUpdates_ = std::make_unique<UpdateList>();
    UpdateStates::Shared().Release();  // no list is left to refer to a dead slot
    sceneLoaded_.clear();
    frame_ = 0;
    fixedAccumulator_ = 0;
    quitRequested_ = false;
    Time::time_ = Time::unscaledTime_ = Time::realtime_ = Time::fixedTime_ = 0;
    Time::deltaTime_ = Time::unscaledDeltaTime_ = 0;
    Time::timeScale_ = 1;
    Time::fixedDeltaTime_ = 0.02f;
    Time::maximumDeltaTime_ = 1.0f / 3.0f;
    Application::targetFrameRate_ = -1;
    Application::openedURLs_.clear();
    Time::frameCount_ = 0;
    Time::fixedStepCount_ = 0;
    Random::InitState(0);
}
