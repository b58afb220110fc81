#pragma once
// The settings' text under the render-resolution slider: the size the scene is drawn at,
// refreshed whenever the slider's new value is applied (or, in a scene that draws no game
// scene, whenever the slider moves) and when the screen's size changes.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TextMesh;
template <class T> class TypeBuilder;

class ResolutionText : public Component {
public:
    Ref<TextMesh> text;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static void Describe(TypeBuilder<ResolutionText>& type);

private:
    void Show(bool withLabel);
    float shown_ = -1;
    int shownWidth_ = 0, shownHeight_ = 0;
};
