#pragma once
// The game's entry to scene changes; see Engine.h for when a load takes effect.
#include <memory>
#include <string>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Engine.h"

class SceneManager {
public:
    // Takes effect at the end of the frame: code right after the call still sees the old
    // scene.
    static void LoadScene(const std::string& name) { Engine::Get().LoadScene(name); }
    // Loads over several frames; progress runs from 0 to 1.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name) {
        return Engine::Get().LoadSceneAsync(name);
    }
    static Scene& GetActiveScene() { return Engine::Get().activeScene(); }
};
