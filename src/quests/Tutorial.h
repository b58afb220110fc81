#pragma once
// The tutorial's one current step for the whole process and its field in the player's
// save record. Static state; the hint components and periodic checks come later.
#include <cstdint>
#include <string>

class Tutorial {
public:
    // The step, the exclusive area and the auto turn-off time joined by ','.
    static std::string GetSaveString();
    // Reads the step, then the area when present, then the time when present; missing
    // fields leave the current values.
    static void LoadFromString(const std::string& s);
    static int32_t GetStep() { return tutorialStep; }
    // Back to the process-start values.
    static void ResetForTests();

    // An eTutorialStep value (0 none).
    static inline int32_t tutorialStep = 0;
    static inline int32_t stepExclusiveOnArea = -1;
    static inline float autoTurnOffTime = 0.0f;
    static inline int32_t currentArea = -1;
    static inline float setStepTime = 0.0f;
    static inline int32_t shootMortarEnabled = -1;
};
