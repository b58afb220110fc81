#pragma once
// Test fixture for the cloud scene's screens: the local online service, the preferences
// and stored login in a throw-away data folder, the game adapter and the controller;
// helpers make input fields and register an account through a request.
#include <memory>
#include <optional>
#include <string>

#include "CloudServiceFixture.h"
#include "online/CloudSave_Controller.h"
#include "online/CloudSave_Game.h"
#include "online/CloudSave_ServerCoroutine_Login.h"
#include "platform/core/GameObject.h"
#include "platform/io/IoTestSupport.h"
#include "platform/io/Paths.h"
#include "platform/io/Prefs.h"
#include "platform/io/PrefsStore.h"
#include "platform/render/TextMesh.h"
#include "ui/MUI_InputText.h"

class CloudScreensFixture : public CloudServiceFixture {
protected:
    void SetUp() override {
        CloudServiceFixture::SetUp();
        Paths::SetDataDir(tmp.path());
        auto store = std::make_unique<PrefsStore>(tmp / "prefs.sqlite");
        ASSERT_TRUE(store->Open());
        Prefs::UseStore(std::move(store));
        GameObject::Create("Adapter")->AddComponent<CloudSave_Game>();
        controller = CloudSave_Controller::Instance();
    }
    void TearDown() override {
        Prefs::Reset();
        Paths::SetDataDir({});
        CloudServiceFixture::TearDown();
    }

    static MUI_InputText* Field(const std::string& name, bool password) {
        auto* field = GameObject::Create(name)->AddComponent<MUI_InputText>();
        field->textMesh = GameObject::Create(name + "Text")->AddComponent<TextMesh>();
        field->passwordInput = password;
        return field;
    }
    // Logs in (register: registers first) through a request, as another device would have;
    // true when the service took it. The session then holds the account.
    bool LoginRequest(bool reg, const std::string& mail, const std::string& password) {
        auto* request = static_cast<CloudSave_ServerCoroutine_Login*>(
            CloudSave_ServerCoroutine::Instantiate(CloudSave_ServerCoroutine::CoroutineType::Login, nullptr));
        request->InitParams(reg, mail, password, false, "");
        const int before = service->RequestCount();
        controller->StartCoroutine(request->Run());
        return RunFramesUntil([&] { return !request->IsRunning() && service->RequestCount() > before; }) &&
               request->GetResult();
    }
    bool Register(const std::string& mail, const std::string& password) { return LoginRequest(true, mail, password); }

    iotest::TempDir tmp;
    iotest::ScopedEnv noBus{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};
    iotest::ScopedEnv noRuntime{"XDG_RUNTIME_DIR", std::nullopt};
    CloudSave_Controller* controller = nullptr;
};
