#pragma once
// Places an icon just left of its text once the text is laid out: after the first frame
// the icon's world x becomes the text's x minus the text's half-width and half the icon's
// half-width (both from their drawn bounds); y and z stay. A component of the icon.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Routine;
template <class T> class TypeBuilder;

class AdjustIconToText : public Component {
public:
    void Start() override;

    // The object holding the text; when none, the icon's parent.
    Ref<GameObject> textObject;

    static void Describe(TypeBuilder<AdjustIconToText>& type);

private:
    Routine Adjust();
};
