#pragma once
// A dialogue window with numbered texts, numbered buttons and a picture, filled by the
// code that opens it (SetText, ShowButton, HideButton, SetPictureMaterial). A component
// of the window's object; an index outside the lists does nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Material;
class TextMesh;
template <class T> class TypeBuilder;

class MUI_DialogWindow : public Component {
public:
    // Sets text `index` and has it broken into lines again ("BreakNow").
    void SetText(int index, const std::string& text);
    void SetText0(const std::string& text) { SetText(0, text); }
    void SetText1(const std::string& text) { SetText(1, text); }
    void SetText2(const std::string& text) { SetText(2, text); }
    void SetText3(const std::string& text) { SetText(3, text); }
    void ShowButton(int index);
    void HideButton(int index);
    void SetPictureMaterial(std::shared_ptr<Material> material);

    std::vector<Ref<TextMesh>> textMesh;
    std::vector<Ref<GameObject>> button;
    Ref<GameObject> picture;

    static void Describe(TypeBuilder<MUI_DialogWindow>& type);

private:
    void SetButtonActive(int index, bool on);
};
