#pragma once
// The developers' testing helper: left Alt + left Control + F10 moves the HUD out of view
// and back, and its operations (invoked by a developer, never by the game) hide the HUD,
// take numbered screenshots (once, or at every test resolution with and without the HUD),
// cycle the layout's test resolutions and the translations, uncover towns on the map and
// put random symbols on the active ship's sails, and test the secure connection to the web.
// Only scenes laid out for testing carry it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

template <class T> class TypeBuilder;

class TestingHelper : public Component {
public:
    bool interfaceHidden = false;
    bool helpersVisibleBeforeHideUI = false;
    static inline Ref<TestingHelper> instance;
    static inline int screenNum = 0;

    void OnEnable() override;
    void Update() override;

    void HideUI(bool hide);
    void PrepareScreenShotNum(bool allRes);
    void TakeScreenshot(const std::string& suffix);
    // The name TakeScreenshot writes: "Screenshot_" + the counter in four digits + "_" +
    // the test resolution's name (or the screen's size) + the suffix + ".png".
    static std::string ScreenshotName(const std::string& suffix);
    Routine NextResolution();
    // At every test resolution in turn: a screenshot with the HUD and one without ("_NoUI"),
    // the game slowed down meanwhile.
    Routine TakeScreenshotAllRes();
    void LoadNextLanguage();
    // Uncovers the towns of the chosen kinds (every area with `missions`), skipping the
    // first `skipCnt` that count.
    void ShowAllTowns(bool nation, bool cannibals, bool smugglers, bool missions, int skipCnt);
    // Gives every paintable sail of the active ship (the automatic ones unless `all`) a
    // random symbol in random colours.
    void TestRandomSymbols(bool all);
    // Fetches `testHttpsUrl` over a secure connection and writes the page's text, or
    // "ERROR: " and the error, to the log: whether this device reaches the web securely.
    Routine TestHttps();
    // The message form, which starts the routine.
    void StartTestHttps();
    // The page TestHttps fetches: a fixed public page, set in the scene for another.
    std::string testHttpsUrl = "https://www.example.com/";

    static void ResetForTests();
    static void Describe(TypeBuilder<TestingHelper>& type);

private:
    Routine StartUp();
    bool started_ = false;
    bool ready_ = false;
};
