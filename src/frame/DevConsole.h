#pragma once
// The on-screen log: every part of the game logs through DevConsole::Log. A console object
// (placed by the scene layout, the first one survives scene loads) shows the lines wrapped
// to the screen width and trimmed to its height; before one exists up to 1024 characters
// are kept and shown when it starts. Game thread only.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TextMesh;
template <class T> class TypeBuilder;

class DevConsole : public Component {
public:
    // Logs one line (no levels; callers prefix their lines, such as "Net: ").
    static void Log(const std::string& text);
    // Replaces the first line shown (a live status line).
    static void SetLogLine(const std::string& text);
    // Empties the buffer and, when a console is active, the text shown.
    static void Clear();
    // A console exists (it may be inactive).
    static bool IsLogging();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    Ref<TextMesh> textUI;
    bool outputToGUI = true;
    bool outputToDebugLog = true;
    // Only lines that begin with one of these (ignoring case) are kept; empty keeps all.
    std::vector<std::string> filterLogPrefixes;
    bool textScaleUpdated = false;
    static constexpr float fontSizeMM = 2.5f;

    static inline Ref<DevConsole> instance;
    // Lines logged while no console exists.
    static inline std::string startText;
    static constexpr int startTextLimit = 1024;

    static void ResetForTests();
    static void Describe(TypeBuilder<DevConsole>& type);

private:
    void LogLine(const std::string& line);
    bool KeepLine(const std::string& line) const;
    std::string BreakLogMsgToScreenWidth(const std::string& msg, bool top = true);
    void ClipText();
    float MeasuredWidth(const std::string& text) const;
    float MeasuredHeight(const std::string& text) const;
    float ParentScale(int axis) const;
};
