#pragma once
// The rename screen: gives the player's active ship a typed or generated name for gold
// (seven times the price for a ship marked as pirate, whose mark the new name clears). A
// component of the screen's object, shown and hidden by the port screens' buttons.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class MUI_InputText;
class Manifest;
class TextMesh;
template <class T> class TypeBuilder;

class Ship_UI_Rename : public Component {
public:
    // A ship marked as pirate pays this many times the rename price.
    static constexpr int pirateRenameMul = 7;

    void OnEnable() override;
    void SetManifest(std::shared_ptr<Manifest> mi);
    void OnRename();
    void OnGenerateShipName();
    // The name as it will be stored: its first maxNameLength characters, with the
    // characters a name may not hold spaced out and the record's own filter applied.
    std::string CutOffName(const std::string& name) const;
    int Price() const { return price; }

    static void Describe(TypeBuilder<Ship_UI_Rename>& type);

    Ref<TextMesh> infoText;
    Ref<MUI_InputText> inputName;
    Ref<GameObject> buttonRename;
    Ref<GameObject> buttonClose;
    int maxNameLength = 16;
    std::string startInputName;
    std::shared_ptr<Manifest> m;

private:
    int price = 0;
};
