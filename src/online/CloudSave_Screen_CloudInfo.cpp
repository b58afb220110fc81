#include "online/CloudSave_Screen_CloudInfo.h"

#include "online/CloudSave_Controller.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"

void CloudSave_Screen_CloudInfo::Describe(TypeBuilder<CloudSave_Screen_CloudInfo>& type) {
    type.Field("animDots", &CloudSave_Screen_CloudInfo::animDots)
        .Field("animDotBig", &CloudSave_Screen_CloudInfo::animDotBig)
        .Field("animSpeed", &CloudSave_Screen_CloudInfo::animSpeed)
        .Message("OnClickYes", &CloudSave_Screen_CloudInfo::OnClickYes)
        .Message("OnClickCloseToLogin", &CloudSave_Screen_CloudInfo::OnClickCloseToLogin)
        .Message("OnClickNo", &CloudSave_Screen_CloudInfo::OnClickNo)
        .Message("OnClickBack", &CloudSave_Screen_CloudInfo::OnClickBack);
}
REGISTER_COMPONENT(CloudSave_Screen_CloudInfo, CloudSave_Screen)

void CloudSave_Screen_CloudInfo::Awake() {
    CloudSave_Screen::Awake();
    if (!animDots.empty() && animDots[0]) scaleDot = animDots[0]->transform()->localScale();
    if (animDotBig) {
        scaleDotBig = animDotBig->transform()->localScale();
        animDotBig->SetActive(false);  // only the size to grow to
    }
}

void CloudSave_Screen_CloudInfo::OnEnable() {
    if (!animDots.empty()) StartCoroutine(AnimateDots());
}

Routine CloudSave_Screen_CloudInfo::AnimateDots() {
    for (const Ref<GameObject>& dot : animDots)
        if (dot) dot->transform()->SetLocalScale(scaleDot);
    for (std::size_t i = 0;; i = (i + 1) % animDots.size()) {
        GameObject* dot = animDots[i].get();
        if (!dot) {
            co_await NextFrame{};
            continue;
        }
        co_await Scale(dot, scaleDot, scaleDotBig);
        co_await Scale(dot, dot->transform()->localScale(), scaleDot);
        dot->transform()->SetLocalScale(scaleDot);
    }
}

Routine CloudSave_Screen_CloudInfo::Scale(GameObject* dot, Vector3 from, Vector3 to) {
    for (float t = 0; t < animSpeed; t += Time::deltaTime()) {
        dot->transform()->SetLocalScale(Vector3::Lerp(from, to, animSpeed > 0 ? t / animSpeed : 1));
        co_await NextFrame{};
    }
}

void CloudSave_Screen_CloudInfo::OnClickYes() { CloudSave_Controller::Instance()->On_CloudInfo_Yes(); }
void CloudSave_Screen_CloudInfo::OnClickCloseToLogin() { CloudSave_Controller::Instance()->On_CloudInfo_CloseToLogin(); }
void CloudSave_Screen_CloudInfo::OnClickNo() { CloudSave_Controller::Instance()->On_CloudInfo_No(); }
void CloudSave_Screen_CloudInfo::OnClickBack() { CloudSave_Controller::Instance()->On_CloudInfo_Back(); }
