#pragma once
// The tutorial: the one current step for the whole process with its area binding and
// turn-off time, its field in the player's save record, the registry of hint components
// that redraw when the step changes, and (as a component of the sea scene) the periodic
// checks that solve the steps the ship itself shows. State is static and game-thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "quests/eTutorialStep.h"

class Ship;
class TutorialHint;
template <class T> class TypeBuilder;

class Tutorial : public Component {
public:
    // Makes `step` current, bound to an area (-1 anywhere) and ending by itself after
    // turnOffTime seconds of real time (0 or less never); logs and redraws the hints.
    static void SetStep(eTutorialStep step, int exclusiveOnArea = -1, float turnOffTime = 0.0f);
    // Ends the current step when it is `step` and the area binding holds.
    static void Solve(eTutorialStep step);
    // Ends the current step unconditionally.
    static void Solve();
    static eTutorialStep GetStep() { return tutorialStep; }
    // `step` is current, the area binding holds and, for shootMortar, the ship can fire.
    static bool IsShowStep(eTutorialStep step);

    static void AddEventHandler(TutorialHint* handler);
    // Removes every registration of the handler.
    static void RemoveEventHandler(TutorialHint* handler);
    // Asks every registered hint that still exists to re-evaluate, in registration order.
    static void HandlersUpdateVisible();
    // Some registered hint other than `except`, active in the scene, shows now.
    static bool IsAnyTutorialDisplayedNow(const TutorialHint* except);
    static void Destroy() { handlers.clear(); }

    // The step, the exclusive area and the auto turn-off time joined by ','.
    static std::string GetSaveString();
    // Reads the step, then the area when present, then the time when present; missing
    // fields leave the current values.
    // False when a field could not be read (it keeps its value).
    static bool LoadFromString(const std::string& s);
    // Back to the process-start values.
    static void ResetForTests();

    // One periodic check: turn-off time, area change, then the checks of the ship steps.
    static void ExecuteStep();

    void Start() override;
    static void Describe(TypeBuilder<Tutorial>& type);

    static inline eTutorialStep tutorialStep = eTutorialStep::none;
    static inline int32_t stepExclusiveOnArea = -1;
    static inline float autoTurnOffTime = 0.0f;
    static inline int32_t currentArea = -1;
    static inline float setStepTime = 0.0f;
    static inline std::vector<Ref<TutorialHint>> handlers;
    static inline int32_t shootMortarEnabled = -1;

private:
    static bool AreaBindingHolds();
    static void ExecuteMortarStep(Ship* ship);
    static void ExecuteSteerStep(Ship* ship);
    Routine PeriodicChecks();
};
