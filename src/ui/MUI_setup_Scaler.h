#pragma once
// Scales an interface root to the physical size of the screen and publishes the factor
// as MUI_data::scale. Mobile builds go by the screen's height in millimetres, others by
// its height in pixels; it scales again whenever the screen size changes. One per
// interface root; the developer tools switch through its test resolutions.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

template <class T> class TypeBuilder;

class MUI_setup_Scaler : public Component {
public:
    // A developer test screen.
    struct TestResolutionConfig {
        int width = 0;
        int height = 0;
        int dpi = 0;
        bool PC = false;
        std::string screenshotName;
    };

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Also the message "UpdateScale".
    void UpdateScale();

    bool updateOnAwake = true;
    // The authored local scale; taken from the object while it is zero.
    Vector3 myScale;
    int oldH = 0;
    int oldW = 0;

    static const std::vector<TestResolutionConfig> testResolutions;
    static inline int currTestResolutionsIndex = -1;

    static void Describe(TypeBuilder<MUI_setup_Scaler>& type);

private:
    bool MyScaleIsZero() const;
    bool enabledOnce_ = false;
};
