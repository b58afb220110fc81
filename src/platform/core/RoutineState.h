#pragma once
// The scheduler's record of one started routine: its coroutine, its owner and what it
// waits for. Shared between the scheduler and weak RoutineHandles.
#include <functional>
#include <memory>

#include "platform/core/Routine.h"

namespace detail { struct Life; }

enum class RoutineWait { None, NextFrame, Frames, GameTime, RealTime, Until, While, FixedStep,
                         EndOfFrame, Other };

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::weak_ptr<detail::Life> ownerLife;
    RoutineWait wait = RoutineWait::None;
    long long readyFrame = 0;       // the earliest frame the wait may end in
    double until = 0;               // game or real time at which a timed wait ends
    long long fixedStep = 0;        // WaitForFixedUpdate: the step count to pass
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> other;   // the routine this one awaits
    std::weak_ptr<RoutineState> self;
    std::weak_ptr<RoutineState> waiter;  // the routine awaiting this one, resumed at its end
    bool running = false;           // its body is on the stack now
    bool done = false;              // ended or stopped
    bool stopRequested = false;
};
