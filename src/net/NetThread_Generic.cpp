#include "net/NetThread_Generic.h"

#include <chrono>
#include <exception>
#include <future>
#include <string>
#include <system_error>

#include "net/QorNet.h"

namespace Velmora {

namespace {

// The thread's procedure: waits until Start has stored the thread, then runs the body once.
void ThreadProc(NetThreadStart body, std::future<void> stored) {
    stored.wait();
    if (!body) return;
    // An exception leaving a thread would end the process; it is logged instead.
    try {
        body();
    } catch (const std::exception& e) {
        QorNet::InternalLogError(std::string("NetThread: thread body exception ") + e.what());
    } catch (...) {
        QorNet::InternalLogError("NetThread: thread body exception (unknown)");
    }
}

}  // namespace

NetThread_Generic::NetThread_Generic(NetThreadStart start) : NetThread(std::move(start)) {}

NetThread_Generic::~NetThread_Generic() {
    if (!thread.joinable()) return;
    if (thread.get_id() == std::this_thread::get_id())
        thread.detach();
    else
        thread.join();
}

void NetThread_Generic::Initialize() {
    constructorFun = &NetThread_Generic::Constructor;
}

std::unique_ptr<NetThread> NetThread_Generic::Constructor(NetThreadStart start) {
    return std::make_unique<NetThread_Generic>(std::move(start));
}

void NetThread_Generic::Start() {
    if (started) return;
    started = true;
    // The thread runs its own copy of the body, so the body may drop this object; it
    // begins only once the thread is stored here, so that Start is over by then.
    std::promise<void> stored;
    try {
        thread = std::thread(&ThreadProc, threadFun, stored.get_future());
    } catch (const std::system_error& e) {
        QorNet::InternalLogError(std::string("NetThread.Start: exception ") + e.what());
        return;
    }
    stored.set_value();
}

void NetThread_Generic::Kill() {
    if (thread.joinable()) thread.detach();
}

void NetThread_Generic::WaitInsideThread(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void NetThread_Generic::WaitMainThread(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace Velmora
