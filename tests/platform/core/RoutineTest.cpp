/*
 * Pins down in which frame, and at which point of it, a waiting coroutine resumes, and what ends
 * it early. A test component logs each step with the frame number, the tests advance the clock
 * with Frames, and the log is compared with exact frame numbers. Frames last 1/60 s and counting
 * starts at 0, so a changed number of Frames calls shifts the later expectations in that test.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace {
// Records the frame number at each step of its routines.
class Runner : public Component {
public:
    std::vector<std::string> log;
    bool flag = false;
    int destroyedLocals = 0;

    void Mark(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

    Routine Waits() {
        Mark("begin");
        co_await NextFrame{};
        Mark("next");
        co_await WaitFrames{3};
        Mark("3frames");
        co_await WaitUntil{[this] { return flag; }};
        Mark("until");
        co_await WaitWhile{[this] { return flag; }};
        Mark("while");
    }
    Routine GameSeconds(float s) {
        co_await WaitForSeconds{s};
        Mark("game");
    }
    Routine RealSeconds(float s) {
        co_await WaitForSecondsRealtime{s};
        Mark("real");
    }
    Routine FixedAndEnd() {
        co_await WaitForFixedUpdate{};
        Mark("fixed");
        co_await WaitForEndOfFrame{};
        Mark("end");
    }
    // Counts destructor runs through a pointer to a field of the component, because the count must
    // still be readable after the coroutine frame holding this local is gone.
    struct Counted {
        int* n;
        ~Counted() { ++*n; }
    };
    Routine Forever() {
        Counted c{&destroyedLocals};
        for (;;) {
            co_await NextFrame{};
            Mark("tick");
        }
    }
    Routine Child() {
        Mark("child");
        co_await WaitFrames{2};
        Mark("child-end");
    }
    Routine Parent() {
        co_await Child();
        Mark("parent");
    }
    Routine Immediate() {
        // With no wait in the body, the co_return below is what makes this function a coroutine at
        // all.
        Mark("immediate");
        co_return;
    }
    Routine ParentOfImmediate() {
        co_await Immediate();
        Mark("after-immediate");
    }
    Routine DeactivatesSelf() {
        co_await NextFrame{};
        gameObject()->SetActive(false);
        Mark("still-running-until-suspend");
        co_await NextFrame{};
        Mark("never");
    }
    // Marks where LateUpdate falls between the physics step and the end of the frame. The rfind
    // call is a "starts with" test, and since "late" then becomes the last entry, it is added once
    // per "fixed" entry.
    void LateUpdate() override {
        if (!log.empty() && log.back().rfind("fixed", 0) == 0) log.push_back("late");
    }
};
}  // namespace

class Routines : public CoreTest {
protected:
    Runner* MakeRunner() { return GameObject::Create("R")->AddComponent<Runner>(); }
};

TEST_F(Routines, FrameAndConditionWaits) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Waits());  // runs to its first wait inside the call
    ASSERT_EQ(r->log, std::vector<std::string>{"begin@0"});
    Frames(1);
    Frames(3);
    // Two spare frames with the flag still false show that WaitUntil holds: the log stays at three
    // entries through frame 6.
    Frames(2);
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin@0", "next@1", "3frames@4"}));
    r->flag = true;
    Frames(1);
    // On frame 7 the flag was still true when WaitWhile began, so that wait could not end in the
    // same frame. Clearing it here lets it end on frame 8.
    r->flag = false;
    Frames(1);
    EXPECT_EQ(r->log.back(), "while@8");
    EXPECT_EQ(r->log[3], "until@7");
}

TEST_F(Routines, GameSecondsStopWhilePausedRealSecondsDoNot) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->GameSeconds(0.5f));
    r->StartCoroutine(r->RealSeconds(0.5f));
    Time::SetTimeScale(0);
    // Real time reaches 0.5 s after 30 frames, while game time stands still for all 60.
    Frames(60);
    EXPECT_EQ(r->log, std::vector<std::string>{"real@30"});
    Time::SetTimeScale(2);
    // 14 frames at double speed make about 0.47 s of game time, just short of the wait.
    Frames(14);
    EXPECT_EQ(r->log.size(), 1u);
    Frames(1);  // 15 frames at ×2 = 0.5 s of game time
    EXPECT_EQ(r->log.back(), "game@75");
}

TEST_F(Routines, PhysicsStepAndEndOfFrameWaits) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->FixedAndEnd());
    // 1/60 s per frame: the first 0.02 s step falls in frame 2, before its updates.
    Frames(1);
    EXPECT_TRUE(r->log.empty());
    Frames(1);
    // Two frames make about 0.033 s, enough for one 0.02 s step but not for two.
    EXPECT_EQ(r->log, (std::vector<std::string>{"fixed@2", "late", "end@2"}));
    EXPECT_EQ(Time::fixedStepCount(), 1);
}

TEST_F(Routines, StopOnDeactivationAndDestroyButNotOnDisable) {
    Runner* r = MakeRunner();
    auto h = r->StartCoroutine(r->Forever());
    Frames(1);
    r->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(r->log.size(), 2u);  // disabling keeps routines running
    r->gameObject()->SetActive(false);
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(r->destroyedLocals, 1);  // the coroutine frame is gone, locals destroyed
    Frames(2);
    EXPECT_EQ(r->log.size(), 2u);
    // Starting on an inactive object is refused.
    EXPECT_FALSE(r->StartCoroutine(r->Forever()).isRunning());
    EXPECT_EQ(errors.size(), 1u);

    r->gameObject()->SetActive(true);
    auto h2 = r->StartCoroutine(r->Forever());
    // Destruction is complete only after the next frame, and r must not be used from here on. The
    // handle may still be asked.
    Object::Destroy(r->gameObject());
    Frames(1);
    EXPECT_FALSE(h2.isRunning());
    EXPECT_EQ(Engine::Get().liveRoutineCount(), 0);
}

TEST_F(Routines, RoutineDeactivatingItsOwnObjectEndsAtItsNextWait) {
    Runner* r = MakeRunner();
    auto h = r->StartCoroutine(r->DeactivatesSelf());
    // The object goes inactive in frame 1, yet the code up to the next co_await still runs. The
    // later frames show that "never" is not logged.
    Frames(3);
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(r->log, std::vector<std::string>{"still-running-until-suspend@1"});
}

TEST_F(Routines, NestedRoutinesAndStopCoroutine) {
    Runner* r = MakeRunner();
    r->StartCoroutine(r->Parent());
    // The child's first part runs inside StartCoroutine too, without costing a frame.
    EXPECT_EQ(r->log, std::vector<std::string>{"child@0"});
    Frames(2);
    // The parent resumes in the same frame in which its child ends.
    EXPECT_EQ(r->log.back(), "parent@2");
    EXPECT_EQ(r->log[1], "child-end@2");

    r->log.clear();
    r->StartCoroutine(r->ParentOfImmediate());
    // A child that never waits lets its parent carry on at once, so both entries appear before
    // StartCoroutine returns.
    EXPECT_EQ(r->log, (std::vector<std::string>{"immediate@2", "after-immediate@2"}));

    auto h = r->StartCoroutine(r->Forever());
    Frames(1);
    r->StopCoroutine(h);
    Frames(1);
    EXPECT_FALSE(h.isRunning());
    // Started in frame 2, it ticked in frame 3 and was stopped before frame 4 could add another
    // entry.
    EXPECT_EQ(r->log.back(), "tick@3");
}
