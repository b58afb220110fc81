#pragma once
// The HUD controller of the sea scene: the message box with an OK or yes/no answer, the
// one-line notice at the top of the screen, the speaker message that goes to the quest
// dialogue window, the world-map button with its lock and the match time-limit label.
// Owned by the sea scene; `inst` is the last one created.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "multiplayer/eBackFromMulti.h"
#include "shop/eVideoRewardType.h"
#include "state/eCaptain.h"

class CallbackOnEnable;
class GameIAPShop;
class GameObject;
class Routine;
class ChatScreenKeyboard;
class TextMesh;
class Window_Quest;
struct GameConditionResult;
template <class T> class TypeBuilder;

class Mission_UI : public Component {
public:
    using Callback = std::function<void(bool)>;

    static Mission_UI* Instance() { return inst.get(); }

    // Speaker message: the dialogue window shows the translated key as said by that
    // captain, without yes or no, fade or callback. Nothing without a controller or window.
    static void MessageBox(const std::string& key, eCaptain portrait);
    // Translates the key and shows it in the message box: an OK button, or Yes and No;
    // the callback (may be empty) gets the answer. Nothing without a controller.
    static void MessageBox(const std::string& key);
    static void MessageBox(const std::string& key, bool yesno, Callback callback);
    static void MessageBoxNoTranslate(const std::string& text, bool yesno, Callback callback);
    static void MessageBoxNoTranslate(const std::string& text, bool yesno, Callback callback,
                                      bool waitForEmptyScreen, bool hideWindowsToHide);
    // The same, started on this controller.
    void MessageBoxNoTranslate2(const std::string& text, bool yesno, Callback callback, bool waitForEmptyScreen,
                                bool hideWindowsToHide);
    // The box's routine: waits for the plain sea view when asked, then fills, sizes and
    // shows the box. The answer comes from the button handlers below.
    Routine MessageBoxNoTranslate3(std::string text, bool yesno, Callback callback, bool waitForEmptyScreen,
                                   bool hideWindowsToHide, bool yesnoreplaced, bool textok, bool textCenter);
    // Button handlers: the pending callback is taken, cleared, and called with the answer.
    void OnClickMessageBoxClose();
    void OnClickMessageBoxYes();
    void OnClickMessageBoxNo();

    // The one-line notice: a non-empty text shows for `showtime` game seconds (0: until
    // replaced or hidden), an empty one hides it. Ignored while the scene is being left.
    static void MessageInfo(const std::string& text, float showtime, bool canBeSkipped);
    // Handler: a tap hides the notice when it may be skipped.
    void OnClickInfoMessage();

    // When the controller exists: unlock / lock the world map, then UpdateShowMap.
    static void EnableMap();
    static void DisableMap();
    // When the controller exists: show / hide the map button, then UpdateShowMap.
    static void ShowMap();
    static void HideMap();
    // Shows the map button unless the mission or the quests hide the map; shows the
    // locked-map button over it while the mission or the quests lock the map.
    void UpdateShowMap();
    // Handler of the locked-map button: explains the mission's lock (not the quests').
    void OnClickNoMapButton();
    // The match time-limit label: shown, its text, and blinking, each changed only when
    // it differs from what it was.
    static void ShowTimeLimit(bool show, const std::string& msg, bool blink);
    static bool IsClosingGame();
    // Offer-wall gold earned and not yet paid: added to the stored pending amount, which
    // the HUD pays out within a second while it runs.
    static void AddRewardFromIronSrcOfferWall(int gold);

    // ---- End of a mission or a match and the way back (Mission_UIEndOfMission.cpp) ----
    // Ignored while the scene is being left. Outside a match: the victory window and the
    // map button (Victory) or the defeat window (Defeat, Draw); in a match the finish
    // window. Each with its sound, after leaving the spyglass view and hiding the HUD
    // windows that would cover it.
    static void Victory();
    static void Defeat();
    static void Draw();
    // Tells the match player that all their ships are lost.
    static void MultiplayerLostShips();
    static void SetVictoryText(const std::string& t);
    // Fills and shows the match finish window.
    static void ShowMultiplayerFinishMissionWindow(bool victory, bool draw);
    static GameObject* GetMultiplayerFinishMissionWindow();
    static void HideMultiplayerChat();
    static void ShowMultiplayerWarningMessage(const std::string& msg);
    static void HideMultiplayerWarningMessage();
    // Leaves the scene, once per scene: hands a match's result to the save (outside a
    // match reloads the save), fades out over a second and loads the lobby after a match,
    // else the sea scene.
    Routine BackFromMissionToBase(eBackFromMulti result);
    // Handler of the match finish window's close buttons, and of the defeat window's
    // button outside a match: back to base with the shown result.
    void OnClickMultiplayerFinishMission();
    void OnClickMultiplayerLostShips();
    // The finish window's rematch button and ready switch (in a match).
    void OnClickMultiplayerFinishRevenge();
    void OnClickMultiplayerReadyRevenge();
    // Per frame while the finish window shows in a match: its rematch controls follow the
    // players' requests, readiness and the rematch's set-up.
    void StepMultiplayerFinishWindow();
    // Handler offered for starting again: reloads the save (or resets the state).
    void RestartMission();

    // ---- The match chat lines (Mission_UIChat.cpp) ----
    // A chat line received in a match: it waits, the newest last, to be drawn on the last
    // line widget; nothing without line widgets.
    static void OnReceivedMultiplayerChat(const std::string& chat, bool teamOnly);
    // Per frame: the finish window's chat buttons blink; waiting lines are drawn and
    // scroll up one widget every chatScrollSpeed seconds while the widgets are shown.
    void StepChat();
    // In a match: the waiting lines wrapped to the first widget's width (the newest kept,
    // continuation pieces indented), each in its line's colour; the widgets beyond emptied.
    void FillChatLines();
    // The HUD's chat button (from the finish window: its chat button): opens the match chat
    // keyboard of the chosen variant, hiding that window while it is open.
    void OnShowMultiplayerChat(bool fromFinishMissionWindow);
    // The two chat buttons' clicks (a click passes no flag).
    void OnShowMultiplayerChatFromHud() { OnShowMultiplayerChat(false); }
    void OnShowMultiplayerChatFromFinishMissionWindow() { OnShowMultiplayerChat(true); }

    // ---- Services of the HUD's and the settings' widgets (Mission_UIServices.cpp) ----
    // A yes/no offer of gold for a rewarded video; yes shows the video, whose end pays
    // once (RewardVideoAdFinishedCallback) however often or late its answer comes.
    void OnClickRewardForViewAds();
    void OnResultRewardForViewAds(bool yes);
    // A completed video: the shop pays its gold, then an OK box with the amount and a
    // sound. An unfinished video pays and shows nothing.
    static void RewardVideoAdFinishedCallback(bool completed, eVideoRewardType type, int param1, int param2);
    void OnClickShowOfferWall();
    void ShowAdsConsentWindow();
    // The current task of the quest line (speaker lines cut out, under its title, said by
    // Varnholt) and the active side quests' descriptions, one page each; empty when there
    // is neither.
    static std::string CurrentQuestInfoText();
    // Shows that text in the dialogue window, or the HUD again when it is empty.
    void OnShowCurrentQuestInfo();
    // Two confirmations, then the save is deleted (also on the cloud) and the main menu
    // loads.
    void OnDeleteSave();
    void OnDeleteSaveConfirm1(bool yes);
    void OnDeleteSaveConfirm2(bool yes);
    void OnShowFreeCameraHelpTouch();
    void OnShowFreeCameraHelpKbd();
    // Opens the analytics service's privacy page when it is an https address.
    void OnManageAnalyticsPrivacy();
    void OnChangedSignToNewsletterCheckbox(bool agree);
    // Sent by the newsletter box of the settings page when it shows: ticks it when the
    // account takes the newsletter.
    void UpdateSignToNewsletterCheckbox(CallbackOnEnable* callback);
    // The answer of a box that offers the shop: its screen shows.
    void ShowIAPShopCallback(bool ret);
    // Starts the match scene once, however often it is pressed.
    void StartMulti();
    void OnAnchorInTown();
    void OnRaiseAnchor();
    void GameCondition_CanShowScreenshotButton(GameConditionResult& r);
    void GameCondition_CanShowGiftGiver(GameConditionResult& r);
    void GameCondition_CanShowDealsButtonGoldIcon(GameConditionResult& r);
    void GameCondition_CanShowRewardForViewAds(GameConditionResult& r);
    void GameCondition_CanShowOfferWall(GameConditionResult& r);
    void GameCondition_IsInappsForGold(GameConditionResult& r);
    void GameCondition_IsInappsForMoney(GameConditionResult& r);
    void GameCondition_CanShowEditAdsConsentWindow(GameConditionResult& r);
    void GameCondition_CanShowSettingsSignToNewsletter(GameConditionResult& r);
    void GameCondition_CanShowPCAccelerometer(GameConditionResult& r);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // One frame after the start: the sailing or the port root, as the player lies.
    Routine ShowInterfaceAfterStart();
    // Once a second for the scene's life: pays the pending offer-wall gold with a message.
    Routine PayOfferWallRewards();
    // The first start of the sea scene: recorded once ("FirstStartGame", local time); the
    // run that records it, and any run within 20 minutes of it, hold back the information
    // about a free bonus item (shownIAPFreeBonusItemInfo). Skipped once the deals window
    // has been shown ("Deals_LastShow").
    static void NoteFirstStart();
    // Once a run (and not near the first start): tells, when the HUD is visible, which
    // product the shop's free bonus promotion gives ("ShowIAPFreeBonusItemsInfo" on).
    Routine ShowIAPFreeBonusItemInfo();
    void Update() override;

    static void Describe(TypeBuilder<Mission_UI>& type);

    Ref<GameObject> mapButton;
    Ref<GameObject> noMapButton;
    Ref<GameObject> noMapInfoWindow;
    Ref<GameObject> VictoryWindow;
    Ref<GameObject> DefeatWindow;
    Ref<GameObject> MultiplayerFinishMissionWindow;
    Ref<GameObject> MultiplayerLostShipsWindow;
    Ref<GameObject> MessageBoxWindow;
    // The notice; its text is the child "Anchor Upper_Center/Text".
    Ref<GameObject> IngameMessageWindow;
    Ref<GameObject> MultiplayerWarningWindow;
    Ref<TextMesh> MultiplayerWarningText;
    // The victory window's text.
    Ref<TextMesh> victoryText;
    // The lines of the match finish window (see ShowMultiplayerFinishMissionWindow) and its
    // labels of the score (1) and tournament (2) lines.
    std::vector<Ref<TextMesh>> MultiplayerFinishMissionTexts;
    std::vector<Ref<TextMesh>> MultiplayerFinishMissionVictoryLabels;
    Ref<GameObject> MultiplayerFinishButtonClose;
    Ref<GameObject> MultiplayerFinishButtonClose2;
    Ref<GameObject> MultiplayerFinishButtonRevenge;
    Ref<GameObject> MultiplayerFinishButtonRevengeReady;
    Ref<GameObject> MultiplayerFinishButtonShop;
    Ref<GameObject> MultiplayerFinishButtonRevengeLabel;
    // HUD windows closed before a message box (when asked); entries may be empty.
    std::vector<Ref<GameObject>> windowsToHide;
    std::vector<Ref<TextMesh>> chatLines;
    // The match chat's two keyboards: the full one and the input line only.
    Ref<ChatScreenKeyboard> chatKeyboard;
    Ref<ChatScreenKeyboard> chatInputKeyboard;
    // Seconds after which the oldest chat line scrolls away.
    float chatScrollSpeed = 2;
    Ref<GameObject> timeLimitItem;
    // The sailing HUD and the port root: one frame after the start the one that fits the
    // player's anchoring is shown and the other hidden.
    Ref<GameObject> shipInterface;
    Ref<GameObject> portInterface;
    Ref<TextMesh> timeLimitText;
    // The quest dialogue window; its object is active while the dialogue is open.
    Ref<Window_Quest> windowQuest;
    Ref<GameIAPShop> iapShopScript;
    // The free-bonus information window and its text.
    Ref<GameObject> windowFreeIAPItemInfo;
    Ref<TextMesh> freeBonusItemText;
    Callback messageBoxCallback;
    // Game time at which the notice hides; 0: no timer.
    float messageInfoHideTime = 0;
    bool ingameMessageCanBeSkipped = false;
    // The scene is being left: no more boxes, notices or end windows.
    bool closingGame = false;
    bool timeLimitBlinking = false;
    // The result the match finish window shows.
    bool finishMissionVictory = false;
    bool finishMissionDraw = false;
    bool readyStartRevengeByLocalPlayer = false;
    // Game time of the rematch label's next flip; 0 = not blinking.
    float blinkMultiplayerFinishMissionRevange = 0;
    void BlinkRevengeLabel();
    Color chatTextColorNormal;
    Color chatTextColorTeam{0.4f, 1, 0.4f, 1};
    bool chatTextColorNormalInitialized = false;
    // The chat lines waiting to be drawn, oldest first, with their team flag.
    std::vector<std::pair<std::string, bool>> scrolledChatLines;
    bool updateChatLines = false;
    float lastChatScrollSpeedTime = 0;
    // The match finish window's chat buttons blink this many more times, next at this time.
    int blinkMultiplayerShowChatButtonsCount = 0;
    float blinkMultiplayerShowChatButtonsTime = 0;
    std::vector<Ref<GameObject>> MultiplayerFinishShowChatButtonItems;
    // The mission has locked the world map / hidden the map button.
    bool mapDisabled = false;
    bool mapHidden = false;
    // The match scene is being started.
    bool startingMulti = false;

    static inline Ref<Mission_UI> inst;
    // The free-bonus information was shown or held back in this run of the game.
    static inline bool shownIAPFreeBonusItemInfo = false;
    static void ResetForTests() {
        inst = nullptr;
        shownIAPFreeBonusItemInfo = false;
    }

private:
    // The end windows' call buttons that name no object call this controller.
    void WireEndWindowButtons();
    void ShowEndOfMission(bool victory, bool draw);
    void Answer(bool answer);
    void SetMessageInfo(const std::string& text, float showtime, bool canBeSkipped);
    Routine StartMultiRoutine();
    // Start-up: outside a match the chat line widgets go.
    void DropChatLinesOutsideMatch();
};
