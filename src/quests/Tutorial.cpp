/*
 * Keeps the one current tutorial step in static state and has the registered hints re-evaluate
 * when it is set or ended. SetStep stores the step with its area and time and then notifies the
 * hints; both forms of Solve go through it with `none`. Start launches a coroutine that runs
 * ExecuteStep about once per second, which ends steps by timeout or by what the ship is doing.
 * Loading a save writes the fields directly, without notifying the hints.
 */
#include "quests/Tutorial.h"

#include <algorithm>
#include <vector>

#include "frame/KbdShortcut.h"
#include "frame/KeyboardShortcuts.h"
#include "frame/Platform.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "quests/TutorialHint.h"
#include "screens/Message.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/Upgrade.h"
#include "state/eCargo.h"
#include "state/eUpgrade.h"
#include "ui/MUI_data.h"

void Tutorial::Describe(TypeBuilder<Tutorial>&) {}
REGISTER_COMPONENT(Tutorial, Component)

namespace {

// A value without an enum name is logged as its number; LoadFromString can produce one, since it
// casts the integer it reads.
std::string StepName(eTutorialStep step) {
    for (const auto& [name, member] : Qorquest::EnumNames<eTutorialStep>::members)
        if (member == step) return std::string(name);
    return Invariant::ToString(ToInt(step));
}

// A ship carries a mortar when it has built one (its record has the mortar fitted, or its
// directional cannon carries one).
bool HasMortar(const Ship* ship) { return ship && ship->GetMortar() != nullptr; }

// The heading in which the ship starts; the player has steered once it leaves it.
bool HeadingInStartRange(float yaw) { return yaw > 70.0f && yaw < 120.0f; }

}  // namespace

void Tutorial::SetStep(eTutorialStep step, int exclusiveOnArea, float turnOffTime) {
    Log::Info("Tutorial SetStep " + Invariant::ToString(ToInt(tutorialStep)) + " (" +
              Invariant::ToString(stepExclusiveOnArea) + ", " + Invariant::ToString(turnOffTime) + ") -> " +
              StepName(step));
    tutorialStep = step;
    stepExclusiveOnArea = exclusiveOnArea;
    autoTurnOffTime = turnOffTime;
    // Real time, so the turn-off time counts on while game time is stopped, although the check
    // that acts on it waits for game time.
    setStepTime = Time::realtimeSinceStartup();
    // Comes after the fields are stored, so a hint that asks IsShowStep gets the answer for the
    // new step and area.
    HandlersUpdateVisible();
}

bool Tutorial::AreaBindingHolds() { return stepExclusiveOnArea < 0 || stepExclusiveOnArea == Player::area; }

void Tutorial::Solve(eTutorialStep step) {
    // Callers may report a step at any moment: while raiseSails is current, Solve(steerShip)
    // changes nothing.
    if (tutorialStep == step && AreaBindingHolds()) SetStep(eTutorialStep::none);
}

void Tutorial::Solve() { SetStep(eTutorialStep::none); }

bool Tutorial::IsShowStep(eTutorialStep step) {
    if (tutorialStep != step || !AreaBindingHolds()) return false;
    // shootMortarEnabled is -1 before a check, 0 when the ship cannot fire and 1 when it can. Only
    // 1 shows the step, so the hint waits for ExecuteMortarStep.
    return step != eTutorialStep::shootMortar || shootMortarEnabled == 1;
}

void Tutorial::AddEventHandler(TutorialHint* handler) { handlers.emplace_back(handler); }

void Tutorial::RemoveEventHandler(TutorialHint* handler) {
    // Walks backwards because an erase shifts only entries already visited; duplicates are thus
    // all found in one pass.
    for (size_t i = handlers.size(); i-- > 0;)
        if (handlers[i].get() == handler) handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
}

void Tutorial::HandlersUpdateVisible() {
    // A hint may register or unregister others while it updates: walk a copy.
    const std::vector<Ref<TutorialHint>> now = handlers;
    for (const Ref<TutorialHint>& h : now)
        if (TutorialHint* hint = h.get()) hint->UpdateVisible();
}

bool Tutorial::IsAnyTutorialDisplayedNow(const TutorialHint* except) {
    for (const Ref<TutorialHint>& h : handlers) {
        const TutorialHint* hint = h.get();
        if (!hint || hint == except) continue;
        // Both tests are needed: setVisible keeps its last result even after the hint's object has
        // been switched off.
        if (hint->gameObject()->activeInHierarchy() && hint->IsSetVisible()) return true;
    }
    return false;
}

void Tutorial::Start() { StartCoroutine(PeriodicChecks()); }

Routine Tutorial::PeriodicChecks() {
    // Game time: the checks pause while the dialogue window has stopped time.
    co_await WaitForSeconds{2.0f};
    for (;;) {
        // The first check comes about three game seconds after Start: two of delay, then one of
        // the regular interval.
        co_await WaitForSeconds{1.0f};
        ExecuteStep();
    }
}

void Tutorial::ExecuteStep() {
    // Stands before the ship lookup, so a timed step ends even without a ship. A time of 10 ends
    // the step at the first check that finds more than 10 seconds gone.
    if (tutorialStep != eTutorialStep::none && autoTurnOffTime > 0 &&
        Time::realtimeSinceStartup() - setStepTime > autoTurnOffTime)
        Solve();

    if (Player::area != currentArea) {
        currentArea = Player::area;
        // A step without a binding looks the same in every area, so only a bound one needs the
        // hints redrawn.
        if (stepExclusiveOnArea >= 0) HandlersUpdateVisible();
    }

    Ship* ship = ShipControl::GetShip();
    if (!ship) return;

    if (tutorialStep == eTutorialStep::shootMortar) ExecuteMortarStep(ship);
    if (tutorialStep == eTutorialStep::steerShip) ExecuteSteerStep(ship);
    if (tutorialStep == eTutorialStep::raiseSails && AreaBindingHolds() && ship->currentSpeed > 2.0f) Solve();
    // Back to unknown outside the mortar step, so the first check of the next mortar step counts
    // as a change and redraws the hints.
    if (tutorialStep != eTutorialStep::shootMortar) shootMortarEnabled = -1;
}

void Tutorial::ExecuteMortarStep(Ship* ship) {
    if (!AreaBindingHolds()) {
        Message::Hide();
        // Forgets the last result, so that coming back to the bound area counts as a change and
        // shows the hint again.
        shootMortarEnabled = -1;
        return;
    }
    int enabled = 0;
    const bool mortar = HasMortar(ship);
    if (mortar && ship->GetCargoCount(ToInt(eCargo::explball)) > 0) {
        Message::Hide();
        enabled = 1;
    } else if (mortar) {
        Message::Show(Trl::Get("tTut_noBombs"));
    } else {
        bool another = false;
        if (const auto* ships = ShipControl::GetShips(); ships && *ships)
            for (const Ref<Ship>& s : **ships) another = another || (s && s.get() != ship && HasMortar(s.get()));
        Message::Show(Trl::Get(another ? "tTut_noMortarOnShip_selectOther" : "tTut_noMortarOnShip_upgrade"));
    }
    const bool changed = enabled != shootMortarEnabled;
    shootMortarEnabled = enabled;
    // This runs at every check, so the hints are redrawn only when the result flips, for instance
    // from 0 to 1 once the bombs are aboard.
    if (changed) HandlersUpdateVisible();
}

void Tutorial::ExecuteSteerStep(Ship* ship) {
    if (!AreaBindingHolds()) {
        Message::Hide();
        return;
    }
    // Both bounds are exclusive: at heading 95 the message stays, while at 70 or 125 the step is
    // solved.
    if (!HeadingInStartRange(ship->transform()->eulerAngles().y)) {
        Message::Hide();
        Solve();
        return;
    }
    // An available keyboard takes precedence over the tilt text, even on a mobile device; the
    // steering wheel text is what remains when neither case applies.
    if (Platform::keyboardAvailable()) {
        Message::Show(Trl::GetFormat("tTutorialCargowheelKbdInfo", KeyboardShortcuts::GetKeyName(KbdShortcut::SteerLeft),
                                     KeyboardShortcuts::GetKeyName(KbdShortcut::SteerRight),
                                     KeyboardShortcuts::GetKeyName(KbdShortcut::KeyboardHelp)));
    } else if (Platform::mobile && !Platform::google_4_PC() &&
               !(Platform::google_ChromeOS() && !Platform::ChromeOS_keyboard_folded()) &&
               MUI_data::Get(eCheck::controlAcc)) {
        Message::Show(Trl::Get("tTut_TiltDevice"));
    } else {
        Message::Show(Trl::Get("tTut_SteerWheel"));
    }
}

std::string Tutorial::GetSaveString() {
    // The invariant number format matters here: a decimal comma in the time would be read back as
    // a field separator.
    return Invariant::ToString(ToInt(tutorialStep)) + "," + Invariant::ToString(stepExclusiveOnArea) +
           "," + Invariant::ToString(autoTurnOffTime);
}

bool Tutorial::LoadFromString(const std::string& s) {
    const std::vector<std::string> f = StringUtil::Split(s, ',');
    bool whole = true;
    // An integer field that is not a decimal number keeps the current value (as a missing
    // field does) and is reported; the time reads as 0 when it does not parse.
    auto readInt = [&whole](const std::string& text, int32_t& into, const char* what) {
        int32_t v = 0;
        if (Invariant::TryParseInt(text, v)) {
            into = v;
        } else {
            Log::Warning(std::string("Tutorial.LoadFromString: bad ") + what + " '" + text + "'");
            whole = false;
        }
    };
    if (!f.empty()) {
        // Starts from the current value, so an unreadable field leaves the step as it was: "x,4"
        // keeps the step, sets the area to 4 and returns false.
        int32_t step = ToInt(tutorialStep);
        readInt(f[0], step, "step");
        tutorialStep = static_cast<eTutorialStep>(step);
    }
    if (f.size() >= 2) readInt(f[1], stepExclusiveOnArea, "area");
    if (f.size() >= 3) {
        float t = 0;
        // A time that does not parse turns the automatic end off and does not make the result
        // false.
        autoTurnOffTime = Invariant::TryParseFloatAny(f[2], t) ? t : 0.0f;
    }
    return whole;
}

void Tutorial::ResetForTests() {
    tutorialStep = eTutorialStep::none;
    stepExclusiveOnArea = -1;
    autoTurnOffTime = 0.0f;
    currentArea = -1;
    setStepTime = 0.0f;
    handlers.clear();
    shootMortarEnabled = -1;
}

REGISTER_TEST_RESET(Tutorial)
