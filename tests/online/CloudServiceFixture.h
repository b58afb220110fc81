#pragma once
// Test fixture: the local online service over HTTPS on 127.0.0.1, its certificate from a
// throw-away test authority that the HTTP client trusts for the test, and the game's
// cloud settings pointed at it. Pump() plays the frame loop for HTTP replies. It stands
// on a plain test or on another fixture (Base), which is set up first.
#include <gtest/gtest.h>

#include <type_traits>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "CloudService.h"
#include "online/CloudSave_Config.h"
#include "platform/core/Engine.h"
#include "platform/core/TestResets.h"
#include "platform/http/Http.h"
#include "platform/http/PumpUntil.h"
#include "platform/http/TestCertificates.h"

template <class Base = ::testing::Test>
class CloudServiceFixtureOn : public Base {
protected:
    static constexpr bool plain = std::is_same_v<Base, ::testing::Test>;
    static constexpr const char* hashCode = "TestHashCode0123456789abcdefghijklmnopqrstuvwxyzABCDEFGH";
    static constexpr const char* salt = "TestSaltTestSaltTestSaltTestSalt";

    static void SetUpTestSuite() { certificates_ = new TestCertificates(); }
    static void TearDownTestSuite() {
        delete certificates_;
        certificates_ = nullptr;
    }

    void SetUp() override {
        Base::SetUp();
        if constexpr (plain) TestResets::RunAll();
        ASSERT_TRUE(certificates_->ok());
        ASSERT_TRUE(Http::SetCaFile(certificates_->caFile()));
        service = std::make_unique<CloudService>(CloudService::Options{
            ":memory:", certificates_->server().cert, certificates_->server().key, hashCode, salt, 0});
        ASSERT_TRUE(service->Start()) << service->error();
        CloudSave_Config::UseSettings(service->endpoint(), hashCode, salt);
    }
    void TearDown() override {
        Http::Shutdown();
        Http::Pump();
        Http::SetCaFile("");
        service.reset();
        if constexpr (plain) TestResets::RunAll();
        Base::TearDown();
    }

    static bool Pump(const std::function<bool()>& until,
                     std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return PumpUntil(until, limit);
    }
    // Plays frames (each `delta` seconds of game time) until the condition holds (bounded).
    static bool RunFramesUntil(const std::function<bool()>& condition, float delta = 0.02f,
                               std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Engine::Get().RunFrame(delta);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static inline TestCertificates* certificates_ = nullptr;
    std::unique_ptr<CloudService> service;
};

using CloudServiceFixture = CloudServiceFixtureOn<>;
