/*
 * Shows a dialogue text as a sequence of parts, one per speaker line, and hands the answer to a
 * callback. ShowText starts ShowText2, which may fade in and stop game time before ReadCharacters
 * splits the text; ShowCurrCharacter then displays a part, and Next moves through pages and parts.
 * The answer buttons start CloseWindow, which reverses the fade and calls Finish last.
 * isFadingInOut turns away new texts and clicks during either fade, and fadeInOutPause tells the
 * closing side how the window was opened.
 */
#include "platform/core/ToInt.h"
#include "quests/Window_Quest.h"

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/Materials.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/text/StringUtil.h"
#include "state/Captain.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_Fade.h"
#include "world/TreasureIsland.h"

namespace {

constexpr const char* noSpeaker = "null";
constexpr const char* tint = "_TintColor";

bool IsNoSpeaker(std::string_view tag) { return StringUtil::EqualsIgnoreCase(tag, noSpeaker); }

bool IsSpeakerLine(const std::string& line) { return !line.empty() && line[0] == '#'; }

// Needs a non-empty line, which IsSpeakerLine establishes first. "# anna " gives "anna".
std::string SpeakerTag(const std::string& line) { return StringUtil::Trim(std::string_view(line).substr(1)); }

std::vector<std::string> Lines(std::string_view text) {
    return StringUtil::Split(StringUtil::Replace(text, "\r\n", "\n"), '\n');
}

// The portrait of a speaker, looked up quietly: a missing one is reported by
// CheckValidTags, not each time a text is shown. The tag comes from a translation, which
// may be downloaded: one that is not a plain name (a "..", a separator) is logged and
// gets no portrait.
std::shared_ptr<Material> Portrait(const std::string& tag) {
    if (!StringUtil::IsPlainPathPart(tag)) {
        Log::Error("Window_Quest: speaker tag '" + tag + "' is no plain name; no portrait");
        return nullptr;
    }
    const std::string path = "Captains/" + tag;
    // Looks for the file first, so a missing portrait ends here quietly and is never passed to
    // Load.
    if (!Resources::Resolve(path, {".mat.json"})) return nullptr;
    return Materials::Load(path);
}

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }

// While the target is empty no separator is added, so blank lines at the start of a part leave no
// trace.
void AppendLine(std::string& to, const std::string& line) {
    if (!to.empty()) to += '\n';
    to += line;
}

}  // namespace

void Window_Quest::Describe(TypeBuilder<Window_Quest>& type) {
    type.Field("dialogText", &Window_Quest::dialogText)
        .Field("dialogTextFullWidth", &Window_Quest::dialogTextFullWidth)
        .Field("characterName", &Window_Quest::characterName)
        .Field("icon", &Window_Quest::icon)
        .Field("buttonYes", &Window_Quest::buttonYes)
        .Field("buttonNo", &Window_Quest::buttonNo)
        .Field("buttonClose", &Window_Quest::buttonClose)
        .Field("buttonNextLine", &Window_Quest::buttonNextLine)
        .Field("darkenBkg", &Window_Quest::darkenBkg)
        .Field("fadeTime", &Window_Quest::fadeTime)
        .Message("OnYes", &Window_Quest::OnYes)
        .Message("OnNo", &Window_Quest::OnNo)
        .Message("OnClose", &Window_Quest::OnClose)
        .Message("Next", &Window_Quest::Next);
}
REGISTER_COMPONENT(Window_Quest, Component)

void Window_Quest::Awake() {
    // The material's initial opacity becomes the full value of the fade, so it has to be read
    // before SetDarkenAlpha overwrites it.
    if (darkenBkg)
        if (Renderer* r = darkenBkg->GetComponent<Renderer>())
            if (auto m = r->material()) darkenBkgAlpha = m->GetColor(tint).a;
}

void Window_Quest::ShowText(eCaptain captain, const std::string& text, bool yesno, bool fade, Callback callback) {
    // The captain becomes an ordinary speaker line in front of the text, so both overloads share
    // the same parsing.
    ShowText("#" + Captain::EnumName(ToInt(captain)) + "\n" + text, yesno, fade, std::move(callback));
}

void Window_Quest::ShowText(const std::string& text, bool yesno, bool fade, Callback callback) {
    if (isFadingInOut) {
        // Callers wait for the window to close before they show a text; one that did not
        // loses its text, and its answer with it.
        Log::Warning(std::string("Window_Quest: a text handed over while the window fades is dropped") +
                     (callback ? ", with its answer callback" : ""));
        return;
    }
    // CloseWindow leaves the object inactive, so it is switched on before its coroutine starts.
    gameObject()->SetActive(true);
    StartCoroutine(ShowText2(text, yesno, fade, std::move(callback)));
}

// Fills two parallel lists. "Hi", "#anna", "Hello" on three lines give the tags "null" and "anna"
// with the texts "Hi" and "Hello". Without a speaker line both lists stay empty, and ShowText2
// shows the text as a whole.
void Window_Quest::ReadCharacters(const std::string& text) {
    characterTags.clear();
    characterTexts.clear();
    currCharacterIndex = -1;
    std::string prefix;
    bool speakers = false;
    for (const std::string& line : Lines(text)) {
        if (IsSpeakerLine(line)) {
            if (!speakers) {
                speakers = true;
                // Text ahead of the first speaker line becomes a part of its own without a
                // speaker, unless it is blank.
                if (std::string p = StringUtil::Trim(prefix); !p.empty()) {
                    characterTags.emplace_back(noSpeaker);
                    characterTexts.push_back(std::move(p));
                }
            }
            characterTags.push_back(SpeakerTag(line));
            // Adds the empty text together with its tag, which keeps the lists equally long and
            // gives the following lines a back() to append to.
            characterTexts.emplace_back();
        } else if (!speakers) {
            AppendLine(prefix, line);
        } else {
            AppendLine(characterTexts.back(), line);
        }
    }
}

void Window_Quest::SetChildrenShown(bool shown) {
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(shown);
}

void Window_Quest::SetDarkenAlpha(float alpha) {
    if (!darkenBkg) return;
    if (Renderer* r = darkenBkg->GetComponent<Renderer>())
        if (auto m = r->material()) {
            Color c = m->GetColor(tint);
            c.a = alpha;
            m->SetColor(tint, c);
        }
}

Routine Window_Quest::ShowText2(std::string text, bool yesno, bool fade, Callback callback) {
    const bool treasureIsland = TreasureIsland::instance.get() != nullptr;
    fade = fade && !treasureIsland && darkenBkg;
    // Remembered for CloseWindow, which must restore the time scale only if this opening has
    // stopped it.
    fadeInOutPause = fade;
    if (fade) {
        // Real time drives the fade, so it runs on while game time slows to a standstill.
        isFadingInOut = true;
        // Has to be read before the loop lowers the scale, since CloseWindow returns to this
        // value.
        prevTimeScale = Time::timeScale();
        SetChildrenShown(false);
        // Switched on after the children are hidden, because the backdrop may be one of them.
        darkenBkg->SetActive(true);
        SetDarkenAlpha(0);
        const float t0 = Time::realtimeSinceStartup();
        // With a fadeTime of 0.5 and 0.1 seconds gone, the backdrop has a fifth of its opacity and
        // game time runs at four fifths. A fadeTime of 0 skips the loop, so nothing is divided by
        // it.
        for (float e = 0; (e = Time::realtimeSinceStartup() - t0) < fadeTime;) {
            SetDarkenAlpha(darkenBkgAlpha * e / fadeTime);
            Time::SetTimeScale(prevTimeScale * (1 - e / fadeTime));
            co_await NextFrame{};
        }
        // The loop stops short of the end values, so full opacity and a time scale of exactly 0
        // are set here.
        SetDarkenAlpha(darkenBkgAlpha);
        Time::SetTimeScale(0);
        isFadingInOut = false;
        MUI_Fade::Reset();
        // Must precede the layout below, which hides again the text area, name or portrait that
        // this text does not use.
        SetChildrenShown(true);
    } else {
        if (!treasureIsland) IngameUI::Hide();
        SetShown(darkenBkg, false);
    }

    showYesNo = yesno;
    // The window holds one answer: a text shown over an unanswered one drops its callback.
    if (resultCallback)
        Log::Warning("Window_Quest: a new text replaces the unanswered one; its answer callback is dropped");
    resultCallback = std::move(callback);
    text = StringUtil::Replace(text, "\r\n", "\n");
    while (!text.empty() && text.back() == '\n') text.pop_back();
    ReadCharacters(text);

    if (!characterTags.empty()) {
        currCharacterIndex = 0;
        ShowCurrCharacter();
        co_return;
    }
    // Without speakers the text takes the full width, with no name or portrait. The index -1 tells
    // Next that no further parts follow, so it only turns pages.
    currCharacterIndex = -1;
    showNextTextCharacter = false;
    if (characterName) characterName->gameObject()->SetActive(false);
    SetShown(icon, false);
    if (dialogText) dialogText->gameObject()->SetActive(false);
    if (dialogTextFullWidth) {
        dialogTextFullWidth->gameObject()->SetActive(true);
        dialogTextFullWidth->gameObject()->SendMessage("PrepareText", text);
    }
    UpdateButtons();
}

void Window_Quest::ShowCurrCharacter() {
    const size_t i = static_cast<size_t>(currCharacterIndex);
    const std::string& tag = characterTags[i];
    bool portrait = false;
    if (!IsNoSpeaker(tag) && icon)
        if (auto material = Portrait(tag)) {
            if (Renderer* r = icon->GetComponent<Renderer>()) r->SetMaterial(material);
            portrait = true;
        }
    SetShown(icon, portrait);

    // The narrow area is used only when a portrait was really found; a speaker without one gets
    // the full width.
    TextMesh* area = portrait ? dialogText.get() : dialogTextFullWidth.get();
    TextMesh* other = portrait ? dialogTextFullWidth.get() : dialogText.get();
    if (other) other->gameObject()->SetActive(false);
    if (area) {
        area->gameObject()->SetActive(true);
        area->gameObject()->SendMessage("PrepareText", characterTexts[i]);
    }

    if (TextMesh* name = characterName.get()) {
        const std::string key = "tCharacterName_" + tag;
        // The name depends on its translation and not on the portrait, so either can appear
        // without the other.
        if (IsNoSpeaker(tag) || !Trl::Has(key)) {
            name->gameObject()->SetActive(false);
        } else {
            name->gameObject()->SetActive(true);
            name->SetText(Trl::Get(key));
            name->gameObject()->SendMessage("BreakNow");
        }
    }

    const bool last = i + 1 >= characterTags.size();
    // PrepareText has run by now, and the text shows the next button itself when it has more
    // pages; those come first, so the flag stays false. For a one-page part with a successor the
    // button is shown here, and the flag sends the next click to that successor.
    if (Shown(buttonNextLine) || last) {
        showNextTextCharacter = false;
    } else {
        SetShown(buttonNextLine, true);
        showNextTextCharacter = true;
    }
    UpdateButtons();
}

// The answer buttons stay hidden while the next button shows, so the player reaches the end of the
// text before answering. Then it is either yes and no, or close alone.
void Window_Quest::UpdateButtons() {
    const bool next = Shown(buttonNextLine);
    SetShown(buttonYes, !next && showYesNo);
    SetShown(buttonNo, !next && showYesNo);
    SetShown(buttonClose, !next && !showYesNo);
}

// Goes by which area is switched on, as the display code leaves the other one off.
TextMesh* Window_Quest::TextInUse() const {
    if (dialogTextFullWidth && dialogTextFullWidth->gameObject()->activeSelf()) return dialogTextFullWidth.get();
    return dialogText.get();
}

void Window_Quest::Next() {
    if (isFadingInOut) return;
    // The multi-page text shows the next button while pages remain but never hides it;
    // hidden first, it shows exactly when the part has pages left.
    SetShown(buttonNextLine, false);
    if (TextMesh* area = TextInUse()) area->gameObject()->SendMessage("Next");
    // The index is compared as an unsigned number, so the test for -1 has to come first.
    const bool morePartsFollow =
        currCharacterIndex >= 0 && static_cast<size_t>(currCharacterIndex) + 1 < characterTags.size();
    // Take two parts, the first with two pages. The first click turns to page two; no page is
    // left, so the button is shown again and the flag set. The second click then arrives here and
    // shows part two.
    if (showNextTextCharacter && morePartsFollow) {
        ++currCharacterIndex;
        ShowCurrCharacter();
        UpdateButtons();
        return;
    }
    if (!Shown(buttonNextLine) && morePartsFollow) {
        SetShown(buttonNextLine, true);
        showNextTextCharacter = true;
    }
    UpdateButtons();
}

// An answer counts only while a text is open and no fade runs.
bool Window_Quest::Answerable() const { return !isFadingInOut && gameObject()->activeInHierarchy(); }

void Window_Quest::OnYes() {
    if (Answerable()) StartCoroutine(CloseWindow(true));
}

void Window_Quest::OnClose() {
    // Closing counts as agreement: the callback receives true, just as for OnYes.
    if (Answerable()) StartCoroutine(CloseWindow(true));
}

void Window_Quest::OnNo() {
    if (Answerable()) StartCoroutine(CloseWindow(false));
}

void Window_Quest::Finish(bool ret) {
    // Taken before the call, so the answer comes once per text and a callback that shows
    // the next text keeps that text's callback.
    Callback callback = std::move(resultCallback);
    // Moving from the callback does not guarantee that it is left empty, and ShowText2 takes a
    // non-empty one for an unanswered text.
    resultCallback = nullptr;
    if (callback) callback(ret);
}

Routine Window_Quest::CloseWindow(bool ret) {
    const bool treasureIsland = TreasureIsland::instance.get() != nullptr;
    if (!fadeInOutPause) {
        gameObject()->SetActive(false);
        // Comes before Finish, because a callback that opens the next text may hide the in-game
        // interface again, and that must have the last word.
        if (!treasureIsland) IngameUI::Show();
        Finish(ret);
        co_return;
    }
    isFadingInOut = true;
    SetChildrenShown(false);
    SetShown(darkenBkg, true);
    SetDarkenAlpha(darkenBkgAlpha);
    const float t0 = Time::realtimeSinceStartup();
    // The opening fade in reverse: halfway through, the backdrop has half its opacity and game
    // time runs at half the saved scale.
    for (float e = 0; (e = Time::realtimeSinceStartup() - t0) < fadeTime;) {
        SetDarkenAlpha(darkenBkgAlpha * (1 - e / fadeTime));
        Time::SetTimeScale(prevTimeScale * e / fadeTime);
        co_await NextFrame{};
    }
    SetDarkenAlpha(0);
    Time::SetTimeScale(prevTimeScale);
    // Must be cleared before Finish, or a text that the callback shows would be dropped by
    // ShowText.
    isFadingInOut = false;
    // The children are switched on again for the next opening, since one without a fade does not
    // do so itself.
    SetChildrenShown(true);
    gameObject()->SetActive(false);
    Finish(ret);
}

void Window_Quest::CheckValidTags(std::string_view key, std::string_view text) {
    for (const std::string& line : Lines(text)) {
        if (!IsSpeakerLine(line)) continue;
        const std::string tag = SpeakerTag(line);
        // Each tag is examined once until the set is cleared, so a missing portrait is reported
        // only under the first key that uses it.
        if (!checkedTags.insert(tag).second) continue;
        if (IsNoSpeaker(tag)) continue;
        if (!Portrait(tag)) {
            Log::Error("######################## Error in  entry: " + std::string(key) +
                       " - missing material for " + tag);
        }
    }
}

// A tag checked in one test would otherwise be skipped, and its error not logged, in the next.
void Window_Quest::ResetForTests() {
    checkedTags.clear();
}

REGISTER_TEST_RESET(Window_Quest)
