#pragma once
// The frame loop and the owner of everything live: the loaded scenes, the update lists,
// the routine scheduler, deferred destruction and scene loading. One instance for the
// process, driven on the game thread by a driver (the headless one in app/, or a test).
//
// One frame, in order:
//   1. the clocks advance; as many physics steps of 0.02 s (Time::fixedDeltaTime) as game
//      time allows run (Time::fixedStepCount counts them), each one: the physics world
//      takes the transforms, moves the rigid bodies and writes their poses back, the
//      contact callbacks run (OnCollisionEnter, OnCollisionStay, OnTriggerEnter; see
//      Physics.h), then the routines waiting for a physics step;
//   2. the systems of the input phase (input, HTTP replies);
//   3. Start of every component that has not started and is enabled and active, in the
//      order of their Awake (a component that is disabled or whose object is inactive
//      leaves the queue and comes back when it is enabled in an active object, keeping its
//      place in that order);
//   4. Update of every enabled component of an active object (ascending execution order,
//      then creation order);
//   5. the routines whose wait has ended;
//   6. LateUpdate, in the same order as Update;
//   7. the routines waiting for the end of the frame, then the end-of-frame systems;
//   8. deferred and timed destruction;
//   9. a pending scene load: every object not marked to survive is destroyed (OnDestroy
//      of parents before children, children still alive), the new scene is built from its
//      description and its objects get Awake and OnEnable in document order.
// Components created during step 4 start in the next frame's step 3.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Scene.h"

class AsyncOperation;
class Component;
class GameObject;
class Object;
struct RoutineState;
namespace detail { struct Life; }

// Reset runs from ResetForTests, so every system of the engine layer starts a test afresh.
enum class EnginePhase { FixedStep, Input, EndOfFrame, Shutdown, Reset };

class Engine {
public:
    static Engine& Get();

    // Runs one frame whose unscaled length is `deltaSeconds`.
    void RunFrame(float deltaSeconds);
    bool isInFrame() const { return inFrame_; }

    // Systems of the engine layer (physics, input, audio, HTTP) hook into the frame.
    void AddSystem(EnginePhase phase, std::function<void()> system);

    // Scenes.
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return persistent_; }
    // Asks for the scene to be loaded at the end of this frame (or of the next frame when
    // no frame is running). A later request in the same frame replaces an earlier one.
    void LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds and activates a scene at once; for drivers and tests outside a frame.
    bool LoadSceneNow(const std::string& name);
    // Whether the content has a scene of that name (its description file; not read).
    static bool HasScene(const std::string& name);
    void AddSceneLoadedListener(std::function<void(Scene&)> listener);
    // Destroys every object of every scene (at process end; OnDestroy runs).
    void Shutdown();
    // Clears every scene, list and clock and puts the global random generator back to the
    // state a process starts with (InitState(0)), so that no test draws from where an
    // earlier one left it; for tests.
    void ResetForTests();

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Object life, used by GameObject, Component and Object.
    void OnComponentAttached(Component* c);
    void SetActiveState(GameObject* go, bool active);
    void EnableComponentPublic(Component* c) { EnableComponent(c); }
    void DisableComponentPublic(Component* c) { DisableComponent(c); }
    void Reparent(GameObject* go, GameObject* newParent);
    void RequestDestroy(Object* object, float delay);
    void DestroyNow(Object* object);
    void MarkSurvivesLoads(GameObject* go);
    GameObject* CreateInScene(std::string name);
    void AddToScene(GameObject* root, Scene* scene);
    // Runs Awake / OnEnable of a subtree just added to a scene, when it is active.
    void ActivateIfActive(GameObject* root);

    // Routines.
    std::shared_ptr<RoutineState> StartRoutine(Component* owner, Routine::Handle handle);
    void StopRoutines(Component* owner);
    void StopRoutine(const std::shared_ptr<RoutineState>& state);
    RoutineState* currentRoutine() const { return current_; }
    long long frameNumber() const { return frame_; }

    int liveRoutineCount() const;

private:
    Engine();
    struct Entry;
    struct Pending;
    void MergeUpdateLists();
    void RunStarts();
    void RunUpdates(bool late);
    void ResumeRoutines(bool endOfFrame, bool fixedStep);
    void Resume(const std::shared_ptr<RoutineState>& s);
    void Finish(RoutineState& s);
    void ProcessDestroys();
    void ProcessSceneLoad();
    void AwakeComponent(Component* c);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void ActivateSubtree(GameObject* go);
    void DeactivateSubtree(GameObject* go);
    void CallbacksBeforeDestroy(GameObject* go);
    void DeleteHierarchy(GameObject* go);
    void ReplaceActiveScene(const std::string& name, std::vector<GameObject*> roots,
                            const std::vector<GameObject*>& survivors);
    void Invoke(Component* c, void (Component::*callback)(), const char* what);
    void DestroyComponent(Component* c);
    void ClearScene(Scene& scene);

    Scene persistent_{"DontDestroyOnLoad"};
    std::unique_ptr<Scene> active_;
    std::vector<std::function<void()>> systems_[5];
    std::vector<std::function<void(Scene&)>> sceneLoaded_;

    struct UpdateList;
    std::unique_ptr<UpdateList> updates_;
    std::unique_ptr<UpdateList> lateUpdates_;
    // Components awoken but not started that are enabled in an active object (or were so
    // when they were queued), by startOrder_; `requeued_` says that one came back out of
    // order.
    std::vector<std::shared_ptr<detail::Life>> startQueue_;
    std::vector<std::shared_ptr<detail::Life>> nextStartQueue_;  // put back during a pass
    std::uint32_t nextStartOrder_ = 1;
    bool requeued_ = false;
    bool inStartPass_ = false;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    RoutineState* current_ = nullptr;

    struct Doomed;
    std::vector<Doomed> doomed_;
    std::vector<Doomed> timedDoomed_;

    std::string pendingScene_;
    std::shared_ptr<AsyncOperation> pendingAsync_;
    struct AsyncLoad;
    std::unique_ptr<AsyncLoad> asyncLoad_;

    long long frame_ = 0;
    double fixedAccumulator_ = 0;
    unsigned long long nextSerial_ = 1;
    bool inFrame_ = false;
    bool quitRequested_ = false;
};
