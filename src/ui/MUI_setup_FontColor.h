#pragma once
// Hands the colour of its object's text mesh to the renderer's own material ("_Color")
// when first enabled, for text shaders that read the material's colour. A component on
// text objects.
#include "platform/core/Component.h"

class MUI_setup_FontColor : public Component {
public:
    void Start() override;
};
