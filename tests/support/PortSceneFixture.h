#pragma once
// Test fixture for the port screens as the sea HUD's content wires them: the sea scene
// loaded and run for a few frames without an error logged, and the port screens' root.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"

class PortSceneFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        LogCapture log;
        ASSERT_TRUE(Engine::Get().LoadSceneNow("sea"));
        for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(1.0f / 60);
        ASSERT_TRUE(log.errors.empty()) << log.errors.front();
        port = GameObject::Find("MUI_Camera/HUD/Port");
        ASSERT_NE(port, nullptr);
    }
    // The object at the path under the port screens' root, or none.
    GameObject* Child(const std::string& path) const {
        Transform* t = port->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    GameObject* port = nullptr;
};
