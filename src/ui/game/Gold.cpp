/*
 * Polls the player's gold each frame and rewrites the text only when it differs from the value
 * last shown.
 */
#include "ui/game/Gold.h"

#include <string>

#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "state/Player.h"

REGISTER_COMPONENT(Gold, Component)

void Gold::Awake() { text = GetComponent<TextMesh>(); }

// Unconditional, because 0 gold equals the field's initial value and Update would not draw it.
void Gold::Start() { Show(Player::GetGold()); }

void Gold::Update() {
    if (Player::GetGold() != gold) Show(Player::GetGold());
}

void Gold::Show(int value) {
    gold = value;
    if (text) text->SetText(std::to_string(value));
}
