/*
 * Defines the static hooks as empty functions, so each counts as unset until the host assigns it.
 */
#include "net/NetHooks.h"

namespace Velmora {

std::function<void(const std::string&)> NetHooks::writeLog;
std::function<void(const std::string&)> NetHooks::writeErrorLog;
std::function<std::string(const std::string&)> NetHooks::getStoredString;
std::function<void(const std::string&, const std::string&)> NetHooks::setStoredString;
std::function<void()> NetHooks::saveStored;
std::function<void(const std::string&)> NetHooks::setDevConsoleLogLine;
std::function<void(bool)> NetHooks::createFacadeOwner;
std::function<void()> NetHooks::destroyFacadeOwner;

// Assigning nullptr empties a std::function, and it then tests false; this brings back the
// start-up state, so one test's hooks do not reach the next.
void NetHooks::ResetForTests() {
    writeLog = nullptr;
    writeErrorLog = nullptr;
    getStoredString = nullptr;
    setStoredString = nullptr;
    saveStored = nullptr;
    setDevConsoleLogLine = nullptr;
    createFacadeOwner = nullptr;
    destroyFacadeOwner = nullptr;
}

}  // namespace Velmora
