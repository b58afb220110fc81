#pragma once
// The two small steps the game's screens take on their widgets: show or hide an object
// the scene may have left unset, and write a text that tells its layout helpers it changed.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace ScreenWidgets {

inline void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

inline void Print(TextMesh* text, const std::string& s) {
    if (!text) return;
    text->SetText(s);
    text->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

}  // namespace ScreenWidgets
