#include "ui/MUI_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Platform.h"
#include "platform/core/TestResets.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/render/Resolution.h"
#include "platform/render/Screen.h"
#include "platform/text/Invariant.h"
#include "platform/text/Utf16.h"
#include "ui/DeviceNumberFormat.h"

namespace {

// The preferences key: "MUI_data" followed by the format version.
const std::string& RecordKey() {
    static const std::string key = "MUI_data" + std::to_string(MUI_data::verNum);
    return key;
}

template <class E> int Index(E e) { return static_cast<int>(e); }

// `text` cut at every `separator`; an empty text is one empty piece.
std::vector<std::string_view> Cut(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// A slider as text in the device's number format: the shortest digits that read back as
// the same float, with "," as decimal separator when the device uses one. Any other
// separator a locale may have is written as ".", since the reader turns only "," into
// "." and the value must read back. Values that are not finite keep the words the reader
// knows ("NaN", "Infinity").
std::string SliderText(float value, bool decimalComma) {
    if (!std::isfinite(value)) return Invariant::ToString(value);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (decimalComma) std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

// The factor 0.3 to 2 of a sensitivity slider: 0.3 up to 1 below the middle, 1 up to 2
// above it.
float Sensitivity(float v) {
    return v < 0.5f ? 2 * v * 0.7f + 0.3f : (v - 0.5f) * 2 + 1;
}

// The switch highFPS after Init: on for the mobile store's PC edition and ChromeOS, off on
// other phones and tablets, and on desktops only for displays of 1 to 60 Hz (off when the
// rate is unknown).
bool DefaultHighFps() {
    if (Platform::android && (Platform::google_4_PC() || Platform::google_ChromeOS())) return true;
    if (Platform::android || Platform::iOS) return false;
    const int hz = Screen::currentResolution().refreshRate;
    return hz >= 1 && hz <= 60;
}

}  // namespace

REGISTER_COMPONENT(MUI_data, Component)

void MUI_data::Describe(TypeBuilder<MUI_data>& type) { type.Message("Click", &MUI_data::Click); }

bool MUI_data::Get(eCheck i) {
    const int n = Index(i);
    if (n < 0 || n >= countB) {
        Log::Error("MUI_data.Get: no switch " + std::to_string(n));
        return false;
    }
    return statesB[n];
}

void MUI_data::Set(eCheck i, bool v) {
    const int n = Index(i);
    if (n >= 0 && n < countB) statesB[n] = v;
}

void MUI_data::Switch(eCheck i) {
    const int n = Index(i);
    if (n < 0 || n >= countB) {
        Log::Error("MUI_data.Switch: no switch " + std::to_string(n));
        return;
    }
    statesB[n] = !statesB[n];
}

float MUI_data::GetFloat(eSlider i) {
    const int n = Index(i);
    if (n < 0 || n >= countF) {
        Log::Error("MUI_data.GetFloat: no slider " + std::to_string(n));
        return 0;
    }
    return statesF[n];
}

void MUI_data::SetFloat(eSlider i, float v) {
    const int n = Index(i);
    if (n < 0 || n >= countF) {
        Log::Error("MUI_data.SetFloat: no slider " + std::to_string(n));
        return;
    }
    statesF[n] = std::clamp(v, 0.0f, 1.0f);
}

bool MUI_data::GetNS(eCheckNotSaved i) {
    const int n = Index(i);
    if (n < 0 || n >= countNS) {
        Log::Error("MUI_data.GetNS: no unsaved switch " + std::to_string(n));
        return false;
    }
    return statesNS[n];
}

void MUI_data::SetNS(eCheckNotSaved i, bool v) {
    const int n = Index(i);
    if (n >= 0 && n < countNS) statesNS[n] = v;
}

void MUI_data::SwitchNS(eCheckNotSaved i) {
    const int n = Index(i);
    if (n < 0 || n >= countNS) {
        Log::Error("MUI_data.SwitchNS: no unsaved switch " + std::to_string(n));
        return;
    }
    statesNS[n] = !statesNS[n];
}

void MUI_data::Init() {
    statesB.fill(true);
    for (eCheck off : {eCheck::controlAcc, eCheck::showKbdSteeringWheel,
                       eCheck::showScreenshotButtonInPorts, eCheck::allFlags,
                       eCheck::wheelControlButtons, eCheck::sailsManualControl,
                       eCheck::disableFortLvl6Protection, eCheck::disableAllTownsProtection,
                       eCheck::autoFPS})
        Switch(off);
    Set(eCheck::highFPS, DefaultHighFps());

    statesF.fill(1);
    SetFloat(eSlider::volumeMusic, 0.4f);
    SetFloat(eSlider::volumeNature, 0.6f);
    SetFloat(eSlider::zoomSensitivity, 0.5f);
    SetFloat(eSlider::accelerometerSensitivity, 0.5f);
}

bool MUI_data::CanLoad() { return Prefs::HasKey(RecordKey()); }

void MUI_data::Load() {
    // Whatever the record lacks keeps its default.
    Init();
    const std::string record = Prefs::GetString(RecordKey());
    const std::vector<std::string_view> parts = Cut(record, '|');

    // Switches: one character each, counted in UTF-16 units like the rest of the game's
    // text; a record shorter than the list (an older one) sets only what it has.
    const std::u16string switches = Utf16::ToUtf16(parts[0]);
    const int switchCount = std::min<int>(countB, static_cast<int>(switches.size()));
    for (int n = 0; n < switchCount; ++n) statesB[n] = switches[n] == u'1';

    // Sliders. A record without the slider part, or with fewer pieces than sliders, keeps
    // the defaults of the sliders it lacks; an empty piece counts as lacking too, so that
    // a record cut short never silences the interface. A piece that is there but does not
    // read as a number gives 0. Values are kept as read, not clamped.
    if (parts.size() > 1) {
        const std::vector<std::string_view> pieces = Cut(parts[1], 'x');
        const int sliderCount = std::min<int>(countF, static_cast<int>(pieces.size()));
        for (int n = 0; n < sliderCount; ++n) {
            if (pieces[n].empty()) continue;
            std::string piece(pieces[n]);
            std::replace(piece.begin(), piece.end(), ',', '.');
            float value = 0;
            if (!Invariant::TryParseFloatAny(piece, value)) {
                Log::Warning("MUI_data: slider " + std::to_string(n) + " reads \"" +
                             std::string(pieces[n]) + "\", not a number; set to 0");
                value = 0;
            }
            statesF[n] = value;
        }
    }

    // Tilt steering exists only on phones and tablets.
    if (!Platform::mobile || Platform::google_4_PC()) statesB[Index(eCheck::controlAcc)] = false;
    ready = true;
}

bool MUI_data::Save() {
    const bool decimalComma = DeviceNumberFormat::DecimalSeparator() == ",";
    std::string record;
    record.reserve(countB + 1 + countF * 10);
    for (bool on : statesB) record += on ? '1' : '0';
    record += '|';
    for (int n = 0; n < countF; ++n) {
        if (n > 0) record += 'x';
        record += SliderText(statesF[n], decimalComma);
    }
    Prefs::SetString(RecordKey(), record);
    if (!Prefs::Save()) {
        Log::Error("MUI_data: the settings record could not be written to disk");
        return false;
    }
    return true;
}

float MUI_data::GetZoomSensitivity() { return Sensitivity(statesF[Index(eSlider::zoomSensitivity)]); }

float MUI_data::GetAccelerometerSensitivity() {
    return Sensitivity(statesF[Index(eSlider::accelerometerSensitivity)]);
}

void MUI_data::Click() { Save(); }

void MUI_data::ResetForTests() {
    statesB.fill(false);
    statesF.fill(0);
    statesNS.fill(false);
    scale = 1;
    lineBreakCH = false;
    ready = false;
}

REGISTER_TEST_RESET(MUI_data)
