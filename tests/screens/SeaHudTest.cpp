// The sea scene's HUD as the content wires it: the controller finds every window, button
// and text it names, the buttons of the message box hide it and answer, the locked-map
// button explains the lock, and the dialogue window's next button is the one its paged
// text areas show.
#include <gtest/gtest.h>

#include <string>

#include "frame/SceneBuilder.h"
#include "frame/Trl.h"
#include "looks/CloudSystem.h"
#include "looks/Weather.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/TextMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerMask.h"
#include "quests/ShowWhenTutorial.h"
#include "quests/Tutorial.h"
#include "quests/Window_Quest.h"
#include "screens/Message.h"
#include "screens/Mission_UI.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "support/SeaSceneFixture.h"
#include "ui/game/IngameUI.h"
#include "ui/MUI_Fade.h"
#include "ui/MUI_multipage_text.h"
#include "world/OpenWorld.h"

namespace {

class SeaHudTest : public SeaSceneFixture {
protected:
    void SetUp() override {
        SeaSceneFixture::SetUp();
        if (HasFatalFailure()) return;
        ui = Mission_UI::Instance();
        ASSERT_NE(ui, nullptr);
    }
    static GameObject* Child(GameObject* parent, const std::string& path) {
        Transform* t = parent->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    Mission_UI* ui = nullptr;
};

TEST_F(SeaHudTest, TheControllerFindsEverythingItNames) {
    GameObject* box = ui->MessageBoxWindow.get();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->activeSelf());
    for (const char* name : {"Bkg", "Text", "Text_LeftAligned"}) EXPECT_NE(Child(box, name), nullptr) << name;
    for (const char* name : {"ButtonYes", "ButtonNo", "ButtonClose", "ButtonYes2", "ButtonNo2", "ButtonClose2",
                             "ButtonYes3", "ButtonNo3"}) {
        GameObject* b = Child(box, name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_NE(Child(b, "Text"), nullptr) << name;
    }
    ASSERT_NE(ui->IngameMessageWindow.get(), nullptr);
    GameObject* notice = Child(ui->IngameMessageWindow.get(), "Anchor Upper_Center/Text");
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->GetComponent<TextMesh>(), nullptr);
    EXPECT_NE(ui->noMapButton.get(), nullptr);
    EXPECT_NE(ui->noMapInfoWindow.get(), nullptr);

    ASSERT_NE(Message::inst.get(), nullptr);
    EXPECT_NE(Message::inst->text.get(), nullptr);
    EXPECT_NE(Message::inst->bkg.get(), nullptr);
    EXPECT_NE(Message::inst->myParent.get(), nullptr);

    Window_Quest* w = ui->windowQuest.get();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->gameObject()->activeSelf()) << "closed until a text comes";
    for (TextMesh* area : {w->dialogText.get(), w->dialogTextFullWidth.get()}) {
        ASSERT_NE(area, nullptr);
        auto* pages = area->GetComponent<MUI_multipage_text>();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->buttonNext.get(), w->buttonNextLine.get());
    }
    // The layer's tint is read when the window first opens.
    w->ShowText("tYes", false, true, {});
    for (int i = 0; i < 70; ++i) Engine::Get().RunFrame(1.0f / 60);
    EXPECT_GT(w->darkenBkgAlpha, 0.0f) << "the darkening layer's material has a tint to fade";
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(SeaHudTest, AMessageBoxButtonHidesTheBoxAndAnswers) {
    std::string answer;
    Mission_UI::MessageBox("tYes", true, [&](bool yes) { answer = yes ? "yes" : "no"; });
    GameObject* box = ui->MessageBoxWindow.get();
    ASSERT_TRUE(box->activeSelf());
    GameObject* no = Child(box, "ButtonNo");
    ASSERT_TRUE(no->activeSelf());
    no->SendMessage("Click");
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(answer, "no");
}

TEST_F(SeaHudTest, TheLockedMapButtonOpensItsExplanationAndItsCloseBringsTheHudBack) {
    Mission_UI::DisableMap();
    GameObject* noMap = ui->noMapButton.get();
    ASSERT_TRUE(noMap->activeInHierarchy());
    noMap->SendMessage("Click");
    GameObject* info = ui->noMapInfoWindow.get();
    EXPECT_TRUE(info->activeSelf());
    EXPECT_FALSE(IngameUI::IsVisible());
    Child(info, "ButtonClose")->SendMessage("Click");
    EXPECT_FALSE(info->activeSelf());
    EXPECT_TRUE(IngameUI::IsVisible());
}

// The HUD buttons that solve a tutorial step show its arrow while the step is current, are
// clicked on the HUD's layer, and end the step; the speed button also steps the game speed.
TEST_F(SeaHudTest, TheTaskAndSpeedButtonsShowTheirTutorialArrowAndAClickEndsTheStep) {
    struct Row {
        const char* button;
        eTutorialStep step;
    };
    for (const Row& row : {Row{"QuestInfo", eTutorialStep::openCurrentTask}, Row{"SpeedButton", eTutorialStep::speedUpOrPause}}) {
        SCOPED_TRACE(row.button);
        GameObject* button = GameObject::Find(std::string("MUI_Camera/HUD/") + row.button);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->GetComponent<BoxCollider>(), nullptr);
        EXPECT_NE(LayerMask::GetMask({"MUI"}) & (1 << button->layer()), 0) << "clicks are cast on the HUD's layer";
        auto* hint = Child(button, "TutorialHint")->GetComponent<ShowWhenTutorial>();
        ASSERT_NE(hint, nullptr);
        Tutorial::SetStep(row.step);
        EXPECT_TRUE(hint->IsSetVisible());
        const float speed = Time::timeScale();
        button->SendMessage("Click");
        EXPECT_EQ(Tutorial::GetStep(), eTutorialStep::none);
        EXPECT_FALSE(hint->IsSetVisible());
        if (row.step == eTutorialStep::speedUpOrPause) EXPECT_GT(Time::timeScale(), speed);
    }
}

// The spyglass hides the message's holder; lifted out of it, the message stays where it
// floated, and a message shown meanwhile floats at the same height.
TEST_F(SeaHudTest, TheLiftedMessageFloatsWhereItDidInTheHud) {
    Message::Show("tYes", 3);
    Engine::Get().RunFrame(1.0f / 60);
    Transform* t = Message::inst->transform();
    const Vector3 before = t->position();
    Message::ScopeOn();
    EXPECT_NE(t->parent(), Message::inst->myParent.get());
    Message::inst->myParent->gameObject()->SetActive(false);
    Message::Show("tYes", 3);
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_TRUE(Message::inst->text->gameObject()->activeInHierarchy());
    EXPECT_NEAR((t->position() - before).magnitude(), 0.0f, 1e-4f);
    Message::ScopeOff();
    EXPECT_EQ(t->parent(), Message::inst->myParent.get());
}

// The spyglass switch lifts the floating message out of the HUD it hides, and puts it back.
TEST_F(SeaHudTest, TheSpyglassLiftsTheFloatingMessageAndReturnsIt) {
    ShipControl* controls = ShipControl::instance.get();
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(controls->ship.get(), nullptr);
    Transform* t = Message::inst->transform();
    ASSERT_EQ(t->parent(), Message::inst->myParent.get());
    controls->ZoomOnOff();
    ASSERT_TRUE(CameraMovement::spyglass);
    EXPECT_NE(t->parent(), Message::inst->myParent.get());
    controls->ZoomOnOff();
    EXPECT_FALSE(CameraMovement::spyglass);
    EXPECT_EQ(t->parent(), Message::inst->myParent.get());
}

// The HUD's wind speed below the compass: the caption and the knots of the wind's
// strength, 20 on a calm sea and 41 in a full storm, refreshed every 3.12 s.
TEST_F(SeaHudTest, TheWindSpeedShowsKnotsBelowTheCompass) {
    GameObject* label = GameObject::Find("MUI_Camera/HUD/WindSpeed");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<TextMesh>();
    ASSERT_NE(text, nullptr);
    const std::string caption = Trl::Get("tWindSpeed");
    EXPECT_EQ(caption, "Wind:");
    // The scene's lighting is held so that the test sets the storm level itself.
    for (SceneBuilder* b : GameObject::FindObjectsOfType<SceneBuilder>()) b->SetEnabled(false);
    Weather::storm = 0;
    for (int i = 0; i < 200; ++i) Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(text->text(), "Wind: 20kn");
    Weather::storm = 1;
    Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(text->text(), "Wind: 20kn") << "not before its refresh";
    for (int i = 0; i < 200; ++i) Engine::Get().RunFrame(1.0f / 60);
    EXPECT_EQ(text->text(), "Wind: 41kn");
}

}  // namespace
