/*
 * Drives the sea HUD's shared message box, timed notices, map buttons, time limit display and
 * offer-wall payout. Static calls such as MessageBox and MessageInfo go through inst, which Awake
 * sets. A request for the shared box ends in the coroutine MessageBoxNoTranslate3, which lays the
 * box out and stores the caller's callback; the button handlers hand the reply back through
 * Answer. Start launches the coroutines that show the right interface root and pay stored gold,
 * while Update ends timed notices and steps the chat and the match-end window. Once closingGame is
 * set, the shared box and new notices are refused.
 */
#include "screens/Mission_UI.h"

#include "frame/DevConsole.h"
#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "frame/eSoundFX.h"
#include "multiplayer/ChatScreenKeyboard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "state/Player.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/text/DateTime.h"
#include "quests/QuestsManager.h"
#include "ui/GameConditionResult.h"
#include "quests/Window_Quest.h"
#include "screens/ScreenWidgets.h"
#include "screens/hud/CallbackOnEnable.h"
#include "shop/GameIAPShop.h"
#include "ships/ShipControl.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_data.h"

namespace {

// How often a box that waits for the plain sea view looks again (game seconds).
constexpr float waitForEmptyScreenStep = 0.2f;
// All the buttons MessageBoxNoTranslate3 chooses from. It switches every one of them off before it
// shows a set, so a button left out of this list would stay visible from an earlier box.
constexpr const char* buttonNames[] = {"ButtonYes",  "ButtonNo",  "ButtonClose", "ButtonYes2",
                                    "ButtonNo2",  "ButtonClose2", "ButtonYes3", "ButtonNo3"};
constexpr const char* noticeText = "Anchor Upper_Center/Text";

// The parent must not be null; a missing child gives null, which the callers test.
GameObject* Child(GameObject* parent, const char* name) {
    Transform* t = parent->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

void SetShown(GameObject* parent, const char* name, bool shown) {
    if (GameObject* go = Child(parent, name)) go->SetActive(shown);
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetLocalY(Transform* t, float y) {
    Vector3 p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
}

}  // namespace

// The strings are the names under which fields and messages are registered, separate from the C++
// identifiers, so renaming a member leaves its string as it is.
void Mission_UI::Describe(TypeBuilder<Mission_UI>& type) {
    type.Field("mapButton", &Mission_UI::mapButton)
        .Field("noMapButton", &Mission_UI::noMapButton)
        .Field("noMapInfoWindow", &Mission_UI::noMapInfoWindow)
        .Field("VictoryWindow", &Mission_UI::VictoryWindow)
        .Field("DefeatWindow", &Mission_UI::DefeatWindow)
        .Field("MultiplayerFinishMissionWindow", &Mission_UI::MultiplayerFinishMissionWindow)
        .Field("MultiplayerLostShipsWindow", &Mission_UI::MultiplayerLostShipsWindow)
        .Field("MessageBoxWindow", &Mission_UI::MessageBoxWindow)
        .Field("IngameMessageWindow", &Mission_UI::IngameMessageWindow)
        .Field("MultiplayerWarningWindow", &Mission_UI::MultiplayerWarningWindow)
        .Field("windowsToHide", &Mission_UI::windowsToHide)
        .Field("chatLines", &Mission_UI::chatLines)
        .Field("chatScrollSpeed", &Mission_UI::chatScrollSpeed)
        .Field("chatKeyboard", &Mission_UI::chatKeyboard)
        .Field("chatInputKeyboard", &Mission_UI::chatInputKeyboard)
        .Field("chatTextColorTeam", &Mission_UI::chatTextColorTeam)
        .Field("MultiplayerFinishShowChatButtonItems", &Mission_UI::MultiplayerFinishShowChatButtonItems)
        .Field("timeLimitItem", &Mission_UI::timeLimitItem)
        .Field("shipInterface", &Mission_UI::shipInterface)
        .Field("portInterface", &Mission_UI::portInterface)
        .Field("timeLimitText", &Mission_UI::timeLimitText)
        .Field("windowQuest", &Mission_UI::windowQuest)
        .Field("iapShopScript", &Mission_UI::iapShopScript)
        .Field("windowFreeIAPItemInfo", &Mission_UI::windowFreeIAPItemInfo)
        .Field("freeBonusItemText", &Mission_UI::freeBonusItemText)
        .Field("MultiplayerWarningText", &Mission_UI::MultiplayerWarningText)
        .Field("victoryText", &Mission_UI::victoryText)
        .Field("MultiplayerFinishMissionTexts", &Mission_UI::MultiplayerFinishMissionTexts)
        .Field("MultiplayerFinishMissionVictoryLabels", &Mission_UI::MultiplayerFinishMissionVictoryLabels)
        .Field("MultiplayerFinishButtonClose", &Mission_UI::MultiplayerFinishButtonClose)
        .Field("MultiplayerFinishButtonClose2", &Mission_UI::MultiplayerFinishButtonClose2)
        .Field("MultiplayerFinishButtonRevenge", &Mission_UI::MultiplayerFinishButtonRevenge)
        .Field("MultiplayerFinishButtonRevengeReady", &Mission_UI::MultiplayerFinishButtonRevengeReady)
        .Field("MultiplayerFinishButtonShop", &Mission_UI::MultiplayerFinishButtonShop)
        .Field("MultiplayerFinishButtonRevengeLabel", &Mission_UI::MultiplayerFinishButtonRevengeLabel)
        .Message("OnClickMultiplayerFinishMission", &Mission_UI::OnClickMultiplayerFinishMission)
        .Message("OnClickMultiplayerLostShips", &Mission_UI::OnClickMultiplayerLostShips)
        .Message("OnClickMultiplayerFinishRevenge", &Mission_UI::OnClickMultiplayerFinishRevenge)
        .Message("OnClickMultiplayerReadyRevenge", &Mission_UI::OnClickMultiplayerReadyRevenge)
        .Message("RestartMission", &Mission_UI::RestartMission)
        .Message("OnShowMultiplayerChat", &Mission_UI::OnShowMultiplayerChat)
        .Message("OnShowMultiplayerChatFromHud", &Mission_UI::OnShowMultiplayerChatFromHud)
        .Message("OnShowMultiplayerChatFromFinishMissionWindow", &Mission_UI::OnShowMultiplayerChatFromFinishMissionWindow)
        .Message("OnClickMessageBoxClose", &Mission_UI::OnClickMessageBoxClose)
        .Message("OnClickMessageBoxYes", &Mission_UI::OnClickMessageBoxYes)
        .Message("OnClickMessageBoxNo", &Mission_UI::OnClickMessageBoxNo)
        .Message("OnClickInfoMessage", &Mission_UI::OnClickInfoMessage)
        .Message("OnClickNoMapButton", &Mission_UI::OnClickNoMapButton)
        .Message("OnClickRewardForViewAds", &Mission_UI::OnClickRewardForViewAds)
        .Message("OnClickShowOfferWall", &Mission_UI::OnClickShowOfferWall)
        .Message("ShowAdsConsentWindow", &Mission_UI::ShowAdsConsentWindow)
        .Message("OnShowCurrentQuestInfo", &Mission_UI::OnShowCurrentQuestInfo)
        .Message("OnDeleteSave", &Mission_UI::OnDeleteSave)
        .Message("OnShowFreeCameraHelpTouch", &Mission_UI::OnShowFreeCameraHelpTouch)
        .Message("OnShowFreeCameraHelpKbd", &Mission_UI::OnShowFreeCameraHelpKbd)
        .Message("OnManageAnalyticsPrivacy", &Mission_UI::OnManageAnalyticsPrivacy)
        .Message("OnChangedSignToNewsletterCheckbox", &Mission_UI::OnChangedSignToNewsletterCheckbox)
        .Message("UpdateSignToNewsletterCheckbox", &Mission_UI::UpdateSignToNewsletterCheckbox)
        .Message("ShowIAPShopCallback", &Mission_UI::ShowIAPShopCallback)
        .Message("StartMulti", &Mission_UI::StartMulti)
        .Message("OnAnchorInTown", &Mission_UI::OnAnchorInTown)
        .Message("OnRaiseAnchor", &Mission_UI::OnRaiseAnchor)
        .Message("GameCondition_CanShowScreenshotButton", &Mission_UI::GameCondition_CanShowScreenshotButton)
        .Message("GameCondition_CanShowGiftGiver", &Mission_UI::GameCondition_CanShowGiftGiver)
        .Message("GameCondition_CanShowDealsButtonGoldIcon", &Mission_UI::GameCondition_CanShowDealsButtonGoldIcon)
        .Message("GameCondition_CanShowRewardForViewAds", &Mission_UI::GameCondition_CanShowRewardForViewAds)
        .Message("GameCondition_CanShowOfferWall", &Mission_UI::GameCondition_CanShowOfferWall)
        .Message("GameCondition_IsInappsForGold", &Mission_UI::GameCondition_IsInappsForGold)
        .Message("GameCondition_IsInappsForMoney", &Mission_UI::GameCondition_IsInappsForMoney)
        .Message("GameCondition_CanShowEditAdsConsentWindow", &Mission_UI::GameCondition_CanShowEditAdsConsentWindow)
        .Message("GameCondition_CanShowSettingsSignToNewsletter",
                 &Mission_UI::GameCondition_CanShowSettingsSignToNewsletter)
        .Message("GameCondition_CanShowPCAccelerometer", &Mission_UI::GameCondition_CanShowPCAccelerometer);
}
REGISTER_COMPONENT(Mission_UI, Component)

void Mission_UI::Awake() {
    SetShown(mapButton, true);
    SetShown(VictoryWindow, false);
    SetShown(DefeatWindow, false);
    SetShown(MultiplayerFinishMissionWindow, false);
    SetShown(MultiplayerLostShipsWindow, false);
    SetShown(MultiplayerWarningWindow, false);
    WireEndWindowButtons();
    inst = this;
}

void Mission_UI::OnEnable() {
    // Taken once, because the component can be enabled again after a line has been given another
    // colour; a second reading could then store that colour as the normal one.
    if (!chatLines.empty() && !chatTextColorNormalInitialized && chatLines[0]) {
        chatTextColorNormal = chatLines[0]->color();
        chatTextColorNormalInitialized = true;
    }
}

// The first step of the start-up: the mission's map lock does not outlive the scene.
void Mission_UI::Start() {
    mapDisabled = false;
    UpdateShowMap();
    // The normal chat colour was taken from the first line when the controller was enabled.
    DropChatLinesOutsideMatch();
    FillChatLines();
    if (timeLimitItem) timeLimitItem->SetActive(false);
    StartCoroutine(ShowInterfaceAfterStart());
    StartCoroutine(PayOfferWallRewards());
}

Routine Mission_UI::ShowInterfaceAfterStart() {
    co_await NextFrame{};
    // Hide first, so that showing the other root is what anchors or weighs anchor.
    SetShown(Player::anchored ? shipInterface : portInterface, false);
    SetShown(Player::anchored ? portInterface : shipInterface, true);
}

namespace {
// Holds gold earned but not yet paid out: AddRewardFromIronSrcOfferWall adds to it and
// PayOfferWallRewards empties it.
constexpr const char* offerWallGoldKey = "IronSrcOfferWallValue";
constexpr float offerWallPayoutEverySec = 1;
constexpr const char* firstStartKey = "FirstStartGame";
constexpr const char* dealsShownKey = "Deals_LastShow";
constexpr double freeBonusInfoAfterFirstStartSec = 20 * 60;
constexpr float freeBonusInfoDelaySec = 2;
constexpr float freeBonusInfoHudTestSec = 1;
constexpr const char* freeBonusInfoKey = "ShowIAPFreeBonusItemsInfo";
}  // namespace

// Holds the free bonus information back for a new player by setting shownIAPFreeBonusItemInfo. The
// first run stores the time and sets the flag; a later run sets it while less than 1200 seconds
// have passed. With a first start at 10:00, a scene started at 10:15 (900 seconds) stays quiet and
// one at 10:25 (1500 seconds) does not. If the deals key exists, the flag is left as it was and no
// first start is recorded.
void Mission_UI::NoteFirstStart() {
    if (Prefs::HasKey(dealsShownKey)) return;
    if (!Prefs::HasKey(firstStartKey)) {
        Prefs::SetString(firstStartKey, DateTime::Now().toSortableString());
        Prefs::Save();
        shownIAPFreeBonusItemInfo = true;
        return;
    }
    DateTime first;
    // The value is only ever written in the sortable form; another one is a fault of the
    // store's contents, logged, and counts as no recent start.
    if (!DateTime::TryParse(Prefs::GetString(firstStartKey, ""), first)) {
        Log::Error("Mission_UI: the stored first start is not a date");
        return;
    }
    if (DateTime::TotalSecondsBetween(first, DateTime::Now()) < freeBonusInfoAfterFirstStartSec)
        shownIAPFreeBonusItemInfo = true;
}

// Adds to what is waiting instead of replacing it, so rewards of 50 and 30 that arrive before the
// next payout are paid as 80 with one message. Saving at once lets the amount survive a restart.
void Mission_UI::AddRewardFromIronSrcOfferWall(int gold) {
    Prefs::SetInt(offerWallGoldKey, Prefs::GetInt(offerWallGoldKey, 0) + gold);
    Prefs::Save();
}

Routine Mission_UI::PayOfferWallRewards() {
    co_await WaitForSeconds{0.5f};
    // Has to come before the next line: ShowIAPFreeBonusItemInfo tests the flag set here before
    // its first wait, and a later change would not stop it.
    NoteFirstStart();
    StartCoroutine(ShowIAPFreeBonusItemInfo());
    for (;;) {
        co_await WaitForSeconds{offerWallPayoutEverySec};
        if (!Prefs::HasKey(offerWallGoldKey)) continue;
        const int gold = Prefs::GetInt(offerWallGoldKey, 0);
        // The key is removed and saved before the gold is added, so a stop between the two steps
        // cannot pay the same amount twice. There is no wait between reading and deleting, which
        // keeps the loop from suspending with the amount half taken.
        Prefs::DeleteKey(offerWallGoldKey);
        Prefs::Save();
        Player::AddGold(gold);
        Player::SaveAfterReward();
        // The last argument hides the other windows just when the plain HUD is visible. If the
        // reward arrives while a window is open, that window stays and the box uses the second set
        // of buttons.
        MessageBoxNoTranslate(Trl::GetFormat("tMessageRewardForViewAdsReceived", std::to_string(gold)), false, {},
                              false, IngameUI::IsVisible());
        SoundManager::Play(eSoundFX::check_out);
    }
}

Routine Mission_UI::ShowIAPFreeBonusItemInfo() {
    GameIAPShop* shop = iapShopScript.get();
    // These conditions are tested once, before the waits; a failed one ends the coroutine and
    // nothing here tries again.
    if (shownIAPFreeBonusItemInfo || !shop || !shop->HaveFreeBonusItem() || Platform::inappsForGold ||
        !GameConfig::GetConfigValueAsBool(freeBonusInfoKey))
        co_return;
    co_await WaitForSeconds{freeBonusInfoDelaySec};
    while (!IngameUI::IsVisible()) co_await WaitForSeconds{freeBonusInfoHudTestSec};
    // Set before the window and its text are checked, so the information counts as shown even if
    // one of them is missing.
    shownIAPFreeBonusItemInfo = true;
    // The shop is looked up again through the reference, because it may have gone during the
    // waits; the pointer taken at the top is not used after them.
    if (!windowFreeIAPItemInfo || !freeBonusItemText || !iapShopScript) co_return;
    IngameUI::Hide();
    const std::string sku = iapShopScript->GetFreeBonusItemSku();
    // A sku of "*" stands for any second item and has a text of its own. Any other sku is put into
    // the general text under its translated name, so a sku "abc" is looked up as "tName_abc".
    std::string text = sku == "*" ? Trl::Get("tIAPGetBonusAnySecondItemMessage")
                                  : Trl::GetFormat("tIAPGetFreeBonusItemMessage", Trl::Get("tName_" + sku));
    // An id of zero or less selects the line for unlimited purchases, a positive one the line for
    // a single purchase.
    text += "\n" + Trl::Get(iapShopScript->GetFreeBonusItemId() <= 0 ? "tIAPGetBonusUnlimitedPurchase"
                                                                      : "tIAPGetBonusOnePurchase");
    ScreenWidgets::Print(freeBonusItemText.get(), text);
    windowFreeIAPItemInfo->SetActive(true);
    SoundManager::Play(eSoundFX::check_out);
    DevConsole::Log("Mission_UI: free bonus information shown");
}

// The notice timer counts game time, so a timed notice stays up during a pause.
void Mission_UI::Update() {
    // Zero means that no timer runs, so a notice shown without a time limit is left alone here.
    if (messageInfoHideTime > 0 && Time::time() > messageInfoHideTime) {
        SetShown(IngameMessageWindow, false);
        messageInfoHideTime = 0;
        ingameMessageCanBeSkipped = false;
    }
    StepChat();
    StepMultiplayerFinishWindow();
}

// Goes to the quest window instead of the shared box, so it neither replaces a pending answer nor
// reports one.
void Mission_UI::MessageBox(const std::string& key, eCaptain portrait) {
    if (Mission_UI* ui = inst.get())
        if (Window_Quest* w = ui->windowQuest.get()) w->ShowText(portrait, Trl::Get(key), false, false, {});
}

void Mission_UI::MessageBox(const std::string& key) { MessageBoxNoTranslate(Trl::Get(key), false, {}); }

void Mission_UI::MessageBox(const std::string& key, bool yesno, Callback callback) {
    MessageBoxNoTranslate(Trl::Get(key), yesno, std::move(callback));
}

// Fills in the usual choice: show at once, and hide the windows listed in windowsToHide.
void Mission_UI::MessageBoxNoTranslate(const std::string& text, bool yesno, Callback callback) {
    MessageBoxNoTranslate(text, yesno, std::move(callback), false, true);
}

// Without a controller the request is dropped and the callback is never called, so a caller must
// not depend on getting an answer.
void Mission_UI::MessageBoxNoTranslate(const std::string& text, bool yesno, Callback callback,
                                       bool waitForEmptyScreen, bool hideWindowsToHide) {
    if (Mission_UI* ui = inst.get())
        ui->MessageBoxNoTranslate2(text, yesno, std::move(callback), waitForEmptyScreen, hideWindowsToHide);
}

// The fixed arguments choose the ordinary buttons, the label "tClose" and centred text.
void Mission_UI::MessageBoxNoTranslate2(const std::string& text, bool yesno, Callback callback,
                                        bool waitForEmptyScreen, bool hideWindowsToHide) {
    StartCoroutine(MessageBoxNoTranslate3(text, yesno, std::move(callback), waitForEmptyScreen, hideWindowsToHide,
                                          false, false, true));
}

bool Mission_UI::IsClosingGame() { return inst && inst->closingGame; }

// Text and callback are taken by value because the coroutine can be suspended long after the
// caller's own objects are gone. A box goes through four stages: wait if asked, claim the shared
// window, choose buttons, then measure the text and fit the window to it.
Routine Mission_UI::MessageBoxNoTranslate3(std::string text, bool yesno, Callback callback, bool waitForEmptyScreen,
                                           bool hideWindowsToHide, bool yesnoreplaced, bool textok,
                                           bool textCenter) {
    if (waitForEmptyScreen) {
        while (!closingGame && !IngameUI::IsVisible()) co_await WaitForSeconds{waitForEmptyScreenStep};
    }
    // Tested after the wait, since the game may have begun to close meanwhile. Leaving here drops
    // the callback without an answer and keeps the one already stored.
    if (closingGame || !MessageBoxWindow) co_return;

    if (ShipControl* control = ShipControl::instance.get()) control->ZoomOff();
    if (hideWindowsToHide)
        for (const auto& w : windowsToHide)
            if (w) w->SetActive(false);

    GameObject* box = MessageBoxWindow.get();
    box->SetActive(true);
    // A new box replaces any answer still pending; the caller of the first never hears
    // back, which is worth a line in the log.
    if (messageBoxCallback)
        Log::Warning("Mission_UI: a new message box replaces the unanswered one; its answer is dropped");
    // From here on the box belongs to this caller, and the next click on one of its buttons
    // answers this callback.
    messageBoxCallback = std::move(callback);

    // The window is reused, so the buttons of the previous box have to go before new ones are
    // chosen.
    for (const char* name : buttonNames) SetShown(box, name, false);
    const char* closeButton = nullptr;
    // The replaced yes and no buttons take precedence over hideWindowsToHide. They have no
    // matching close button, so with yesno false the flag yesnoreplaced has no effect and the
    // choice falls to ButtonClose or ButtonClose2.
    if (yesno && yesnoreplaced) {
        SetShown(box, "ButtonYes3", true);
        SetShown(box, "ButtonNo3", true);
    } else if (hideWindowsToHide) {
        if (yesno) {
            SetShown(box, "ButtonYes", true);
            SetShown(box, "ButtonNo", true);
        } else {
            closeButton = "ButtonClose";
        }
    } else if (yesno) {
        SetShown(box, "ButtonYes2", true);
        SetShown(box, "ButtonNo2", true);
    } else {
        closeButton = "ButtonClose2";
    }
    if (closeButton) {
        SetShown(box, closeButton, true);
        if (GameObject* b = Child(box, closeButton))
            if (GameObject* label = Child(b, "Text"))
                if (auto* tm = label->GetComponent<TextMesh>()) tm->SetText(Trl::Get(textok ? "tOK" : "tClose"));
    }

    // The box has two text objects, and exactly one is switched on; the code below fills and
    // measures that one.
    SetShown(box, "Text", textCenter);
    SetShown(box, "Text_LeftAligned", !textCenter);
    GameObject* textGo = Child(box, textCenter ? "Text" : "Text_LeftAligned");
    TextMesh* textMesh = textGo ? textGo->GetComponent<TextMesh>() : nullptr;
    if (textMesh) {
        // Text and TextChanged come before the bounds are read, because the handlers may alter the
        // text and the layout below depends on its final size.
        textMesh->SetText(text);
        textGo->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }

    const float s = MUI_data::scale;
    // The scale left by the previous box is removed before measuring. Otherwise the multiplication
    // at the end would build up: with s at 1.2, a second box would come out at 1.44.
    box->transform()->SetLocalScale(Vector3::one);
    const Vector3 e = textMesh ? textMesh->bounds().extents : Vector3::zero;
    // Moves the left edge to minus half the width, which centres the block as a whole: with e.x 4
    // the text runs from -4 to 4.
    if (textMesh && !textCenter) {
        Vector3 p = textGo->transform()->localPosition();
        p.x = -e.x;
        textGo->transform()->SetLocalPosition(p);
    }
    if (GameObject* bkg = Child(box, "Bkg")) {
        // Extents are half sizes, so the margins are 1 in width and 2.7 in height. For e of 4 by 1
        // the background is 9 by 4.7, and the line after next puts its centre at y 2.35.
        bkg->transform()->SetLocalScale(Vector3(2 * e.x + 1, 2 * e.y + 2.7f, 1));
        bkg->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
        SetLocalY(bkg->transform(), (2 * e.y + 2.7f) * 0.5f);
    }
    // The box moves down by half its height. Its own scale does not affect its position, so s is
    // multiplied in here: with e.y 1 the result is -2.5 at scale 1 and -3 at scale 1.2.
    SetLocalY(box->transform(), (2 * e.y + 3) * s * -0.5f);
    box->transform()->SetLocalScale(box->transform()->localScale() * s);
}

// The callback is moved out and the field cleared before the call, because the callback may open
// another box, which stores its own callback in the same field. Clearing it afterwards would lose
// that one. The field is set to null explicitly, since a moved-from std::function has no
// guaranteed state. A second click finds it empty and does nothing.
void Mission_UI::Answer(bool answer) {
    Callback cb = std::move(messageBoxCallback);
    messageBoxCallback = nullptr;
    if (cb) cb(answer);
}

// Closing counts as true, so a box without yes and no reports true when it is dismissed.
void Mission_UI::OnClickMessageBoxClose() { Answer(true); }
void Mission_UI::OnClickMessageBoxYes() { Answer(true); }
void Mission_UI::OnClickMessageBoxNo() { Answer(false); }

void Mission_UI::MessageInfo(const std::string& text, float showtime, bool canBeSkipped) {
    if (Mission_UI* ui = inst.get()) ui->SetMessageInfo(text, showtime, canBeSkipped);
}

// An empty text takes the notice down, and this works even while the game is closing; a new text
// is refused then. A later notice replaces the text, the timer and the skip flag of the one on
// show, as there is no queue.
void Mission_UI::SetMessageInfo(const std::string& text, float showtime, bool canBeSkipped) {
    if (!text.empty() && closingGame) return;
    if (text.empty()) {
        SetShown(IngameMessageWindow, false);
        messageInfoHideTime = 0;
        ingameMessageCanBeSkipped = false;
        return;
    }
    SetShown(IngameMessageWindow, true);
    if (IngameMessageWindow)
        if (GameObject* label = Child(IngameMessageWindow.get(), noticeText)) {
            if (auto* tm = label->GetComponent<TextMesh>()) tm->SetText(text);
            label->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
        }
    // With showtime 5 at game time 100 the notice ends after 105. Zero or a negative value stores
    // 0, and the notice then stays until another call replaces or clears it.
    messageInfoHideTime = showtime > 0 ? Time::time() + showtime : 0;
    ingameMessageCanBeSkipped = canBeSkipped;
}

// Uses the empty text as the way to hide, which also resets the timer and the skip flag.
void Mission_UI::OnClickInfoMessage() {
    if (ingameMessageCanBeSkipped) SetMessageInfo("", 0, false);
}

namespace {
// Sets one of the mission's map flags on the controller, when there is one, and redraws
// the map buttons.
void SetMapFlag(bool Mission_UI::*flag, bool value) {
    // Without a controller the value is lost rather than kept for the next one.
    if (Mission_UI* ui = Mission_UI::Instance()) {
        ui->*flag = value;
        ui->UpdateShowMap();
    }
}
}  // namespace

// Locking and hiding are independent flags, so ShowMap does not lift a lock set by DisableMap.
// Start clears the lock but leaves mapHidden as it is.
void Mission_UI::EnableMap() { SetMapFlag(&Mission_UI::mapDisabled, false); }
void Mission_UI::DisableMap() { SetMapFlag(&Mission_UI::mapDisabled, true); }
void Mission_UI::ShowMap() { SetMapFlag(&Mission_UI::mapHidden, false); }
void Mission_UI::HideMap() { SetMapFlag(&Mission_UI::mapHidden, true); }

// The mission's flags and the quest manager's are combined, and either one is enough to hide or
// lock. A lock does not remove the map button: with the map locked but not hidden, both buttons
// are active. The state is read just when this runs, so a change in the quest manager shows after
// the next call.
void Mission_UI::UpdateShowMap() {
    SetShown(mapButton, !mapHidden && !QuestsManager::IsHiddenMapUI());
    SetShown(noMapButton, mapDisabled || QuestsManager::IsLockedMapUI());
}

void Mission_UI::OnClickNoMapButton() {
    if (inst.get() == nullptr || !mapDisabled || !noMapInfoWindow) return;
    IngameUI::Hide();
    noMapInfoWindow->SetActive(true);
}

// Compares each part with its present state before it changes anything, so repeated calls with the
// same values cause no new activation, text change or blink message. The item, its text and the
// blinking are handled separately, and a missing one does not stop the others.
void Mission_UI::ShowTimeLimit(bool show, const std::string& msg, bool blink) {
    Mission_UI* ui = inst.get();
    if (ui == nullptr) return;
    if (GameObject* item = ui->timeLimitItem.get()) {
        if (item->activeSelf() != show) item->SetActive(show);
    }
    if (TextMesh* t = ui->timeLimitText.get(); t && t->text() != msg) t->SetText(msg);
    // The last blink state is remembered here because the item is told about changes by message
    // and is not asked for its state.
    if (blink != ui->timeLimitBlinking) {
        ui->timeLimitBlinking = blink;
        if (GameObject* item = ui->timeLimitItem.get()) item->SendMessage(blink ? "StartBlink" : "StopBlink", {}, SendMessageOptions::DontRequireReceiver);
    }
}

REGISTER_TEST_RESET(Mission_UI)
