#include "screens/port/Ship_UI_SkipDay.h"

#include <string>

#include "frame/LoadingLevel.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/ToInt.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"
#include "state/Player.h"
#include "state/eCaptain.h"
#include "ui/MUI_Fade.h"

void Ship_UI_SkipDay::Describe(TypeBuilder<Ship_UI_SkipDay>& type) {
    type.Field("text", &Ship_UI_SkipDay::text)
        .Field("closeButton", &Ship_UI_SkipDay::closeButton)
        .Message("Skip", &Ship_UI_SkipDay::Skip);
}
REGISTER_COMPONENT(Ship_UI_SkipDay, Component)

void Ship_UI_SkipDay::OnEnable() {
    // Ishwen's ship tells of the kraken too.
    const bool kraken = Player::GetCaptainManifest(ToInt(eCaptain::Ishwen)) != nullptr;
    ScreenWidgets::Print(text.get(), Trl::Get(kraken ? "tSkipDayInfoNewKraken" : "tSkipDayInfoNew"));
}

void Ship_UI_SkipDay::Skip(int i) {
    if (i < 1) {
        Log::Error("Skip days: " + std::to_string(i) + " is no number of days");
        return;
    }
    StartCoroutine(SkipRoutine(i));
}

Routine Ship_UI_SkipDay::SkipRoutine(int days) {
    if (closeButton && !closeButton->activeSelf()) co_return;
    ScreenWidgets::Show(closeButton.get(), false);
    MUI_Fade::Out(fadeSeconds);
    co_await WaitForSeconds{fadeSeconds};
    Log::Info("Skip days: " + std::to_string(days));
    Player::SkipDays(days);
    LoadingLevel::LoadLevel(LoadingLevel::levelGame, false);
}
