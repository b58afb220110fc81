#pragma once
// The compass hint: shows itself for 6 s on the first three occasions over the life of
// the stored preferences; an occasion counts once it has lasted 0.5 s. Once hidden, also
// by a hidden parent, it stays off. A component of the hint object.
#include "platform/core/Component.h"

template <class T> class TypeBuilder;

class TooltipShowCompass : public Component {
public:
    static constexpr const char* prefsKey = "TooltipShowCompass";

    static int GetShowCount();
    static void IncreaseShowCount();

    void Start() override;
    void Update() override;
    void OnDisable() override;

    float timeStart = 0;
    bool increasedCount = false;

    static void Describe(TypeBuilder<TooltipShowCompass>& type);
};
