#pragma once
// The library's thread implementation over std::thread. Created idle, started once, never
// restarted. Destroying it from another thread joins the body (its owner has set the body's
// stop flag first); destroying it from inside its own body, or after Kill, leaves the body
// to return on its own.
#include <thread>

#include "net/NetThread.h"

namespace Velmora {

class NetThread_Generic : public NetThread {
public:
    explicit NetThread_Generic(NetThreadStart start);
    ~NetThread_Generic() override;

    // Installs Constructor as NetThread's factory.
    static void Initialize();
    static std::unique_ptr<NetThread> Constructor(NetThreadStart start);

    // Starts the body on a new thread; later calls do nothing.
    void Start() override;
    // Ends the owner's hold on the thread at once, without waiting: the thread is detached
    // and its body returns at its next stop check (the owner has set its stop flag). A
    // thread is never cut off in the middle of its work, so it never dies holding a lock.
    void Kill() override;
    // Both sleep the calling thread for ms milliseconds; the names tell the side it is on.
    void WaitInsideThread(int ms) override;
    void WaitMainThread(int ms) override;

private:
    std::thread thread;
    bool started = false;
};

}  // namespace Velmora
