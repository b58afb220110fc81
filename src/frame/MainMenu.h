#pragma once
// The controller of the scene "mainmenu": starts or continues the campaign, offers the
// listed languages as buttons and the voice-over languages, shows the version line and
// notes and the credits, keeps the analytics switch, asks the waiting change-language
// question, leads to the cloud-account scene and quits, and shows the menu banner while
// the main screen is up. Its public operations are bound to the screen's buttons.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"

class CloudSave_Checkbox;
class GameObject;
class MUI_Scroll;
class Routine;
class TextMesh;
template <class T> class TypeBuilder;

class MainMenu : public Component {
public:
    // Button operations.
    void OnStartGame();
    void OnExit();
    void OnCloud();
    // Diagnostic commands of the score service (developer mode only): post a test score
    // with the session named by the developer settings, read the player's score, read a
    // leaderboard; the results go to the log.
    void OnTestCmd1();
    void OnTestCmd2();
    void OnTestCmd3();
    void SaveSettings();
    void SetLanguage(const std::string& code);
    void OnApplyNewLanguageChange();
    void OnSwitchGoogleAnalytics();
    void OnClickVoiceovers(const std::string& code);
    void UpdateCreditsText();

    // The version notes of version v: the translated notes of that version (on the Apple,
    // Steam and Windows-store builds 1.7 and 1.8 take those of 1.0), else "Ver. " + v,
    // keeping the "<net>", "<kbd>" and "<android>" lines only where they apply.
    static std::string VersionNotes(const std::string& v);

    // The default placement table: row n places n language buttons and the back button,
    // in thirds of the button area's half size from its centre.
    static std::vector<std::vector<Vector2>> DefaultLangPositions();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Ref<GameObject> mainScreen;
    Ref<GameObject> textLoading;
    Ref<TextMesh> versionText;
    Ref<TextMesh> versionUnderscore;
    Ref<TextMesh> versionInfo;
    Ref<TextMesh> specialVersionInfo;
    Ref<GameObject> newLanguageChangeScreen;
    Ref<TextMesh> newLanguageChangeText;
    Ref<GameObject> langButtonArea;
    Ref<GameObject> langButtonTemplate;
    Ref<GameObject> langButtonBack;
    Ref<GameObject> langButtonVoices;
    Ref<CloudSave_Checkbox> switchGoogleAnalytics;
    Ref<GameObject> creditsAnchor;
    Ref<GameObject> creditsAnchorTop;
    Ref<MUI_Scroll> creditsScroller;
    Ref<TextMesh> creditsText;
    Ref<GameObject> creditsBkg;
    std::vector<Ref<CloudSave_Checkbox>> selectVoiceoversCheckboxes;
    Ref<GameObject> cloudLoggedOn;
    Ref<GameObject> cloudLoggedOff;
    std::vector<std::vector<Vector2>> langPositions = DefaultLangPositions();
    bool loading = false;
    bool creditsUpdated = false;
    bool lastCloudLogged = false;
    bool calledShowBanner = false;

    // The most language buttons the table places.
    static constexpr int maxLanguageButtons = 13;

    static void Describe(TypeBuilder<MainMenu>& type);

private:
    void FillLanguagesScreen();
    void TickVoiceoversCheckboxes();
    void ShowCloudLogged(bool logged);
    void ShowVersion();
    Routine StartGame();
    Routine Exit();
    Routine Cloud();
};
