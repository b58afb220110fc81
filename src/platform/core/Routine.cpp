/*
 * Schedules component routines: a co_await records in the routine's state what it waits for, and
 * ResumeRoutines later checks these records and resumes what is due. StartRoutine ties coroutine,
 * state and owner together and runs the body to its first wait through Resume. A body's end or a
 * stop leads to Finish, which destroys the coroutine. A routine awaiting another is linked with it
 * both ways, so it can go on as soon as that one ends.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/AsyncOperation.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/RoutineState.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

// ---------------------------------------------------------------------------------------
// The coroutine type.

void Routine::promise_type::unhandled_exception() noexcept {
    // The exception is thrown again to get at its type. Once this returns, the coroutine goes to
    // its final suspend, so Resume finishes it like a normal end and its waiter goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a routine: ") + e.what());
    } catch (...) {
        Log::Error("Exception in a routine");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();  // never started
}

namespace {
RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

void Wait(Routine::Handle h, RoutineWait kind) {
    RoutineState& s = StateOf(h);
    s.wait = kind;
    s.readyFrame = Engine::Get().frameNumber() + 1;
}
}  // namespace

bool Routine::await_suspend(Handle awaiting) {
    RoutineState& parent = StateOf(awaiting);
    Component* owner = parent.owner;
    // The child runs here to its first wait, before it has a waiter. If it ends in that run,
    // Resume finds nobody to wake, and returning false lets the parent go on.
    auto child = Engine::Get().StartRoutine(owner, Release());
    if (!child || child->done) return false;  // ended at once: go on without a pause
    parent.wait = RoutineWait::Other;
    parent.other = child;
    child->waiter = parent.self;
    // The current frame, not the next, so the parent may go on in the frame its child ends.
    parent.readyFrame = Engine::Get().frameNumber();
    return true;
}

bool RoutineHandle::isRunning() const {
    auto s = state_.lock();
    return s && !s->done;
}

bool RoutineHandle::await_suspend(Routine::Handle awaiting) {
    RoutineState& s = StateOf(awaiting);
    s.wait = RoutineWait::Other;
    s.other = state_;
    // The target keeps one waiter: a second routine awaiting it replaces the first, which then
    // goes on in a later pass that finds the target done.
    if (auto target = state_.lock()) target->waiter = s.self;
    s.readyFrame = Engine::Get().frameNumber();
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) { Wait(h, RoutineWait::NextFrame); }

void WaitFrames::await_suspend(Routine::Handle h) {
    Wait(h, RoutineWait::Frames);
    // In frame 10, 3 frames end in frame 13; zero or less counts as 1 and ends in 11.
    StateOf(h).readyFrame = Engine::Get().frameNumber() + (frames < 1 ? 1 : frames);
}

void WaitForSeconds::await_suspend(Routine::Handle h) {
    Wait(h, RoutineWait::GameTime);
    // At game time 4.0, 2.5 seconds end in the first plain pass at 6.5 or later. Zero still lasts
    // until the next frame, through readyFrame.
    StateOf(h).until = Time::timeAsDouble() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    Wait(h, RoutineWait::RealTime);
    StateOf(h).until = Time::realtimeSinceStartupAsDouble() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Wait(h, RoutineWait::Until);
    StateOf(h).condition = std::move(condition);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    Wait(h, RoutineWait::While);
    StateOf(h).condition = std::move(condition);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) {
    Wait(h, RoutineWait::FixedStep);
    // With 7 steps done it ends once the count is 8; readyFrame is not checked for this kind, so
    // that may be in the same frame.
    StateOf(h).fixedStep = Time::fixedStepCount() + 1;
}

void WaitForEndOfFrame::await_suspend(Routine::Handle h) {
    Wait(h, RoutineWait::EndOfFrame);
    StateOf(h).readyFrame = Engine::Get().frameNumber();  // this frame's end already counts
}

void AsyncOperation::await_suspend(Routine::Handle h) {
    Wait(h, RoutineWait::Until);
    StateOf(h).condition = [this] { return done_; };
}

// ---------------------------------------------------------------------------------------
// The scheduler, part of the engine.

std::shared_ptr<RoutineState> Engine::StartRoutine(Component* owner, Routine::Handle handle) {
    if (!handle) return nullptr;
    auto state = std::make_shared<RoutineState>();
    state->handle = handle;
    state->owner = owner;
    state->ownerLife = owner->life();
    state->self = state;
    // Linked before Resume, because the body's first wait reads the state through the promise. The
    // count goes up first too, as a body that ends at once lowers it again in Finish.
    handle.promise().state = state.get();
    ++owner->routineCount_;
    routines_.push_back(state);
    Resume(state);
    return state;
}

void Engine::Resume(const std::shared_ptr<RoutineState>& s) {
    RoutineState* previous = current_;
    current_ = s.get();
    s->running = true;
    s->wait = RoutineWait::None;
    s->condition = nullptr;
    s->handle.resume();
    s->running = false;
    current_ = previous;
    if (s->handle.done() || s->stopRequested) {
        Finish(*s);
        // The routine awaiting this one goes on in the same pass.
        auto waiter = s->waiter.lock();
        if (waiter && !waiter->done && !waiter->running && waiter->wait == RoutineWait::Other &&
            waiter->other.lock() == s)
            Resume(waiter);
    }
}

void Engine::Finish(RoutineState& s) {
    // Set before the destroy: destructors of the body's locals may run code that asks about this
    // routine or stops it.
    s.done = true;
    if (s.handle) {
        s.handle.destroy();
        s.handle = {};
    }
    if (!s.ownerLife.expired() && s.ownerLife.lock()->object) --s.owner->routineCount_;
}

void Engine::StopRoutine(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->done) return;
    if (s->running) {
        s->stopRequested = true;  // destroyed when it next suspends
        return;
    }
    // The waiter is not resumed here; it goes on in a later plain pass, which finds this routine
    // done.
    Finish(*s);
}

void Engine::StopRoutines(Component* owner) {
    if (owner->routineCount_ <= 0) return;
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto s = routines_[i];
        if (s->owner == owner && !s->done) StopRoutine(s);
    }
}

int Engine::liveRoutineCount() const {
    int n = 0;
    for (auto& s : routines_) n += !s->done;
    return n;
}

void Engine::ResumeRoutines(bool endOfFrame, bool fixedStep) {
    const double now = Time::timeAsDouble();
    const double real = Time::realtimeSinceStartupAsDouble();
    const long long frame = frame_;
    // Fixed before the loop, so routines started during this pass are first looked at in the next
    // one.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState>& ref = routines_[i];
        RoutineState& s = *ref;
        if (s.done || s.running) continue;
        bool ready = false;
        switch (s.wait) {
            case RoutineWait::FixedStep:
                ready = fixedStep && Time::fixedStepCount() >= s.fixedStep;
                break;
            case RoutineWait::EndOfFrame:
                ready = endOfFrame && frame >= s.readyFrame;
                break;
            default:
                // These waits end only in the plain pass, where both flags are false.
                if (endOfFrame || fixedStep || frame < s.readyFrame) break;
                switch (s.wait) {
                    case RoutineWait::NextFrame:
                    case RoutineWait::Frames: ready = true; break;
                    case RoutineWait::GameTime: ready = now >= s.until; break;
                    case RoutineWait::RealTime: ready = real >= s.until; break;
                    case RoutineWait::Until: ready = s.condition && s.condition(); break;
                    case RoutineWait::While: ready = !s.condition || !s.condition(); break;
                    case RoutineWait::Other: {
                        auto other = s.other.lock();
                        ready = !other || other->done;
                        break;
                    }
                    default: break;
                }
        }
        // The condition just called may itself have stopped this routine, hence the second look at
        // done.
        if (!ready || s.done) continue;
        auto keep = routines_[i];  // the vector may grow while it runs
        Resume(keep);
    }
}
