#pragma once
// The offer to keep the game in the cloud, at start for a player without a stored e-mail
// and from the login screen: Yes leads to the login, No and Back to the main menu. While
// shown, its dots grow and shrink one after the other.
#include <vector>

#include "online/CloudSave_Screen.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class CloudSave_Screen_CloudInfo : public CloudSave_Screen {
public:
    void Awake() override;
    void OnEnable() override;

    void OnClickYes();
    void OnClickCloseToLogin();
    void OnClickNo();
    void OnClickBack();

    std::vector<Ref<GameObject>> animDots;
    Ref<GameObject> animDotBig;
    float animSpeed = 0.25f;
    Vector3 scaleDot{1, 1, 1};
    Vector3 scaleDotBig{1, 1, 1};

    static void Describe(TypeBuilder<CloudSave_Screen_CloudInfo>& type);

private:
    Routine AnimateDots();
    Routine Scale(GameObject* dot, Vector3 from, Vector3 to);
};
