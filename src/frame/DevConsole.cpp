/*
 * Text enters through the static Log, which either buffers it in startText or passes it to the
 * live console's LogLine. LogLine filters, writes to the engine log, wraps, appends to the text
 * mesh and clips. The mesh's own text is the only store of shown lines, and it doubles as the
 * measuring tool, so wrapping and clipping must put the right text back when they finish.
 */
#include "frame/DevConsole.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Utf16.h"
#include "ui/MUI_Screen.h"

void DevConsole::Describe(TypeBuilder<DevConsole>& type) {
    type.Field("textUI", &DevConsole::textUI)
        .Field("outputToGUI", &DevConsole::outputToGUI)
        .Field("outputToDebugLog", &DevConsole::outputToDebugLog)
        .Field("filterLogPrefixes", &DevConsole::filterLogPrefixes);
}
REGISTER_COMPONENT(DevConsole, Component)

void DevConsole::Log(const std::string& text) {
    DevConsole* console = instance.get();
    if (!console) {
        // The buffer may pass the limit by its last line.
        if (Utf16::Length(startText) >= startTextLimit) return;
        startText += text;
        // A newline is added only where one is missing; an empty text adds nothing to the buffer.
        if (!text.empty() && text.back() != '\n') startText += '\n';
        return;
    }
    // With an inactive console the line is dropped, and the buffer waits for a later call.
    if (!console->gameObject()->activeInHierarchy()) return;
    // Text can still be buffered here when a line arrives between Awake and Start; it goes first
    // to keep the order.
    if (!startText.empty()) {
        std::string buffered = std::move(startText);
        // A moved-from string has an unspecified value, so this clear is what guarantees an empty
        // buffer.
        startText.clear();
        console->LogLine(buffered);
    }
    console->LogLine(text);
}

void DevConsole::SetLogLine(const std::string& text) {
    DevConsole* console = instance.get();
    if (!console || !console->gameObject()->activeInHierarchy() || !console->outputToGUI) return;
    if (!console->textUI) return;
    const std::string& shown = console->textUI->text();
    auto lf = shown.find('\n');
    // "FPS 60\nNet: a\n" with the new text "FPS 59" becomes "FPS 59\nNet: a\n". Whatever stands
    // first is replaced, and without a newline that is the whole text.
    console->textUI->SetText(lf == std::string::npos ? text : text + shown.substr(lf));
}

void DevConsole::Clear() {
    startText.clear();
    DevConsole* console = instance.get();
    if (console && console->gameObject()->activeInHierarchy() && console->textUI)
        console->textUI->SetText("");
}

bool DevConsole::IsLogging() { return instance != nullptr; }

void DevConsole::ResetForTests() {
    instance = nullptr;
    startText.clear();
}

void DevConsole::Awake() {
    KeepFirstInstance(instance, this);
}

void DevConsole::Start() {
    // A second console must not take the buffer meant for the registered one.
    if (instance.get() != this) return;
    if (!textScaleUpdated && textUI) {
        textScaleUpdated = true;
        // Converts millimetres to pixels at 25.4 mm per inch: 160 dpi gives 15.7, so size 16. A
        // dpi of 0 keeps the layout's size. This precedes ClipText, whose measurements depend on
        // the font size.
        float dpi = Screen::dpi();
        // std::nearbyint rounds halves to even in the default rounding mode.
        if (dpi > 0) textUI->SetFontSize(static_cast<int>(std::nearbyint(dpi * fontSizeMM / 25.4f)));
    }
    if (!startText.empty() && textUI) {
        // The buffer is shown as it is: no filter, no wrapping.
        textUI->SetText(startText);
        startText.clear();
        ClipText();
    }
}

void DevConsole::Update() {
    if (Input::GetKeyDown(KeyCode::F1) && textUI) {
        textUI->SetText("");
        startText.clear();
    }
}

void DevConsole::OnDestroy() {
    // Only the registered console may clear the reference; a discarded duplicate leaves it alone.
    if (instance.get() == this) instance = nullptr;
}

// Both sides are lower-cased, so the prefix "net:" keeps "Net: ok". An empty prefix in the list
// matches every line.
bool DevConsole::KeepLine(const std::string& line) const {
    if (filterLogPrefixes.empty()) return true;
    std::u16string lower = Utf16::ToUtf16(Utf16::ToLower(line));
    for (const std::string& prefix : filterLogPrefixes) {
        std::u16string p = Utf16::ToUtf16(Utf16::ToLower(prefix));
        if (lower.size() >= p.size() && lower.compare(0, p.size(), p) == 0) return true;
    }
    return false;
}

void DevConsole::LogLine(const std::string& line) {
    // A line that no prefix keeps goes nowhere, not even to the engine's log.
    if (!KeepLine(line)) return;
    // The engine log gets the line unwrapped, even when nothing is shown on screen.
    if (outputToDebugLog) ::Log::Info(line);
    if (!outputToGUI || !textUI) return;
    std::string wrapped = BreakLogMsgToScreenWidth(line);
    std::string shown = textUI->text() + wrapped;
    if (wrapped.empty() || wrapped.back() != '\n') shown += '\n';
    textUI->SetText(shown);
    ClipText();
}

float DevConsole::ParentScale(int axis) const {
    Transform* parent = textUI->transform()->parent();
    if (!parent) return 1.0f;
    Vector3 scale = parent->lossyScale();
    return axis == 0 ? scale.x : scale.y;
}

// The text element measures a text by its drawn box; the element's own transform is not
// part of it, its parent's scale turns it into screen pixels.
float DevConsole::MeasuredWidth(const std::string& text) const {
    // Despite being const, this overwrites the displayed text; callers restore or replace it
    // afterwards.
    textUI->SetText(text);
    return textUI->localBounds().size().x * ParentScale(0);
}

float DevConsole::MeasuredHeight(const std::string& text) const {
    textUI->SetText(text);
    return textUI->localBounds().size().y * ParentScale(1);
}

// Measuring does not depend on the element being active here (text boxes are measured
// from glyph metrics at once), so only its text is kept aside and restored.
std::string DevConsole::BreakLogMsgToScreenWidth(const std::string& msg, bool top) {
    std::string kept;
    if (top) kept = textUI->text();
    const float screenWidth = static_cast<float>(MUI_Screen::width());
    std::string head = msg;
    std::string tail;
    // Words move from the end of head to the front of tail until head fits. With room for "aa bb",
    // the text "aa bb cc" becomes "aa bb\n cc"; the space stays with the tail.
    while (Utf16::Length(head) > 1 && MeasuredWidth(head) > screenWidth) {
        auto space = head.rfind(' ');
        // A single word wider than the screen is left unbroken.
        if (space == std::string::npos) break;
        tail = head.substr(space) + tail;
        head.erase(space);
    }
    std::string result;
    // The tail is wrapped in turn with top false, so only the outermost call saves and restores
    // the mesh's text. Head is empty when its last remaining space was its first character; the
    // tail is then returned as it is, which ends the recursion.
    if (!head.empty() && !tail.empty())
        result = head + "\n" + BreakLogMsgToScreenWidth(tail, false);
    else if (head.empty())
        result = tail;
    else
        result = head;
    if (top) textUI->SetText(kept);
    return result;
}

// Drops whole lines from the top, the oldest first, until the rest fits the height. Text with no
// newline left is kept even if too tall.
void DevConsole::ClipText() {
    if (!textUI) return;
    const float screenHeight = static_cast<float>(MUI_Screen::height());
    std::string text = textUI->text();
    while (!text.empty() && MeasuredHeight(text) > screenHeight) {
        auto lf = text.find('\n');
        if (lf == std::string::npos) break;
        text.erase(0, lf + 1);
    }
    // Needed when the loop removes everything: the mesh still holds the last text measured.
    textUI->SetText(text);
}

REGISTER_TEST_RESET(DevConsole)
