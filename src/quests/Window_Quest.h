#pragma once
// The quest dialogue window of the sea HUD. So far it carries only the developer check of
// the speaker tags in translation texts, which the translation table runs; the tags
// already checked are shared by every window for the process.
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/core/Component.h"

class Window_Quest : public Component {
public:
    // Checks every speaker tag of one translation entry once per process: a line that
    // begins with '#' names a speaker (the rest, trimmed); unless the tag is "null" (any
    // case) its portrait material "Captains/" + tag must load, else an error is logged.
    static void CheckValidTags(std::string_view key, std::string_view text);
    // Forgets the tags checked so far; for tests.
    static void ResetForTests();

    // While the window fades it has changed the time scale; the scale before the fade.
    bool isFadingInOut = false;
    float prevTimeScale = 1;

private:
    static inline std::unordered_set<std::string> checkedTags;
};
