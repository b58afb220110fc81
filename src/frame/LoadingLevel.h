#pragma once
// The scene names and the one entry point for changing scene, synchronously or through
// the loading scene (which shows the progress of an asynchronous load), with a callback
// run once the requested scene is loaded. The statics live for the process; the component
// is the loading scene's.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AsyncOperation;
class GameObject;
class Renderer;
template <class T> class TypeBuilder;

class LoadingLevel : public Component {
public:
    using Callback = std::function<void()>;

    // Loads `level` at the end of the frame (async: through the loading scene). The
    // callback runs once the scene is loaded: at once for a synchronous load (before the
    // new scene's objects exist), when the loading scene goes away for an asynchronous one.
    static void LoadLevel(const std::string& level, bool async);
    static void LoadLevel(const std::string& level, bool async, Callback callback);
    static void LoadLevel(const std::string& level, bool async, Callback callback,
                          bool backFromMultiplayer);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void ResetForTests();
    static void Describe(TypeBuilder<LoadingLevel>& type);

    static inline const std::string levelStart = "start";
    static inline const std::string levelMainMenu = "mainmenu";
    static inline const std::string levelLoading = "loading";
    static inline const std::string levelIntro = "intro";
    static inline const std::string levelGame = "sea";
    static inline const std::string levelMultiplayer = "MultiStart";
    static inline const std::string levelTreasureIsland = "TreasureIsland";

    static inline std::string levelToLoad;
    static inline bool loadAsync = false;
    static inline Callback callbackLoaded;

    Ref<GameObject> progressGroup;
    Ref<GameObject> progressBar;
    Ref<Renderer> pbr;
    bool startedAsyncLoading = false;
    std::shared_ptr<AsyncOperation> asyncOp;

private:
    static void RunPendingCallback();
};
