#pragma once
// A job of the facade's tasks thread (master-server queries, chat rooms, the UPnP lease
// renewal): stepped every 30 ms under the facade's tasks lock until Step returns false.
// Registered with QorNet::AddThreadTask; the facade holds it until it has finished.
#include <string>

namespace Velmora {

class NetTask {
public:
    virtual ~NetTask() = default;
    // One step, short; false when the task has finished and is to be removed.
    virtual bool Step() = 0;
    // The task's class name, as the shutdown log lists remaining tasks.
    virtual std::string GetTaskName() const = 0;
};

}  // namespace Velmora
