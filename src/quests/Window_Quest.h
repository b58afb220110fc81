#pragma once
// The window in which the game speaks to the player: one text shown as parts, each said
// by one speaker with a portrait and a name, paged through a multi-page text, answered
// with close or yes and no through a callback. On request it darkens the screen and slows
// game time to a standstill while it opens, and brings both back while it closes. One per
// scene that needs it (the sea HUD's is Mission_UI::windowQuest); it keeps no queue.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/eCaptain.h"

class GameObject;
class Routine;
class TextMesh;
template <class T> class TypeBuilder;

class Window_Quest : public Component {
public:
    using Callback = std::function<void(bool)>;

    // The text said by the captain: "#" + its member name + "\n" + text.
    void ShowText(eCaptain captain, const std::string& text, bool yesno, bool fadeInOutPause, Callback callback);
    // Opens the window with the text (shown as given: callers translate it). Ignored while
    // a fade runs. The callback (may be empty) gets true from yes or close, false from no,
    // once the window has closed.
    void ShowText(const std::string& text, bool yesno, bool fadeInOutPause, Callback callback);
    // The answer buttons: ignored while a fade runs or the window is closed, else the
    // window closes.
    void OnYes();
    void OnClose();
    void OnNo();
    // The next button: the next page of the part on show, then the next part.
    void Next();
    bool IsFadingInOutPause() const { return isFadingInOut; }
    float GetPrevTimeScale() const { return prevTimeScale; }

    // Checks every speaker tag of one translation entry once per process: a line that
    // begins with '#' names a speaker (the rest, trimmed); unless the tag is "null" (any
    // case) its portrait material "Captains/" + tag must load, else an error is logged.
    static void CheckValidTags(std::string_view key, std::string_view text);
    // Forgets the tags checked so far; for tests.
    static void ResetForTests();

    void Awake() override;

    static void Describe(TypeBuilder<Window_Quest>& type);

    // The text beside the portrait and the one across the whole window; both carry a
    // multi-page text component whose next button is buttonNextLine.
    Ref<TextMesh> dialogText;
    Ref<TextMesh> dialogTextFullWidth;
    Ref<TextMesh> characterName;  // optional
    Ref<GameObject> icon;
    Ref<GameObject> buttonYes, buttonNo, buttonClose, buttonNextLine;
    // The full-screen darkening layer; without one the window never fades.
    Ref<GameObject> darkenBkg;
    // Seconds of real time each fade takes.
    float fadeTime = 1.0f;
    // The layer's full opacity ("_TintColor" alpha as the scene set it).
    float darkenBkgAlpha = 0;
    bool showYesNo = false;
    Callback resultCallback;
    // Speaker tag and text of each part; empty when the text has no speaker lines.
    std::vector<std::string> characterTags;
    std::vector<std::string> characterTexts;
    int currCharacterIndex = -1;
    // The next button moves on to the next part rather than to the next page.
    bool showNextTextCharacter = false;
    bool fadeInOutPause = false;
    // A fade runs: every input and every new text is ignored.
    bool isFadingInOut = false;
    // The time scale in force when the fade in began; restored at the end of the fade out.
    float prevTimeScale = 1;

private:
    // Splits the text into speaker parts (none when it has no speaker line).
    void ReadCharacters(const std::string& text);
    Routine ShowText2(std::string text, bool yesno, bool fade, Callback callback);
    Routine CloseWindow(bool ret);
    void ShowCurrCharacter();
    void UpdateButtons();
    // The text area in use: the full-width one while it is shown.
    TextMesh* TextInUse() const;
    void SetChildrenShown(bool shown);
    void SetDarkenAlpha(float alpha);
    void Finish(bool ret);
    bool Answerable() const;

    static inline std::unordered_set<std::string> checkedTags;
};
