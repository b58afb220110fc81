#pragma once
// Marks the button that the back key clicks. When the back key (MUI_Input.backKeyCode)
// goes down, the active back button nearest the camera (lowest world z below 10000) gets
// one "Click", however many back buttons see the key press. A component of the button.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class MUI_backButton : public Component {
public:
    void Update() override;

    // Interface sound played on the back key; negative: none.
    int soundNum = -1;
    // Real time of the last handled back key press.
    static inline float handledBackTime = -1;

    static void ResetForTests() { handledBackTime = -1; }
    static void Describe(TypeBuilder<MUI_backButton>& type);
};
