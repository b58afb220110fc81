/*
 * A confirmed line is split into a command word and a parameter, and Run matches the word against
 * a chain of names, changing time settings, clouds, treasure-island test values or the console
 * itself. Parse errors and unknown names go to the engine log and change nothing. Separately,
 * Update smooths the frame time and writes to DevConsole: the step settings when the time scale
 * changes, and the FPS line while showFPS is on.
 */
#include "frame/DevConsoleCommands.h"

#include <cmath>

#include "frame/DevConsole.h"
#include "looks/CloudSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "ui/MUI_InputText.h"
#include "world/TreasureIsland.h"

void DevConsoleCommands::Describe(TypeBuilder<DevConsoleCommands>& type) {
    type.Field("cmdText", &DevConsoleCommands::cmdText)
        .Message("OnExecuteConsoleCommand", &DevConsoleCommands::OnExecuteConsoleCommand);
}
REGISTER_COMPONENT(DevConsoleCommands, Component)

namespace {

// Returns true only when out holds a parsed value. A missing parameter and an unreadable one are
// logged differently, which is why hasParameter is passed beside the string.
bool IntParameter(const std::string& command, const std::string& parameter, bool hasParameter,
                  int32_t& out) {
    if (!hasParameter) {
        Log::Error("DevConsoleCommands: " + command + " needs an integer parameter");
        return false;
    }
    if (!Invariant::TryParseInt(parameter, out)) {
        Log::Error("DevConsoleCommands: " + command + ": '" + parameter + "' is not an integer");
        return false;
    }
    return true;
}

bool FloatParameter(const std::string& command, const std::string& parameter, bool hasParameter,
                    float& out) {
    if (!hasParameter) {
        Log::Error("DevConsoleCommands: " + command + " needs a number parameter");
        return false;
    }
    if (!Invariant::TryParseFloat(parameter, out)) {
        Log::Error("DevConsoleCommands: " + command + ": '" + parameter + "' is not a number");
        return false;
    }
    return true;
}

}  // namespace

void DevConsoleCommands::OnExecuteConsoleCommand() {
    if (!cmdText || cmdText->GetText().empty()) return;
    // The text is copied before the field is emptied. Trimming first keeps a leading space from
    // producing an empty command word.
    std::string text = StringUtil::Trim(cmdText->GetText());
    cmdText->SetText("", 0);
    auto space = text.find(' ');
    // Splits at the first space only: "TIS 5 42" gives the command "TIS" and the parameter "5 42".
    // With no space, substr takes the whole text.
    std::string command = text.substr(0, space);
    std::string parameter = space == std::string::npos ? "" : StringUtil::Trim(text.substr(space + 1));
    Run(command, parameter, space != std::string::npos);
}

// Only the commands of this table run: the typed word is compared with their names
// (exactly, case as written) and never used to look up any other method. Numbers are
// read in the invariant culture (the game's device culture for numbers is not a
// setting of this build).
void DevConsoleCommands::Run(const std::string& command, const std::string& parameter,
                             bool hasParameter) {
    int32_t value = 0;
    float seconds = 0;
    if (command == "fixedDeltaTime") {
        if (FloatParameter(command, parameter, hasParameter, seconds)) Time::SetFixedDeltaTime(seconds);
    } else if (command == "maximumDeltaTime") {
        if (FloatParameter(command, parameter, hasParameter, seconds)) Time::SetMaximumDeltaTime(seconds);
    } else if (command == "ShowFPS") {
        // Any positive number switches the line on; 0 or a negative one switches it off.
        if (IntParameter(command, parameter, hasParameter, value)) showFPS = value > 0;
    } else if (command == "DevConsoleClear") {
        DevConsole::Clear();
    } else if (command == "Clouds") {
        // The parameter is checked first, so a bad one is reported even when no cloud system
        // exists.
        if (IntParameter(command, parameter, hasParameter, value) && CloudSystem::instance)
            CloudSystem::instance->gameObject()->SetActive(value > 0);
    } else if (command == "TIS") {
        if (!hasParameter) {
            Log::Error("DevConsoleCommands: TIS needs two integer parameters");
            return;
        }
        auto parts = StringUtil::Split(parameter, ' ');
        if (parts.size() < 2) return;
        int32_t icons = 0, seed = 0;
        // Both numbers are parsed into locals first, so the test values change together or not at
        // all. Further parts are ignored.
        if (!Invariant::TryParseInt(parts[0], icons) || !Invariant::TryParseInt(parts[1], seed)) {
            Log::Error("DevConsoleCommands: TIS: '" + parameter + "' are not two integers");
            return;
        }
        TreasureIsland::testNumIcons = icons;
        TreasureIsland::testSeed = seed;
    } else {
        // As for a message sent to the console's object that nothing answers.
        Log::Error("SendMessage " + command + " has no receiver! (object '" + gameObject()->name() + "')");
    }
}

void DevConsoleCommands::Update() {
    const float dt = Time::deltaTime();
    // Each frame moves the average a fifth of the way to the new time: 0.020 followed by a frame
    // of 0.030 gives 0.022. A value of 0 or less means no average yet, so the frame time is taken
    // whole.
    smoothDeltaTime = smoothDeltaTime <= 0 ? dt : smoothDeltaTime + (dt - smoothDeltaTime) * 0.2f;
    // lastTimeScale starts at -1, so the first Update logs both values. Setting either step by
    // command is not echoed until the time scale next changes.
    if (Time::timeScale() != lastTimeScale) {
        lastTimeScale = Time::timeScale();
        DevConsole::Log("fixedDeltaTime = " + Invariant::ToString(Time::fixedDeltaTime()));
        DevConsole::Log("maximumDeltaTime = " + Invariant::ToString(Time::maximumDeltaTime()));
    }
    if (showFPS) {
        // Multiplying by the time scale cancels the scaling in the delta: scale 2 with a smoothed
        // 0.04 gives 50. The guard avoids dividing by zero, and the floor shows 59.9 as 59.
        float fps = smoothDeltaTime > 0 ? Time::timeScale() / smoothDeltaTime : 0;
        DevConsole::SetLogLine("FPS " + std::to_string(static_cast<long long>(std::floor(fps))));
    }
}
