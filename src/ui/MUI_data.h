#pragma once
// The player's settings for the whole process: 23 stored switches, 12 stored sliders and
// 3 switches that are never stored, kept as one text record in the preferences store,
// plus the UI scale and the Chinese/Korean line-break flag. All state is static and owned
// by this class; the component only lets settings buttons save the record on "Click".
#include <array>

#include "platform/core/Component.h"
#include "ui/eCheck.h"
#include "ui/eCheckNotSaved.h"
#include "ui/eSlider.h"

template <class T> class TypeBuilder;

class MUI_data : public Component {
public:
    static constexpr int countB = 23;
    static constexpr int countF = 12;
    static constexpr int verNum = 2;
    static constexpr int countNS = 3;

    // The stored switches. Set ignores an index outside 0 to 22; so do Get (false) and
    // Switch, which log it as an error.
    static bool Get(eCheck i);
    static void Set(eCheck i, bool v);
    static void Switch(eCheck i);
    // The stored sliders; SetFloat keeps the value within [0, 1]. An index outside 0 to 11
    // is logged as an error (GetFloat gives 0).
    static float GetFloat(eSlider i);
    static void SetFloat(eSlider i, float v);
    // The switches that are never stored. SetNS ignores an index outside 0 to 2; GetNS
    // (false) and SwitchNS log it as an error.
    static bool GetNS(eCheckNotSaved i);
    static void SetNS(eCheckNotSaved i, bool v);
    static void SwitchNS(eCheckNotSaved i);

    // The default settings.
    static void Init();
    // Whether the stored record ("MUI_data2") exists.
    static bool CanLoad();
    // The defaults, then what the stored record holds; sets `ready`.
    static void Load();
    // Writes the record, then the preferences store to disk; false when that write failed.
    static bool Save();

    // The zoom and tilt factors (0.3 to 2) of the sliders zoomSensitivity and
    // accelerometerSensitivity.
    static float GetZoomSensitivity();
    static float GetAccelerometerSensitivity();

    // The message "Click" of a settings button: saves the record.
    void Click();

    // Back to the state at process start (before any Init or Load).
    static void ResetForTests();

    static void Describe(TypeBuilder<MUI_data>& type);

    // The UI scale factor, published by the interface scaler.
    static inline float scale = 1;
    // Set while Chinese or Korean is loaded: the text wrapper breaks by character.
    static inline bool lineBreakCH = false;
    // Set once Load has run.
    static inline bool ready = false;

private:
    static inline std::array<bool, countB> statesB{};
    static inline std::array<float, countF> statesF{};
    static inline std::array<bool, countNS> statesNS{};
};
