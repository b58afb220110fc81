#pragma once
// The widget toolkit's single-line text field: a text mesh that takes text while it has
// the focus, from the physical keyboard's typed characters (UTF-8) and the clipboard
// (Insert), from the device's system touch keyboard where there is one, or, when it is the
// input line of an on-screen keyboard, from that keyboard's keys. A selected field shows a blinking cursor that the arrows, Home, End and a click
// move; a text wider than the field scrolls so that the cursor stays in view; Tab moves
// to the next field of the form. One field in the process has the focus at a time. A
// component of a widget object (collider on the layer "MUI").
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MUI_ScreenKeyboard;
class MUI_Show_ScreenKeyboard;
class TextMesh;
class TouchScreenKeyboard;
class GameObject;
template <class T> class TypeBuilder;

class MUI_InputText : public Component {
public:
    // Stores the text; the cursor (UTF-16 units, clamped) splits it into the texts before
    // and after it, and the text mesh shows it (bullets for a password).
    void SetText(const std::string& text, int cursorPos);
    const std::string& GetText() const { return textVal; }
    // The text with the cursor at its end.
    void SetText(const std::string& text);
    // Redraws from the texts before and after the cursor (after switching passwordInput).
    void UpdateText();

    // true selects the field (as a click) unless it is selected; false closes it.
    void SetKeyboardInputActive(bool active);
    void SetIsInputOfScreenKeyboard(MUI_ScreenKeyboard* owner);
    void SetAllowInputInScreenKeyboard() { allowInputInScreenKeyboard = true; }
    // A character (UTF-8) pressed on the owner's keys; the field takes it on its next frame.
    void AddScreenKeyboardInput(const std::string& c);
    // Ends the focus: the cursor goes to the end and the field is no longer the owner.
    void CloseKeyboard();

    // Messages of the input dispatcher.
    void Down() { updatesSinceClick = 0; }
    // Selects the field, or places the cursor in a selected one. A field that asks for the
    // game's own keyboard on a touch device hands itself to the keyboard link beside it.
    void Click();

    // Whether the device offers a system touch keyboard (never on the Windows-store build).
    static bool TouchScreenKeyboardSupported();
    // The system keyboard's text as the field shows it: an emoji (a surrogate pair) and
    // every character the text mesh's font has no glyph for are dropped.
    std::string FilterUnsupportedCharacters(const std::string& text) const;
    // The characters typed on the physical keyboard this frame; the macOS desktop build
    // reports some keys twice, so two equal characters count as one there.
    static std::string GetKbdInputString();
    // The keyboard link among the direct children of the object, or none.
    static MUI_Show_ScreenKeyboard* GetShowKbdComponent(GameObject* object);

    // The text as this field accepts it: for a name field without the record separators
    // ',' and ';' and without '<' and '>' (so no text tag can form), then cut to
    // characterLimit UTF-16 units when a limit is set.
    std::string FilterInput(const std::string& text) const;

    // Characters typed this frame, handed to the field in order: backspace removes the
    // character before the cursor; a line end stops editing in a field without an owner
    // (the rest is dropped) and is kept in an owned one. Used by the per-frame update.
    void TakeCharacters(const std::string& chars);

    // The next field of the form for Tab: the active fields under this one's grandparent,
    // in hierarchy order, after this one (wrapping round); none when it is alone.
    MUI_InputText* FindNextInputText() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    Ref<TextMesh> textMesh;
    Ref<GameObject> emptyTextTip;
    // On a device with a system touch keyboard, use the game's on-screen keyboard instead.
    bool onlySoftwareKeyboard = false;
    // The system keyboard's e-mail address layout.
    bool emailInput = false;
    bool passwordInput = false;
    // The system keyboard's own input line is hidden: the field shows the text live.
    bool hideTouchScreenKbdInput = false;
    // Translation key of the system keyboard's placeholder; empty: none.
    std::string touchScreenKbdPlaceholderText;
    // The text goes into a record (a ship, player or clan name).
    bool nameInput = false;
    // The longest text in UTF-16 units; 0: no limit.
    int characterLimit = 0;
    Ref<MUI_ScreenKeyboard> screenKeyboardOwner;
    bool allowInputInScreenKeyboard = false;
    std::string screenKeyboardInput;
    std::string textVal;
    std::string textBeforeCursor;
    std::string textAfterCursor;
    bool selected = false;
    int updatesSinceClick = 0;
    float showTime = 0;
    float cursorBlinkOnTime = 0.8f, cursorBlinkOffTime = 0.6f;
    // Repeat interval of a held left or right arrow.
    float scrollSpeed = 0.15f;
    bool initialized = false;
    int initializeDelay = 1;
    // The visible width in world units (known after the first frame).
    float textMeshFieldWidth = 10;
    Ref<TextMesh> textMeshCursor;
    float cursorSize = 0;
    std::map<char16_t, float> dictCharWidth;
    float cursorSetBlinkTime = 0;
    float lastScrollKeyTime = -1000;
    int firstVisibleTextIndex = 0;
    // The x offset of a click inside the selected field, taken on the next frame; -1: none.
    float setClickCursorPos = -1;
    // The open system touch keyboard, or none.
    std::shared_ptr<TouchScreenKeyboard> touchKeyboard;

    static inline Ref<MUI_InputText> currentInputOwner;

    static void ResetForTests() { currentInputOwner = nullptr; }
    static void Describe(TypeBuilder<MUI_InputText>& type);

private:
    void Select();
    void Redraw();
    void Initialize();
    // The width of a glyph as the text mesh draws it, measured once per character.
    float GetCharWidth(char16_t c, bool restoreOldText);
    float GetTextWidth(std::u16string_view text, bool restoreOldText);
    void CreateCursor();
    void DestroyCursor();
    void MoveCursorByClick();
    void StepCursorBlink();
    void StepKeys();
    // One frame of editing through the open system keyboard (it may end the selection).
    void StepTouchKeyboard();
    void OpenTouchKeyboard();
    std::string GetPastedClipboardText() const;

    // Tab: the field to click once the short wait is over.
    Ref<MUI_InputText> tabTarget;
    float tabAt = 0;
    // The text when the selection began (a cancelled live edit goes back to it).
    std::string textBeforeEditing;
    // The system keyboard gets the text again once this game time has passed; -1: done.
    float touchKeyboardResetAt = -1;
};
