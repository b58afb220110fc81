#pragma once
// The game's own on-screen keyboard: key buttons below the keyboard's object, found by
// name, with four layouts (lower case, upper case, digits and symbols, more symbols), and
// an input line of its own that is copied into the field being filled on enter. Chat
// keyboards derive from it and override the virtual steps. A component of the keyboard.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class MUI_InputText;
class TextMesh;
template <class T> class TypeBuilder;

class MUI_ScreenKeyboard : public Component {
public:
    static constexpr int keyCount = 29;
    using Layout = std::array<std::string_view, keyCount>;
    static const Layout baseKeys;
    static const Layout shiftKeys;
    static const Layout sym1Keys;
    static const Layout sym2Keys;

    void Awake() override {}
    void OnDestroy() override {}
    void Start() override { Initialize(); }
    // The enter action: the line, without leading and trailing line ends, goes into the
    // field being filled, and the keyboard closes.
    virtual void CloseKeyboard();
    void OnEnable() override;
    void OnDisable() override;
    // The same as pressing "ENTER"; the input line calls it on Return.
    virtual void OnInputEnter() { OnKeyPressed("ENTER"); }

    // Opens the keyboard for a field (none: an empty line), with a label, hiding a screen.
    void Show(MUI_InputText* fillInput, const std::string& label, GameObject* hideScreen);
    // Closes the keyboard without touching the field being filled.
    void CancelKeyboard();
    // One key press, by the key button's object name.
    void OnKeyPressed(const std::string& key);
    // The text without carriage returns and line feeds at its start and end.
    static std::string TrimEndLineCharacters(const std::string& text);

    void Initialize();
    void InitTextKeys();
    void FillTextKeys();
    // The position of the key's first character in baseKeys, or -1.
    static int FindKeyIndex(std::string_view key);
    std::string_view GetCurrentKey(int i) const;
    // Depth first below parent (the parent itself excluded), inactive objects included.
    static GameObject* FindObject(GameObject* parent, std::string_view name);

    Ref<TextMesh> inputLabel;
    Ref<MUI_InputText> inputText;
    std::vector<Ref<GameObject>> hideShowWindows;
    bool errorMissingButtons = true;
    Ref<MUI_InputText> fillInput;
    Ref<GameObject> hideScreen;
    bool shiftMode = false;
    int symMode = 0;
    std::array<Ref<TextMesh>, keyCount> textKeys{};
    std::vector<Ref<TextMesh>> textSHIFT;
    std::vector<Ref<GameObject>> iconSHIFT;
    Ref<TextMesh> textSYMBOLS;
    bool initialized = false;

    static void Describe(TypeBuilder<MUI_ScreenKeyboard>& type);

private:
    void ShowHideWindows(bool show);
};
