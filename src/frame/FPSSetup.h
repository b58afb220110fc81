#pragma once
// The frame-rate choice: the two rates offered (limited and high) from the display's
// refresh rate, set once per process, and the player's pick (the settings switch
// highFPS). As a component it is the settings screen's frame-rate panel.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CloudSave_Checkbox;
class TextMesh;
template <class T> class TypeBuilder;

class FPSSetup : public Component {
public:
    // Computes valLimited and valHigh from the refresh rate, then applies the choice.
    static void Init();
    // Applies the current choice and keeps the display awake.
    static void UpdateFramerate();

    static inline int valLimited = 0;
    static inline int valHigh = 0;

    void OnEnable() override;
    // Handlers of the two checkboxes; the argument is not used (the box's state counts).
    void OnClickLimited(bool on);
    void OnClickHigh(bool on);

    Ref<CloudSave_Checkbox> checkboxLimited;
    Ref<CloudSave_Checkbox> checkboxHigh;
    Ref<TextMesh> textLimited;
    Ref<TextMesh> textHigh;

    static void ResetForTests();
    static void Describe(TypeBuilder<FPSSetup>& type);

private:
    void ChoiceChanged();
};
