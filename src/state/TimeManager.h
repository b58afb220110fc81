#pragma once
// The game clock's driver and the game speed of the sea scene: a component on the HUD's
// speed button that adds one game minute per 30 s of game time while the HUD is visible,
// steps the speed 1 / 3 / 5 (4 at a low frame rate) and pauses. One per sea scene.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Material;
template <class T> class TypeBuilder;

class TimeManager : public Component {
public:
    // Sets the game speed (the engine's time scale) to val and refreshes the buttons.
    void ChangeTimeScale(float val);
    // Steps the game speed: resumes a pause, else 1 -> 3 -> 5 (4 at a low frame rate) -> 1.
    void ChangeTime();
    // Pauses or resumes the game.
    void Pause();
    // The button looks of the shown speed and of the pause state.
    void UpdateMaterial();
    static TimeManager* Instance() { return instance.get(); }

    // Focus of the application (only the Android PC-edition and ChromeOS builds pause on
    // it) and its pause (only logged); the window's focus and minimising raise them.
    void OnApplicationFocus(bool hasFocus);
    void OnApplicationPause(bool paused);
    // The desktop store's overlay opened (true) or closed.
    void OnSteamOverlayActivatedEvent(bool active);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    static void Describe(TypeBuilder<TimeManager>& type);
    // Content gives the looks as material resource paths.
    void SetX1(const std::string& path);
    void SetX3(const std::string& path);
    void SetX6(const std::string& path);
    void SetPauseOn(const std::string& path);
    void SetPauseOff(const std::string& path);

    static inline int32_t x3speed = 3;
    static inline int32_t x6speed = 5;
    static inline int32_t x6speed_lowfps = 4;
    static inline int32_t lowFPSlimit = 13;
    static inline Ref<TimeManager> instance;

    // Scene fields.
    std::shared_ptr<Material> x1, x3, x6;
    Ref<GameObject> x6obj;
    Ref<GameObject> pauseButton;
    std::shared_ptr<Material> pauseOn, pauseOff;
    // Conditional-visibility widgets, told "UpdateShow" when the speed changes.
    Ref<GameObject> screenshotButton, freeCameraButton;

    // State.
    float timeScaleBeforePause = 1.0f;
    int32_t minuteTime = 0;
    float timeSum = 0.0f;
    int32_t framesCnt = 0;
    int32_t lowFPSframesNow = 0;
    bool focusPaused = false;
    float timeScaleBeforeFocus = 1.0f;
    bool pausedBySteamOverlay = false;
    float timeScaleBeforeSteamOverlay = 1.0f;

    static void ResetForTests() { instance = nullptr; }

private:
    void StepFPS();
    void ShowSpeedMessage(float speed);
};
