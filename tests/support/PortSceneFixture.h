#pragma once
// Test fixture for the port screens as the sea HUD's content wires them: the sea scene
// fixture and the port screens' root.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/SeaSceneFixture.h"

class PortSceneFixture : public SeaSceneFixture {
protected:
    void SetUp() override {
        SeaSceneFixture::SetUp();
        if (HasFatalFailure()) return;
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
