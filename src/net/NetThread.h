#pragma once
// A thread of the networking library as the rest of it sees it: made through the factory in
// constructorFun (installed at start-up by NetThread_Generic::Initialize), started once,
// stopped by its owner's own flag. The base class does nothing. Owners (a session's socket
// thread, the facade's tasks thread, the background UPnP discovery) hold it by unique_ptr.
#include <functional>
#include <memory>

namespace Velmora {

using NetThreadStart = std::function<void()>;

class NetThread {
public:
    using ConstructorFun = std::function<std::unique_ptr<NetThread>(NetThreadStart start)>;

    explicit NetThread(NetThreadStart start) : threadFun(std::move(start)) {}
    virtual ~NetThread() = default;
    NetThread(const NetThread&) = delete;
    NetThread& operator=(const NetThread&) = delete;

    virtual void Start() {}
    virtual void Kill() {}
    virtual void WaitInsideThread(int ms) { (void)ms; }
    virtual void WaitMainThread(int ms) { (void)ms; }

    // Through the installed factory; none (with an error logged) when none is installed.
    static std::unique_ptr<NetThread> CreateThread(NetThreadStart start);

    // Written at start-up before any library thread runs.
    static ConstructorFun constructorFun;

protected:
    NetThreadStart threadFun;  // the thread's body
};

}  // namespace Velmora
