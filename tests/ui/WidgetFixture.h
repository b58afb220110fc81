#pragma once
// Shared fixture of the widget tests: a fresh engine, input and widget state, the default
// settings, and a small interface: an orthographic UI camera (size 5, at z = -10 looking
// along +z, on a 1280 x 720 screen) carrying MUI_Input, widgets with box colliders on the
// layer "MUI", and a recorder that lists every toolkit message its object receives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/LockGameInput.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/input/InputInjector.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/LogCapture.h"
#include "ui/MUI_ClippedScroll.h"
#include "ui/MUI_Fade.h"
#include "ui/MUI_Input.h"
#include "ui/MUI_Scroll.h"
#include "ui/MUI_Sound.h"
#include "ui/MUI_backButton.h"
#include "ui/MUI_data.h"

// Lists "object:Message" for the toolkit's pointer messages its object receives.
class MessageRecorder : public Component {
public:
    void Down() { Note("Down"); }
    void Up() { Note("Up"); }
    void Click() { Note("Click"); }
    void MoveSlider() { Note("MoveSlider"); }
    void Note(const char* message) { log->push_back(gameObject()->name() + ":" + message); }
    std::vector<std::string>* log = nullptr;
    static void Describe(TypeBuilder<MessageRecorder>& type);
};

class WidgetTest : public ::testing::Test {
public:
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        Prefs::Reset();
        std::filesystem::remove(StorePath());
    }
    static void Reset() {
        Engine::Get().ResetForTests();
        UseFreshStore();
        TestResets::RunAll();
        MUI_data::Init();
    }

    // An empty preferences store in a file of this test process.
    static std::filesystem::path StorePath() {
        return std::filesystem::temp_directory_path() /
               ("galeborn-widgets-" + std::to_string(::getpid()) + ".sqlite");
    }
    static void UseFreshStore() {
        const auto path = StorePath();
        std::filesystem::remove(path);
        auto store = std::make_unique<PrefsStore>(path);
        ASSERT_TRUE(store->Open());
        Prefs::UseStore(std::move(store));
    }
    // The UI camera with its dispatcher.
    Camera* MakeUiCamera() {
        GameObject* go = GameObject::Create("UICamera");
        go->transform()->SetPosition({0, 0, -10});
        camera = go->AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        input = go->AddComponent<MUI_Input>();
        return camera;
    }
    // A widget: a box collider of `size` at `position` on the widget layer, recording the
    // messages it receives.
    GameObject* Widget(const std::string& name, Vector3 position, Vector3 size = {2, 1, 0.2f},
                       Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->SetLayer(MUI_Input::layerMUI);
        go->transform()->SetLocalPosition(position);
        go->AddComponent<BoxCollider>()->SetSize(size);
        go->AddComponent<MessageRecorder>()->log = &messages;
        return go;
    }
    // The screen point where the UI camera sees a world point.
    Vector2 At(Vector3 world) const {
        Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    Vector2 At(const GameObject* go) const { return At(go->transform()->position()); }
    static void Frame(float dt = 1.0f / 60) { Engine::Get().RunFrame(dt); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // The messages recorded so far, then forgotten.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(messages);
        return out;
    }

    Camera* camera = nullptr;
    MUI_Input* input = nullptr;
    std::vector<std::string> messages;
    LogCapture logs;
};

using Messages = std::vector<std::string>;
