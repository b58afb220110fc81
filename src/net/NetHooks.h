#pragma once
// What the networking library needs from its host (the game, or a test): the normal and the
// error log, the persistent preference store, the developer console's status line and the
// owner object that steps the facade every frame.
// The host sets these once at start-up, before any thread of the library runs; the library
// only reads them afterwards. An unset hook falls back as each comment says.
#include <functional>
#include <string>

namespace Velmora {

class NetHooks {
public:
    // The host's normal log (QorNet::Log with NetConfig::outputToDefaultLog). Called from any
    // thread of the library. Unset: the line goes to standard error.
    static std::function<void(const std::string& line)> writeLog;
    // The host's error log (QorNet::LogError). Called from any thread. Unset: standard error.
    static std::function<void(const std::string& line)> writeErrorLog;

    // The persistent key-value store (the engine's preferences), game thread only.
    // getStoredString returns the empty text for an absent key; unset: always empty.
    static std::function<std::string(const std::string& key)> getStoredString;
    // Unset: the value is not stored.
    static std::function<void(const std::string& key, const std::string& value)> setStoredString;
    // Writes the store to disk. Unset: nothing.
    static std::function<void()> saveStored;

    // Replaces the first line of the developer console's on-screen log (the game's
    // DevConsole::SetLogLine), game thread only. Unset: nothing.
    static std::function<void(const std::string& line)> setDevConsoleLogLine;

    // The host's owner object of the facade (a scene object named "QorNet" in the game):
    // made when QorNet::CreateInstance makes the facade (kept across scene loads when
    // asked), it calls QorNet::Update every frame and QorNet::DestroyInstance when it goes.
    // destroyFacadeOwner asks for that object to go (at the end of the frame). Game thread.
    // Unset: the host steps and releases the facade itself.
    static std::function<void(bool dontDestroyOnLoad)> createFacadeOwner;
    static std::function<void()> destroyFacadeOwner;

    // Clears every hook.
    static void ResetForTests();
};

}  // namespace Velmora
