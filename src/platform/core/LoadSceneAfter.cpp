/*
 * Start refuses an empty scene name, otherwise launches a coroutine that waits the set number of
 * frames and then asks SceneManager for the load.
 */
#include "platform/core/LoadSceneAfter.h"

#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"

void LoadSceneAfter::Describe(TypeBuilder<LoadSceneAfter>& type) {
    type.Field("sceneName", &LoadSceneAfter::sceneName).Field("frames", &LoadSceneAfter::frames);
}
REGISTER_COMPONENT(LoadSceneAfter, Component)

void LoadSceneAfter::Start() {
    if (sceneName.empty()) {
        Log::Error("LoadSceneAfter on '" + gameObject()->name() + "' has no scene name");
        return;
    }
    StartCoroutine(Run());
}

Routine LoadSceneAfter::Run() {
    // sceneName is read only after this wait, so a change made meanwhile decides what is loaded.
    co_await WaitFrames{frames};
    SceneManager::LoadScene(sceneName);
}
