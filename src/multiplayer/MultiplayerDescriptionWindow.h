#pragma once
// The world map's small window that describes the match mode and lets the player enter the
// lobby: each time it is shown, a player not logged in to an online account gets the
// must-log-in text and only the not-available close button. A component of the window's
// object in the sea scene.
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class MultiplayerDescriptionWindow : public Component {
public:
    void OnEnable() override;

    Ref<TextMesh> description;
    Ref<GameObject> buttonClose, buttonEnter, buttonCloseNotAvailable;

    static void Describe(TypeBuilder<MultiplayerDescriptionWindow>& type);

private:
    // The description the scene gave, taken when the window is first shown.
    std::optional<std::string> sceneText;
};
