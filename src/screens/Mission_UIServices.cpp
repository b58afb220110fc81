// The HUD controller's services that the HUD's and the settings screens' widgets call by
// name: rewarded videos and the offer wall, the current quest information, deleting the
// save, camera help, consent and privacy, the newsletter, the match start, the anchor
// sounds and the visibility conditions of conditional widgets.
#include <memory>
#include <string>

#include "frame/LoadingLevel.h"
#include "frame/Platform.h"
#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "frame/eSoundFX.h"
#include "online/CloudSave_Checkbox.h"
#include "online/CloudSave_UserSession.h"
#include "online/MultiplayerWWW.h"
#include "platform/core/Application.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "screens/hud/CallbackOnEnable.h"
#include "shop/AdsManager.h"
#include "shop/GameAnalytics.h"
#include "shop/GameIAPShop.h"
#include "state/Captain.h"
#include "state/Player.h"
#include "state/eCaptain.h"
#include "ui/GameConditionResult.h"
#include "ui/MUI_Fade.h"
#include "ui/MUI_data.h"
#include "ui/ShowHint.h"
#include "ui/eCheck.h"
#include "ui/game/IngameUI.h"
#include "world/Fleet.h"
#include "world/Map.h"

namespace {
constexpr const char* pageBreak = "\n<page_break>\n";
// The game counts as paused below this time scale.
constexpr float pausedTimeScale = 0.1f;
constexpr float matchFadeSec = 1;
constexpr float matchFadeWaitSec = 0.99f;
}  // namespace

// ---- Rewarded videos and the offer wall ----------------------------------------------

void Mission_UI::OnClickRewardForViewAds() {
    const int gold = GameIAPShop::GetWatchRewardVideoAdGold();
    MessageBoxNoTranslate(Trl::GetFormat("tMessageRewardForViewAds_video", std::to_string(gold)), true,
                          [self = Ref<Mission_UI>(this)](bool yes) {
                              if (self) self->OnResultRewardForViewAds(yes);
                          });
}

void Mission_UI::OnResultRewardForViewAds(bool yes) {
    if (!yes) return;
    // Each request pays once: a completed answer that comes again, or after a later
    // request was made, pays nothing more; an unfinished answer leaves it unpaid.
    auto paid = std::make_shared<bool>(false);
    AdsManager::ShowRewardedVideo(eVideoRewardType::normal, 0, 0,
                                  [paid](bool completed, eVideoRewardType type, int p1, int p2) {
                                      if (!completed) return;
                                      if (*paid) {
                                          Log::Warning("Mission_UI: a rewarded video was answered twice; paid once");
                                          return;
                                      }
                                      *paid = true;
                                      RewardVideoAdFinishedCallback(true, type, p1, p2);
                                  });
}

void Mission_UI::RewardVideoAdFinishedCallback(bool completed, eVideoRewardType type, int param1, int param2) {
    if (!completed) return;
    // The shop grants the reward (and saves it); the box then tells what it was.
    Mission_UI* ui = Instance();
    GameIAPShop* shop = ui ? ui->iapShopScript.get() : nullptr;
    if (!shop) {
        Log::Error("Mission_UI: a rewarded video ended with no shop to grant its reward");
        return;
    }
    shop->RewardVideoAdFinishedCallback(true, type, param1, param2);
    const int gold = GameIAPShop::GetWatchRewardVideoAdGold();
    MessageBoxNoTranslate(Trl::GetFormat("tMessageRewardForViewAdsReceived", std::to_string(gold)), false, {}, false,
                          IngameUI::IsVisible());
    SoundManager::Play(eSoundFX::check_out);
}

void Mission_UI::OnClickShowOfferWall() {
    if (AdsManager::IsOfferWallAvailable()) AdsManager::ShowOfferWall();
}

void Mission_UI::ShowAdsConsentWindow() { AdsManager::EditAdsConsentWindow(); }

// ---- Current quest information ---------------------------------------------------------

std::string Mission_UI::CurrentQuestInfoText() {
    std::string log = QuestsManager::GetCurrentLogText();
    if (!log.empty()) {
        // The speaker lines of the log: from a '#' up to the next line break.
        for (size_t hash = log.find('#'); hash != std::string::npos; hash = log.find('#', hash)) {
            const size_t end = log.find('\n', hash);
            if (end == std::string::npos) break;
            log.erase(hash, end - hash);
        }
        const char* title = QuestsManager::IsDoneAction(QuestsManager::lastFirstCampaignActionUID)
                                ? "tCampaign2CurrentTaskTitle"
                                : "tCampaign1CurrentTaskTitle";
        log = "#" + Captain::EnumName(ToInt(eCaptain::Varnholt)) + "\n" + Trl::Get(title) + "\n" + log;
    }
    for (const std::string& description : SideQuestsManager::GeActiveQuestsDescriptions()) {
        if (!log.empty()) log += pageBreak;
        log += description;
    }
    return log;
}

void Mission_UI::OnShowCurrentQuestInfo() {
    const std::string text = CurrentQuestInfoText();
    if (text.empty() || !windowQuest) {
        IngameUI::Show();
        return;
    }
    windowQuest->ShowText(text, false, false, {});
}

// ---- Deleting the save -----------------------------------------------------------------

void Mission_UI::OnDeleteSave() {
    MessageBox("tDeleteSaveWarningInfoNew1", true, [self = Ref<Mission_UI>(this)](bool yes) {
        if (self) self->OnDeleteSaveConfirm1(yes);
    });
}

void Mission_UI::OnDeleteSaveConfirm1(bool yes) {
    if (!yes) return;
    StartCoroutine(MessageBoxNoTranslate3(Trl::Get("tDeleteSaveWarningInfo2"), true,
                                          [self = Ref<Mission_UI>(this)](bool yes2) {
                                              if (self) self->OnDeleteSaveConfirm2(yes2);
                                          },
                                          false, true, true, false, true));
}

void Mission_UI::OnDeleteSaveConfirm2(bool yes) {
    if (!yes) return;
    Fleet::ClearAllFleets();
    LoadingLevel::LoadLevel(LoadingLevel::levelMainMenu, false);
    // The save goes, here and on the cloud; what the store keeps apart from it (purchases,
    // settings) stays.
    Player::ClearSavegame(true);
}

// ---- Help, consent, privacy and the newsletter ------------------------------------------

void Mission_UI::OnShowFreeCameraHelpTouch() { MessageBoxNoTranslate(Trl::Get("tFreeCameraHelpTouch"), false, {}, false, false); }
void Mission_UI::OnShowFreeCameraHelpKbd() { MessageBoxNoTranslate(Trl::Get("tFreeCameraHelpKbd"), false, {}, false, false); }

void Mission_UI::OnManageAnalyticsPrivacy() {
    if (Platform::linuxStandalone && Platform::steam) return;
    // The address comes from the analytics service, outside the game: only a secure page
    // is opened, and only through the browser opener's own checks.
    const std::string url = GameAnalytics::GetPrivacyPageUrl();
    if (!StringUtil::StartsWithIgnoreCase(url, "https://")) {
        Log::Warning("Mission_UI: the analytics privacy page is not an https address; not opened");
        return;
    }
    Application::OpenURL(url);
}

void Mission_UI::OnChangedSignToNewsletterCheckbox(bool agree) {
    CloudSave_UserSession::newsletter_agree = agree;
    MultiplayerWWW::SetNewsletterSettingRetVoid(agree);
}

// Only ticks: a box the player has just ticked stays so while the account's answer is out.
void Mission_UI::UpdateSignToNewsletterCheckbox(CallbackOnEnable* callback) {
    if (!callback || !CloudSave_UserSession::newsletter_agree) return;
    if (CloudSave_Checkbox* box = callback->GetComponent<CloudSave_Checkbox>()) box->SetIsChecked(true);
}

void Mission_UI::ShowIAPShopCallback(bool) {
    if (iapShopScript && iapShopScript->shopScreen) iapShopScript->shopScreen->SetActive(true);
}

// ---- The match start and the anchor sounds ----------------------------------------------

void Mission_UI::StartMulti() {
    if (startingMulti) return;
    startingMulti = true;
    StartCoroutine(StartMultiRoutine());
}

Routine Mission_UI::StartMultiRoutine() {
    if (Time::timeScale() == 0) Time::SetTimeScale(1);
    MUI_Fade::SetText(ShowHint::GetHintText(MUI_Fade::hint));
    MUI_Fade::Out(matchFadeSec);
    co_await WaitForSeconds{matchFadeWaitSec};
    startingMulti = false;
    Map::StartMulti();
    LoadingLevel::LoadLevel(LoadingLevel::levelMultiplayer, false);
}

void Mission_UI::OnAnchorInTown() { SoundManager::Play(eSoundFX::cast_anchor); }
void Mission_UI::OnRaiseAnchor() { SoundManager::Play(eSoundFX::weigh_anchor); }

// ---- Visibility conditions --------------------------------------------------------------

void Mission_UI::GameCondition_CanShowScreenshotButton(GameConditionResult& r) {
    if (Player::IsInTown() ? MUI_data::Get(eCheck::showScreenshotButtonInPorts) : Time::timeScale() < pausedTimeScale)
        r.result = true;
}
void Mission_UI::GameCondition_CanShowGiftGiver(GameConditionResult& r) { r.result = true; }
void Mission_UI::GameCondition_CanShowDealsButtonGoldIcon(GameConditionResult& r) {
    if (AdsManager::CanShowRewardedVideo(eVideoRewardType::normal) || AdsManager::IsOfferWallAvailable())
        r.result = true;
}
void Mission_UI::GameCondition_CanShowRewardForViewAds(GameConditionResult& r) {
    if (AdsManager::CanShowRewardedVideo(eVideoRewardType::normal)) r.result = true;
}
void Mission_UI::GameCondition_CanShowOfferWall(GameConditionResult& r) {
    if (AdsManager::IsOfferWallAvailable()) r.result = true;
}
void Mission_UI::GameCondition_IsInappsForGold(GameConditionResult& r) {
    if (Platform::inappsForGold) r.result = true;
}
void Mission_UI::GameCondition_IsInappsForMoney(GameConditionResult& r) {
    if (!Platform::inappsForGold) r.result = true;
}
void Mission_UI::GameCondition_CanShowEditAdsConsentWindow(GameConditionResult& r) {
    if (AdsManager::IsEditAdsConsentWindowAvailable()) r.result = true;
}
void Mission_UI::GameCondition_CanShowSettingsSignToNewsletter(GameConditionResult& r) {
    if (CloudSave_UserSession::IsLoggedIn()) r.result = true;
}
void Mission_UI::GameCondition_CanShowPCAccelerometer(GameConditionResult& r) {
    if (Platform::google_ChromeOS() && Platform::ChromeOS_keyboard_folded()) r.result = true;
}
