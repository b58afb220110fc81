#pragma once
// A panel that zooms by pinch and wheel gestures (MUI_Input.zoom) and by "SetZoom",
// scaling about its parent's origin between a least and a greatest zoom, and keeps the
// scroll area on it within its range. A component of the panel (the world map's).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MUI_Scroll;
template <class T> class TypeBuilder;

class MUI_zoom : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void SetZoom(float z) { ApplyZoom(z); }

    bool hideOnStart = true;
    float min = 0.5f;
    float max = 1.5f;
    float mid = 1;
    float speed = 1;
    Ref<MUI_Scroll> scroll;

    static void Describe(TypeBuilder<MUI_zoom>& type);

private:
    void ApplyZoom(float z);
};
