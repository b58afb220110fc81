#pragma once
// Places an icon beside a text once the text is laid out: its world x at the text's right
// edge (or left edge) plus half its own width and a margin in interface units; its y and
// z stay. Runs when created and on the message "AdjustToText" (a screen sends it after
// changing the text). A component of the icon's object.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
template <class T> class TypeBuilder;

class CloudSave_AdjustIconToText : public Component {
public:
    void Start() override { AdjustToText(); }
    void AdjustToText();
    // Places the icon at once (the routine's last step).
    void PlaceIcon();

    // The text beside which the icon goes; none: the icon's parent.
    Ref<GameObject> textObject;
    bool toRight = false;
    float margin = 0;

    static void Describe(TypeBuilder<CloudSave_AdjustIconToText>& type);

private:
    Routine AdjustRoutine();
};
