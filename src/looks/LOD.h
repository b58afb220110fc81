#pragma once
// A far model's detail switch: merges the model's parts into one mesh when created
// (keeping a figurehead apart) and hides the model farther than the crew's detail
// distance from the camera, unless the ship asked to keep it ("DisableLOD": the repaint
// screen and the ship book) or the spyglass is up.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class Renderer;
template <class T> class TypeBuilder;

class LOD : public Component {
public:
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<LOD>& type);

    void DisableLOD(bool disable);

    bool hidden = false;
    bool showHideChildrens = false;
    bool disableLOD = false;
    Ref<Renderer> r;

private:
    void Show(bool show);
};
