/*
 * Holds the process-wide thread factory and makes library threads through it, logging an error and
 * returning null when none is installed.
 */
#include "net/NetThread.h"

#include "net/QorNet.h"

namespace Velmora {

NetThread::ConstructorFun NetThread::constructorFun;

std::unique_ptr<NetThread> NetThread::CreateThread(NetThreadStart start) {
    if (!constructorFun) {
        QorNet::InternalLogError("NetThread.CreateThread: no thread factory installed");
        return nullptr;
    }
    return constructorFun(std::move(start));
}

}  // namespace Velmora
