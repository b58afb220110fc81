#pragma once
// The sea HUD's gold counter: shows the player's gold in decimal digits and follows it
// from frame to frame. A component of the counter's text object.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TextMesh;

class Gold : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    Ref<TextMesh> text;
    int gold = 0;  // the value shown


private:
    void Show(int value);
};
