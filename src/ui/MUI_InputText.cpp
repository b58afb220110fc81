/*
 * Edits one string kept as two halves, before and after the cursor, and shows as much of it on a
 * text mesh as fits the field's width. Click selects the field, and Update then feeds it each
 * frame from the system touch keyboard or from typed, pasted and on-screen keys. Text changes end
 * in SetText, which splits the string anew and calls Redraw to scroll the view and place the
 * cursor mesh. currentInputOwner is shared by all fields, so selecting one closes the field that
 * had the focus before.
 */
#include "ui/MUI_InputText.h"

#include <algorithm>

#include "frame/Platform.h"
#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Clipboard.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchScreenKeyboard.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Font.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Utf16.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_ScreenKeyboard.h"
#include "ui/MUI_Show_ScreenKeyboard.h"
#include "ui/MUI_setup_TextArea.h"

namespace {
constexpr float backQuoteGuardSeconds = 0.2f;
// Click and Down set updatesSinceClick to 0 and Update raises it at its end, so the check there
// sees 0, 1, 2, 3 and then 4: a press can close the field from the fifth update on.
constexpr int closeAfterUpdates = 3;
const std::string passwordBullet = "\xE2\x80\xA2";
constexpr char16_t passwordBullet16 = u'\u2022';
constexpr float tabWaitSeconds = 0.1f;
constexpr float fallbackFieldWidth = 10;
// The system keyboard is given the text again this long after it opened.
constexpr float touchKeyboardSettleSeconds = 0.3f;

// The characters a record line or a text tag is made of: a name field drops them.
bool BreaksRecord(char c) { return c == ',' || c == ';' || c == '<' || c == '>'; }

// The text without its last code point (a surrogate pair counts as one character).
void DropLastCharacter(std::string& text) {
    if (text.empty()) return;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the search walks back over them to the
    // lead byte. For "a" followed by the two bytes C3 A9 it starts at index 2, stops at 1 and
    // leaves "a".
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
}
}  // namespace

void MUI_InputText::Describe(TypeBuilder<MUI_InputText>& type) {
    type.Field("textMesh", &MUI_InputText::textMesh)
        .Field("emptyTextTip", &MUI_InputText::emptyTextTip)
        .Field("onlySoftwareKeyboard", &MUI_InputText::onlySoftwareKeyboard)
        .Field("emailInput", &MUI_InputText::emailInput)
        .Field("passwordInput", &MUI_InputText::passwordInput)
        .Field("hideTouchScreenKbdInput", &MUI_InputText::hideTouchScreenKbdInput)
        .Field("touchScreenKbdPlaceholderText", &MUI_InputText::touchScreenKbdPlaceholderText)
        .Field("nameInput", &MUI_InputText::nameInput)
        .Field("characterLimit", &MUI_InputText::characterLimit)
        .Field("screenKeyboardOwner", &MUI_InputText::screenKeyboardOwner)
        .Field("allowInputInScreenKeyboard", &MUI_InputText::allowInputInScreenKeyboard)
        .Field("textVal", &MUI_InputText::textVal)
        .Field("cursorBlinkOnTime", &MUI_InputText::cursorBlinkOnTime)
        .Field("cursorBlinkOffTime", &MUI_InputText::cursorBlinkOffTime)
        .Field("scrollSpeed", &MUI_InputText::scrollSpeed)
        .Message("Down", &MUI_InputText::Down)
        .Message("Click", &MUI_InputText::Click);
}
REGISTER_COMPONENT(MUI_InputText, Component)
REGISTER_TEST_RESET(MUI_InputText)

void MUI_InputText::SetText(const std::string& text) { SetText(text, Utf16::Length(text)); }

// Keeps the invariant that textBeforeCursor plus textAfterCursor equals textVal. A cursor outside
// the text is clamped: position 9 in "abc" becomes 3. Neither characterLimit nor the name filter
// is applied here. The argument may be textVal itself, as the arrow keys pass it.
void MUI_InputText::SetText(const std::string& text, int cursorPos) {
    textVal = text;
    const int at = std::clamp(cursorPos, 0, Utf16::Length(text));
    textBeforeCursor = Utf16::Substring(text, 0, at);
    textAfterCursor = Utf16::Substring(text, at);
    Redraw();
}

void MUI_InputText::UpdateText() {
    SetText(textBeforeCursor + textAfterCursor, Utf16::Length(textBeforeCursor));
}

// Works in UTF-16 units throughout, the unit of the cursor and of firstVisibleTextIndex. A
// password becomes one bullet per unit, so those indexes stay valid for the masked text.
void MUI_InputText::Redraw() {
    TextMesh* mesh = textMesh.get();
    std::u16string shown = Utf16::ToUtf16(textVal);
    if (passwordInput) shown.assign(shown.size(), passwordBullet16);
    // Until Initialize has found the field's width nothing can be fitted, so the whole text goes
    // to the mesh.
    if (!initialized || !mesh) {
        if (mesh) mesh->SetText(Utf16::ToUtf8(shown));
        if (GameObject* tip = emptyTextTip.get()) tip->SetActive(shown.empty());
        return;
    }
    const int length = static_cast<int>(shown.size());
    const int cursor = std::clamp(Utf16::Length(textBeforeCursor), 0, length);
    // The text may have become shorter since the last draw, and substr below throws for a start
    // past the end.
    firstVisibleTextIndex = std::clamp(firstVisibleTextIndex, 0, length);
    // The cursor before the first shown character: show about half a field before it.
    if (firstVisibleTextIndex >= cursor) {
        if (cursor == 0) {
            firstVisibleTextIndex = 0;
        } else {
            // Steps back until the added widths reach half the field: with a width of 10, glyphs 1
            // wide and the cursor at 8, the view starts at 3.
            float widths = 0;
            while (firstVisibleTextIndex > 0 && widths < textMeshFieldWidth / 2)
                widths += GetCharWidth(shown[static_cast<size_t>(--firstVisibleTextIndex)], false);
        }
    }
    std::u16string visible = shown.substr(static_cast<size_t>(firstVisibleTextIndex));
    if (TextMesh* cursorMesh = textMeshCursor.get()) {
        int offset = std::clamp(cursor - firstVisibleTextIndex, 0, static_cast<int>(visible.size()));
        float x = GetTextWidth(std::u16string_view(visible).substr(0, static_cast<size_t>(offset)), false);
        // The cursor past the field's end: drop characters from the front until it shows.
        while (x > textMeshFieldWidth && offset > 0) {
            // With a field 10 wide, glyphs 1 wide and the cursor 12 characters in, two characters
            // go: x and offset fall to 10 and firstVisibleTextIndex rises by 2.
            x -= GetCharWidth(visible.front(), false);
            visible.erase(0, 1);
            ++firstVisibleTextIndex;
            --offset;
        }
        const Vector3 at = mesh->transform()->position();
        cursorMesh->transform()->SetPosition(Vector3(at.x + x - cursorSize / 2, at.y, at.z));
    }
    while (!visible.empty() && GetTextWidth(visible, false) > textMeshFieldWidth) visible.pop_back();
    // Has to come after the measuring, because GetCharWidth writes its samples into this same mesh
    // and was told not to restore it.
    mesh->SetText(Utf16::ToUtf8(visible));
    if (GameObject* tip = emptyTextTip.get()) tip->SetActive(visible.empty());
}

// Measures by drawing: the character is put into the field's own mesh and the bounds are read. The
// result is cached per field and not measured again, so it holds only while font and scale stay as
// they were. Without restoreOldText the caller must set the mesh's text afterwards.
float MUI_InputText::GetCharWidth(char16_t c, bool restoreOldText) {
    if (const auto known = dictCharWidth.find(c); known != dictCharWidth.end()) return known->second;
    TextMesh* mesh = textMesh.get();
    if (!mesh) return 0;
    const std::string old = mesh->text();
    auto width = [mesh](const std::u16string& t) {
        mesh->SetText(Utf16::ToUtf8(t));
        return 2 * mesh->bounds().extents.x;
    };
    // A lone space has no drawn extent: it is what separates two letters.
    const float w = c == u' ' ? width(u"a a") - 2 * width(u"a") : width(std::u16string(1, c));
    // For a space, "a a" drawn 2.5 wide and "a" drawn 1 wide give 2.5 - 2 = 0.5.
    dictCharWidth[c] = w;
    if (restoreOldText) mesh->SetText(old);
    return w;
}

float MUI_InputText::GetTextWidth(std::u16string_view text, bool restoreOldText) {
    TextMesh* mesh = textMesh.get();
    const std::string old = mesh ? mesh->text() : std::string();
    float w = 0;
    for (char16_t c : text) w += GetCharWidth(c, false);
    if (restoreOldText && mesh) mesh->SetText(old);
    return w;
}

// Runs in the first Update, since initializeDelay starts at 1, and switches Redraw from the whole
// text to the fitted one.
void MUI_InputText::Initialize() {
    initialized = true;
    textMeshFieldWidth = fallbackFieldWidth;
    if (TextMesh* mesh = textMesh.get()) {
        if (auto* area = mesh->gameObject()->GetComponent<MUI_setup_TextArea>()) {
            float width = area->W;
            // W is scaled by every ancestor but not by the mesh's own scale: W 20 under parents
            // scaled 0.5 and 1 gives 10.
            for (Transform* t = mesh->transform()->parent(); t; t = t->parent()) width *= t->localScale().x;
            textMeshFieldWidth = width;
        } else {
            Log::Info("MUI_setup_TextArea required for text size");
        }
    }
    SetText(textVal);
}

void MUI_InputText::CreateCursor() {
    TextMesh* mesh = textMesh.get();
    if (!mesh || textMeshCursor) return;
    GameObject* copy = Object::Instantiate(*mesh->gameObject(), mesh->transform()->position(), mesh->transform()->rotation());
    copy->SetName("Cursor");
    copy->transform()->SetParent(mesh->transform()->parent(), true);
    copy->transform()->SetLocalScale(mesh->transform()->localScale());
    // The copy is a text and nothing more: no field, collider or layout helper of its own.
    if (auto* field = copy->GetComponent<MUI_InputText>()) Object::DestroyImmediate(field);
    if (auto* area = copy->GetComponent<MUI_setup_TextArea>()) Object::DestroyImmediate(area);
    for (Collider* c : copy->GetComponents<Collider>()) Object::DestroyImmediate(c);
    textMeshCursor = copy->GetComponent<TextMesh>();
    textMeshCursor->SetText("|");
    cursorSize = 2 * textMeshCursor->bounds().extents.x;
    copy->SetActive(false);
    // The copy is hidden and its blink is due at once, so the next StepCursorBlink turns it on.
    cursorSetBlinkTime = Time::time();
}

void MUI_InputText::DestroyCursor() {
    if (TextMesh* c = textMeshCursor.get()) Object::Destroy(c->gameObject());
    textMeshCursor = nullptr;
}

void MUI_InputText::MoveCursorByClick() {
    const float x = setClickCursorPos;
    setClickCursorPos = -1;
    const std::u16string text = Utf16::ToUtf16(textVal);
    std::u16string shown = text;
    if (passwordInput) shown.assign(shown.size(), passwordBullet16);
    const size_t first = std::min(static_cast<size_t>(std::max(firstVisibleTextIndex, 0)), shown.size());
    float sum = 0;
    size_t passed = 0;
    for (size_t i = first; i < shown.size(); ++i) {
        const float w = GetCharWidth(shown[i], false);
        if (sum + w / 2 >= x || sum >= x) break;
        sum += w;
        ++passed;
    }
    SetText(textVal, static_cast<int>(std::min(first + passed, text.size())));
}

void MUI_InputText::StepCursorBlink() {
    TextMesh* cursor = textMeshCursor.get();
    if (!cursor) return;
    GameObject* go = cursor->gameObject();
    const float now = Time::time();
    // A held arrow steps the cursor about once per scrollSpeed; keeping it lit for twice that, 0.3
    // seconds by default, bridges the gap between two steps.
    if (now - lastScrollKeyTime < 2 * scrollSpeed) {
        go->SetActive(true);
    } else if (now >= cursorSetBlinkTime) {
        go->SetActive(!go->activeSelf());
    } else {
        return;
    }
    cursorSetBlinkTime = now + (go->activeSelf() ? cursorBlinkOnTime : cursorBlinkOffTime);
}

std::string MUI_InputText::GetPastedClipboardText() const { return Clipboard::text(); }

MUI_InputText* MUI_InputText::FindNextInputText() const {
    Transform* parent = transform()->parent();
    Transform* grandparent = parent ? parent->parent() : nullptr;
    if (!grandparent) return nullptr;
    std::vector<MUI_InputText*> fields;
    for (MUI_InputText* f : grandparent->gameObject()->GetComponentsInChildren<MUI_InputText>(false))
        if (f->gameObject()->activeInHierarchy()) fields.push_back(f);
    const auto self = std::find(fields.begin(), fields.end(), this);
    if (self == fields.end() || fields.size() < 2) return nullptr;
    return std::next(self) == fields.end() ? fields.front() : *std::next(self);
}

void MUI_InputText::Click() {
    updatesSinceClick = 0;
    if (selected) {
        if (TextMesh* mesh = textMesh.get()) setClickCursorPos = MUI_Input::hitPointMUI.x - mesh->transform()->position().x;
        return;
    }
    if (onlySoftwareKeyboard && TouchScreenKeyboardSupported()) {
        // The link is looked for among the field's own children first, then among its siblings.
        // With none, the field is selected in the usual way.
        MUI_Show_ScreenKeyboard* link = GetShowKbdComponent(gameObject());
        if (!link && transform()->parent()) link = GetShowKbdComponent(transform()->parent()->gameObject());
        if (link) {
            link->Click();
            return;
        }
    }
    Select();
}

MUI_Show_ScreenKeyboard* MUI_InputText::GetShowKbdComponent(GameObject* object) {
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* link = t->GetChild(i)->gameObject()->GetComponent<MUI_Show_ScreenKeyboard>()) return link;
    return nullptr;
}

bool MUI_InputText::TouchScreenKeyboardSupported() { return !Platform::winStore && TouchScreenKeyboard::isSupported(); }

std::string MUI_InputText::FilterUnsupportedCharacters(const std::string& text) const {
    const TextMesh* mesh = textMesh.get();
    const std::shared_ptr<Font> font = mesh ? mesh->MeasuringFont() : nullptr;
    const std::u16string units = Utf16::ToUtf16(text);
    std::u16string kept;
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size()) {
            ++i;  // a pair outside the basic plane: the fonts have none of them
            continue;
        }
        if (font && font->HasCharacter(c)) kept += c;
    }
    return Utf16::ToUtf8(kept);
}

std::string MUI_InputText::GetKbdInputString() {
    const std::string& typed = Input::inputString();
    if (Platform::macOsStandalone) {
        const std::u16string units = Utf16::ToUtf16(typed);
        if (units.size() == 2 && units[0] == units[1]) return Utf16::ToUtf8(units.substr(0, 1));
    }
    return typed;
}

void MUI_InputText::SetKeyboardInputActive(bool active) {
    if (active) {
        // A click on a selected field would set the cursor from the last hit point, hence the
        // check.
        if (!selected) Click();
    } else {
        CloseKeyboard();
    }
}

void MUI_InputText::Select() {
    // The previous owner is closed first, so its system keyboard is put away before this field
    // opens one.
    if (MUI_InputText* other = currentInputOwner.get(); other && other != this) other->CloseKeyboard();
    selected = true;
    currentInputOwner = this;
    textBeforeEditing = textVal;
    // The cursor mesh has to exist before SetText, whose Redraw places it; SetText in turn fills
    // textBeforeCursor, which OpenTouchKeyboard hands to the system keyboard.
    CreateCursor();
    firstVisibleTextIndex = 0;
    SetText(textVal);
    OpenTouchKeyboard();
}

void MUI_InputText::OpenTouchKeyboard() {
    if (!TouchScreenKeyboardSupported() || (screenKeyboardOwner && !allowInputInScreenKeyboard)) return;
    const std::string placeholder =
        touchScreenKbdPlaceholderText.empty() ? std::string() : Trl::Get(touchScreenKbdPlaceholderText);
    TouchScreenKeyboard::SetHideInput(hideTouchScreenKbdInput);
    touchKeyboard = TouchScreenKeyboard::Open(
        textBeforeCursor, emailInput ? TouchScreenKeyboardType::EmailAddress : TouchScreenKeyboardType::Default,
        false, false, passwordInput, false, placeholder, 0);
    // If no keyboard was opened touchKeyboard is null, and Update reads typed characters instead.
    touchKeyboardResetAt = touchKeyboard ? Time::time() + touchKeyboardSettleSeconds : -1;
}

void MUI_InputText::StepTouchKeyboard() {
    TouchScreenKeyboard& keyboard = *touchKeyboard;
    if (touchKeyboardResetAt >= 0) {
        // Nothing is read from the keyboard before the wait is over, so neither its text nor its
        // closing is noticed until then.
        if (Time::time() < touchKeyboardResetAt) return;
        touchKeyboardResetAt = -1;
        keyboard.SetText(textBeforeCursor);
    }
    if (!hideTouchScreenKbdInput) {
        // The keyboard's own line holds the text until it closes; done replaces the field's.
        if (keyboard.active()) return;
        if (keyboard.status() == TouchScreenKeyboard::Status::Done) {
            // The font filter runs before the limit, so dropped characters use up no room: with a
            // limit of 3, "a", an emoji and "bc" give "abc", where cutting first would leave just
            // "a".
            SetText(FilterInput(FilterUnsupportedCharacters(keyboard.text())));
            if (screenKeyboardOwner) screenKeyboardOwner->OnInputEnter();
        }
        CloseKeyboard();
        return;
    }
    if (!keyboard.active()) {
        // Live edits have already changed the field, so a cancel has to undo them; any other end
        // keeps them.
        if (keyboard.status() == TouchScreenKeyboard::Status::Canceled) SetText(textBeforeEditing);
        CloseKeyboard();
        return;
    }
    // In live mode the keyboard holds only the text before the cursor, and the rest is appended
    // again. An unchanged text is skipped, which spares a redraw every frame.
    const std::string before = FilterInput(FilterUnsupportedCharacters(keyboard.text()));
    if (before != textBeforeCursor) SetText(before + textAfterCursor, Utf16::Length(before));
    return;
}

void MUI_InputText::SetIsInputOfScreenKeyboard(MUI_ScreenKeyboard* owner) { screenKeyboardOwner = owner; }

void MUI_InputText::AddScreenKeyboardInput(const std::string& c) {
    if (!screenKeyboardOwner) Log::Error("AddScreenKeyboardInput - only for InputOfScreenKeyboard");
    screenKeyboardInput += c;
}

// The guard lets the call be repeated, as when a field is disabled and then destroyed.
void MUI_InputText::CloseKeyboard() {
    if (!selected) return;
    selected = false;
    if (touchKeyboard && touchKeyboard->active()) touchKeyboard->SetActive(false);
    touchKeyboard = nullptr;
    touchKeyboardResetAt = -1;
    // The cursor goes before SetText: with a cursor mesh Redraw would scroll to the end of a long
    // text, while without one the view stays at index 0 and shows the beginning.
    DestroyCursor();
    firstVisibleTextIndex = 0;
    tabTarget = nullptr;
    SetText(textVal);
    if (currentInputOwner.get() == this) currentInputOwner = nullptr;
}

// Filtering byte by byte works in UTF-8 because the dropped characters are ASCII and never occur
// inside a longer sequence. They go before the cut: "a,bcd" in a name field with a limit of 3
// gives "abc".
std::string MUI_InputText::FilterInput(const std::string& text) const {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!nameInput || !BreaksRecord(c)) out += c;
    if (characterLimit > 0 && Utf16::Length(out) > characterLimit) out = Utf16::Substring(out, 0, characterLimit);
    return out;
}

// Edits a copy of the text before the cursor and stores it once at the end, so a batch costs one
// redraw: "ab", backspace, "c" adds "ac".
void MUI_InputText::TakeCharacters(const std::string& typed) {
    const bool owned = static_cast<bool>(screenKeyboardOwner);
    std::string chars;
    for (char c : typed)
        if (!nameInput || !BreaksRecord(c)) chars += c;
    std::string before = textBeforeCursor;
    for (char c : chars) {
        if (c == '`' && Time::time() - showTime < backQuoteGuardSeconds) continue;
        if (c == '\b') {
            DropLastCharacter(before);
        } else if (!owned && (c == '\n' || c == '\r')) {
            // Stored before closing, because CloseKeyboard rewrites the field from textVal and the
            // characters taken so far would be lost.
            SetText(before + textAfterCursor, Utf16::Length(before));
            CloseKeyboard();
            return;
        } else {
            before += c;
        }
    }
    if (before == textBeforeCursor) return;
    // A limited field keeps what fits: the characters past the limit are dropped.
    if (characterLimit > 0 && Utf16::Length(before + textAfterCursor) > characterLimit)
        before = Utf16::Substring(before, 0, std::max(0, characterLimit - Utf16::Length(textAfterCursor)));
    // With a limit of 5, "abcx" before the cursor and "de" after it, the room is 5 - 2 = 3, so
    // "abc" is kept and the text becomes "abcde".
    SetText(before + textAfterCursor, Utf16::Length(before));
}

// The order matters: a due Tab jump comes first and ends the frame, then come input, a noted
// click, closing by a press elsewhere and the blink. Input may end the selection, so the later
// steps test selected again.
void MUI_InputText::Update() {
    if (!initialized && --initializeDelay <= 0) Initialize();
    if (MUI_InputText* next = tabTarget.get(); next && Time::time() >= tabAt) {
        tabTarget = nullptr;
        CloseKeyboard();
        if (!next->selected) next->Click();
        return;
    }
    const bool owned = static_cast<bool>(screenKeyboardOwner);
    if (selected && touchKeyboard) {
        StepTouchKeyboard();
    } else if (selected) {
        std::string chars;
        if (owned) chars.swap(screenKeyboardInput);
        if (!owned || allowInputInScreenKeyboard) chars += GetKbdInputString();
        // Pasted text takes the same path as typing, so a line end in it also closes a field
        // without an owner.
        if (Input::GetKeyDown(KeyCode::Insert)) chars += GetPastedClipboardText();
        TakeCharacters(chars);
        if (selected) StepKeys();
    }
    if (selected && setClickCursorPos >= 0) {
        MoveCursorByClick();
        // The system keyboard edits only the text before the cursor, so it needs the new split.
        if (touchKeyboard) touchKeyboard->SetText(textBeforeCursor);
    }
    // Down on this field resets the counter, which keeps a press on the field itself from closing
    // it. An owned field is not closed by presses here.
    if (selected && !owned && MUI_Input::WasNowClickDown() && updatesSinceClick > closeAfterUpdates)
        CloseKeyboard();
    StepCursorBlink();
    ++updatesSinceClick;
}

// The first key of this frame that applies: the arrows (repeating while held), Home and
// up, End and down, Delete, Return, Tab.
void MUI_InputText::StepKeys() {
    const float now = Time::time();
    const int cursor = Utf16::Length(textBeforeCursor);
    // True on the press itself and then once per scrollSpeed while held: pressed at 10.0, an arrow
    // repeats in the first frame after 10.15. Both arrows share lastScrollKeyTime.
    auto moved = [&](KeyCode key) {
        if (!Input::GetKeyDown(key) && !(Input::GetKey(key) && now - lastScrollKeyTime > scrollSpeed)) return false;
        lastScrollKeyTime = now;
        return true;
    };
    if (moved(KeyCode::LeftArrow)) {
        if (cursor > 0) SetText(textVal, cursor - 1);
    } else if (moved(KeyCode::RightArrow)) {
        SetText(textVal, cursor + 1);
    } else if (Input::GetKeyDown(KeyCode::Home) || Input::GetKeyDown(KeyCode::UpArrow)) {
        SetText(textVal, 0);
    } else if (Input::GetKeyDown(KeyCode::End) || Input::GetKeyDown(KeyCode::DownArrow)) {
        SetText(textVal);
    } else if (Input::GetKeyDown(KeyCode::Delete)) {
        if (!textAfterCursor.empty())
            SetText(textBeforeCursor + Utf16::Substring(textAfterCursor, 1), cursor);
    } else if (Input::GetKeyDown(KeyCode::Return)) {
        if (screenKeyboardOwner) screenKeyboardOwner->OnInputEnter();
    } else if (Input::GetKeyDown(KeyCode::Tab)) {
        if (MUI_InputText* next = FindNextInputText()) {
            tabTarget = next;
            // tabAt lies after now, so the jump happens in a later frame and the next field cannot
            // react to the same Tab press.
            tabAt = now + tabWaitSeconds;
        }
    }
}

void MUI_InputText::Awake() {
    if (TextMesh* mesh = textMesh.get()) {
        // The helper is only disabled, not removed, since Initialize still reads its W.
        if (auto* area = mesh->gameObject()->GetComponent<MUI_setup_TextArea>())
            area->SetEnabled(false);  // the field fits its own text
        else
            Log::Info("MUI_setup_TextArea required for text size");
    }
}

void MUI_InputText::Start() {
    // Cursor and click positions are counted from the mesh's position as the left edge; another
    // alignment is logged and nothing more.
    if (TextMesh* mesh = textMesh.get(); mesh && mesh->alignment() != TextAlignment::Left)
        Log::Info("textMesh - Alignment - only Left alignment is supported");
    Redraw();
}

void MUI_InputText::OnEnable() { showTime = Time::time(); }
// A disabled field gives up the focus, its cursor and the system keyboard.
void MUI_InputText::OnDisable() { CloseKeyboard(); }
void MUI_InputText::OnDestroy() { CloseKeyboard(); }
