#include "screens/Mission_UI.h"

#include <initializer_list>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "quests/QuestsManager.h"
#include "quests/Window_Quest.h"
#include "ui/IngameUI.h"
#include "ui/MUI_data.h"

namespace {

// How often a box that waits for the plain sea view looks again (game seconds).
constexpr float kWaitForEmptyScreenStep = 0.2f;
constexpr const char* kButtons[] = {"ButtonYes",  "ButtonNo",  "ButtonClose", "ButtonYes2",
                                    "ButtonNo2",  "ButtonClose2", "ButtonYes3", "ButtonNo3"};

GameObject* Child(GameObject* parent, const char* name) {
    Transform* t = parent->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

void SetShown(GameObject* parent, const char* name, bool shown) {
    if (GameObject* go = Child(parent, name)) go->SetActive(shown);
}

void SetLocalY(Transform* t, float y) {
    Vector3 p = t->localPosition();
    p.y = y;
    t->SetLocalPosition(p);
}

}  // namespace

void Mission_UI::Describe(TypeBuilder<Mission_UI>& type) {
    type.Field("mapButton", &Mission_UI::mapButton)
        .Field("noMapButton", &Mission_UI::noMapButton)
        .Field("MessageBoxWindow", &Mission_UI::MessageBoxWindow)
        .Field("windowsToHide", &Mission_UI::windowsToHide)
        .Field("windowQuest", &Mission_UI::windowQuest)
        .Message("OnClickMessageBoxClose", &Mission_UI::OnClickMessageBoxClose)
        .Message("OnClickMessageBoxYes", &Mission_UI::OnClickMessageBoxYes)
        .Message("OnClickMessageBoxNo", &Mission_UI::OnClickMessageBoxNo);
}
REGISTER_COMPONENT(Mission_UI, Component)

void Mission_UI::Awake() {
    if (mapButton) mapButton->SetActive(true);
    inst = this;
}

void Mission_UI::MessageBox(const std::string& key) { MessageBoxNoTranslate(Trl::Get(key), false, {}); }

void Mission_UI::MessageBox(const std::string& key, bool yesno, Callback callback) {
    MessageBoxNoTranslate(Trl::Get(key), yesno, std::move(callback));
}

void Mission_UI::MessageBoxNoTranslate(const std::string& text, bool yesno, Callback callback) {
    MessageBoxNoTranslate(text, yesno, std::move(callback), false, true);
}

void Mission_UI::MessageBoxNoTranslate(const std::string& text, bool yesno, Callback callback,
                                       bool waitForEmptyScreen, bool hideWindowsToHide) {
    if (Mission_UI* ui = inst.get())
        ui->StartCoroutine(ui->MessageBoxNoTranslate3(text, yesno, std::move(callback), waitForEmptyScreen,
                                                      hideWindowsToHide, false, false, true));
}

bool Mission_UI::IsClosingGame() { return inst && inst->closingGame; }

Routine Mission_UI::MessageBoxNoTranslate3(std::string text, bool yesno, Callback callback, bool waitForEmptyScreen,
                                           bool hideWindowsToHide, bool yesnoreplaced, bool textok,
                                           bool textCenter) {
    if (waitForEmptyScreen) {
        while (!closingGame && !IngameUI::IsVisible()) co_await WaitForSeconds{kWaitForEmptyScreenStep};
    }
    if (closingGame || !MessageBoxWindow) co_return;

    if (hideWindowsToHide)
        for (const auto& w : windowsToHide)
            if (w) w->SetActive(false);

    GameObject* box = MessageBoxWindow.get();
    box->SetActive(true);
    // A new box replaces any answer still pending.
    messageBoxCallback = std::move(callback);

    for (const char* name : kButtons) SetShown(box, name, false);
    const char* closeButton = nullptr;
    if (yesno && yesnoreplaced) {
        SetShown(box, "ButtonYes3", true);
        SetShown(box, "ButtonNo3", true);
    } else if (hideWindowsToHide) {
        if (yesno) {
            SetShown(box, "ButtonYes", true);
            SetShown(box, "ButtonNo", true);
        } else {
            closeButton = "ButtonClose";
        }
    } else if (yesno) {
        SetShown(box, "ButtonYes2", true);
        SetShown(box, "ButtonNo2", true);
    } else {
        closeButton = "ButtonClose2";
    }
    if (closeButton) {
        SetShown(box, closeButton, true);
        if (GameObject* b = Child(box, closeButton))
            if (GameObject* label = Child(b, "Text"))
                if (auto* tm = label->GetComponent<TextMesh>()) tm->SetText(Trl::Get(textok ? "tOK" : "tClose"));
    }

    SetShown(box, "Text", textCenter);
    SetShown(box, "Text_LeftAligned", !textCenter);
    GameObject* textGo = Child(box, textCenter ? "Text" : "Text_LeftAligned");
    TextMesh* textMesh = textGo ? textGo->GetComponent<TextMesh>() : nullptr;
    if (textMesh) {
        textMesh->SetText(text);
        textGo->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
    }

    const float s = MUI_data::scale;
    box->transform()->SetLocalScale(Vector3::one);
    const Vector3 e = textMesh ? textMesh->bounds().extents : Vector3::zero;
    if (textMesh && !textCenter) {
        Vector3 p = textGo->transform()->localPosition();
        p.x = -e.x;
        textGo->transform()->SetLocalPosition(p);
    }
    if (GameObject* bkg = Child(box, "Bkg")) {
        bkg->transform()->SetLocalScale(Vector3(2 * e.x + 1, 2 * e.y + 2.7f, 1));
        bkg->SendMessage("Calculate", {}, SendMessageOptions::DontRequireReceiver);
        SetLocalY(bkg->transform(), (2 * e.y + 2.7f) * 0.5f);
    }
    SetLocalY(box->transform(), (2 * e.y + 3) * s * -0.5f);
    box->transform()->SetLocalScale(box->transform()->localScale() * s);
}

void Mission_UI::Answer(bool answer) {
    Callback cb = std::move(messageBoxCallback);
    messageBoxCallback = nullptr;
    if (cb) cb(answer);
}

void Mission_UI::OnClickMessageBoxClose() { Answer(true); }
void Mission_UI::OnClickMessageBoxYes() { Answer(true); }
void Mission_UI::OnClickMessageBoxNo() { Answer(false); }

void Mission_UI::EnableMap() {
    if (Mission_UI* ui = inst.get()) {
        ui->mapDisabled = false;
        ui->UpdateShowMap();
    }
}

void Mission_UI::DisableMap() {
    if (Mission_UI* ui = inst.get()) {
        ui->mapDisabled = true;
        ui->UpdateShowMap();
    }
}

void Mission_UI::UpdateShowMap() {
    if (mapButton) mapButton->SetActive(!QuestsManager::IsHiddenMapUI());
    if (noMapButton) noMapButton->SetActive(mapDisabled || QuestsManager::IsLockedMapUI());
}
