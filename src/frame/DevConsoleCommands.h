#pragma once
// The developer console's command line: a text field whose first word names a command of
// a fixed table, the rest being its parameter. Sits beside the DevConsole component.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MUI_InputText;
template <class T> class TypeBuilder;

class DevConsoleCommands : public Component {
public:
    // Runs the command typed into cmdText (bound to the field's confirmation).
    void OnExecuteConsoleCommand();

    void Update() override;

    Ref<MUI_InputText> cmdText;
    float lastTimeScale = -1;
    bool showFPS = false;
    // The frame time smoothed over the last frames, for the "FPS " line.
    float smoothDeltaTime = 0;

    static void Describe(TypeBuilder<DevConsoleCommands>& type);

private:
    void Run(const std::string& command, const std::string& parameter, bool hasParameter);
};
