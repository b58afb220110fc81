#pragma once
// One row of the captains list: a captain of the roster with portrait, name, the ship the
// captain serves on and where it lies, a short description, and a button that leads to
// that ship (made active at sea, or shown on the world map when it lies elsewhere). A
// component of its row in the captains list.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Captain;
class GameObject;
class Manifest;
class Renderer;
class TextMesh;
template <class T> class TypeBuilder;

class FieldCaptain : public Component {
public:
    void UpdateButtonsInt();
    void OnClickUnlock();

    void OnEnable() override;
    void Update() override;

    static void Describe(TypeBuilder<FieldCaptain>& type);

    int id = 0;
    std::string unlockText = "tUnlockText";
    std::shared_ptr<Captain> captain;
    std::shared_ptr<Manifest> manifest;
    Ref<Renderer> portrait;
    Ref<GameObject> buttonUnlock;
    Ref<TextMesh> captainName, captainShort;
    // Game time of the next refresh.
    float time = 0;
};
