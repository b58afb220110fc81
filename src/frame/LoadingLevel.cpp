/*
 * Changes scene by one of two paths, with the request kept in statics so that it outlives the
 * scene that made it. A synchronous request loads the level and runs the callback straight away.
 * An asynchronous one loads the loading scene, whose component starts the real load in its first
 * Update, shows the progress, and runs the callback from OnDestroy.
 */
#include "frame/LoadingLevel.h"

#include "platform/core/AsyncOperation.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/text/StringUtil.h"
#include "ships/ShipControl.h"
#include "shop/AdsManager.h"

void LoadingLevel::Describe(TypeBuilder<LoadingLevel>& type) {
    type.Field("progressGroup", &LoadingLevel::progressGroup)
        .Field("progressBar", &LoadingLevel::progressBar);
}
REGISTER_COMPONENT(LoadingLevel, Component)

void LoadingLevel::LoadLevel(const std::string& level, bool async) {
    LoadLevel(level, async, nullptr, false);
}

void LoadingLevel::LoadLevel(const std::string& level, bool async, Callback callback) {
    LoadLevel(level, async, std::move(callback), false);
}

void LoadingLevel::LoadLevel(const std::string& level, bool async, Callback callback,
                             bool backFromMultiplayer) {
    // Stored before any scene is loaded, since the loading scene's component reads these values. A
    // new request replaces a callback still pending.
    levelToLoad = level;
    loadAsync = async;
    callbackLoaded = std::move(callback);
    if (StringUtil::EqualsIgnoreCase(level, levelMainMenu) || backFromMultiplayer)
        AdsManager::ShowFullScreenAd();
    if (ShipControl::instance) ShipControl::instance->OnLoadingNewLevel();
    if (async) {
        SceneManager::LoadScene(levelLoading);
        // The callback stays pending here; OnDestroy of the loading scene's component runs it.
        return;
    }
    SceneManager::LoadScene(level);
    RunPendingCallback();
}

// The callback is taken out before it runs, so one that asks for another load with its
// own callback keeps that new callback pending.
void LoadingLevel::RunPendingCallback() {
    if (!callbackLoaded) return;
    Callback callback = std::move(callbackLoaded);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; otherwise
    // the check above could pass again.
    callbackLoaded = nullptr;
    callback();
}

void LoadingLevel::Awake() {
    if (progressBar) pbr = progressBar->GetComponent<Renderer>();
}

void LoadingLevel::Start() {
    if (!loadAsync && progressGroup) progressGroup->SetActive(false);
}

void LoadingLevel::Update() {
    // Update runs every frame, but the load must be requested once per component.
    if (!startedAsyncLoading) {
        startedAsyncLoading = true;
        if (loadAsync)
            asyncOp = SceneManager::LoadSceneAsync(levelToLoad);
        else
            SceneManager::LoadScene(levelToLoad);
    }
    // asyncOp stays null when the load was synchronous, so the bar is then left alone.
    if (asyncOp && progressBar && pbr) {
        if (auto material = pbr->material()) material->SetFloat("_ProgressPos", asyncOp->progress());
    }
}

void LoadingLevel::OnDestroy() { RunPendingCallback(); }

void LoadingLevel::ResetForTests() {
    levelToLoad.clear();
    loadAsync = false;
    callbackLoaded = nullptr;
}

REGISTER_TEST_RESET(LoadingLevel)
