#pragma once
// Test helper of the networking library's tests: while alive, turns the library's log on at
// the given level and collects its normal and error lines (thread-safe), instead of
// writing them to standard error. Restores the log settings and hooks afterwards.
#include <mutex>
#include <string>
#include <vector>

#include "net/DebugLevel.h"
#include "net/NetConfig.h"
#include "net/NetHooks.h"

class NetLogCapture {
public:
    explicit NetLogCapture(Velmora::DebugLevel level = Velmora::DebugLevel::Errors, bool internalLog = false)
        : savedLevel(Velmora::NetConfig::debugLevel),
          savedInternal(Velmora::NetConfig::debugInternalLog),
          savedOutput(Velmora::NetConfig::outputToDefaultLog) {
        Velmora::NetConfig::debugLevel = level;
        Velmora::NetConfig::debugInternalLog = internalLog;
        Velmora::NetConfig::outputToDefaultLog = true;
        Velmora::NetHooks::writeLog = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            lines.push_back(line);
        };
        Velmora::NetHooks::writeErrorLog = [this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex);
            errors.push_back(line);
        };
    }
    ~NetLogCapture() {
        Velmora::NetHooks::writeLog = nullptr;
        Velmora::NetHooks::writeErrorLog = nullptr;
        Velmora::NetConfig::debugLevel = savedLevel;
        Velmora::NetConfig::debugInternalLog = savedInternal;
        Velmora::NetConfig::outputToDefaultLog = savedOutput;
    }
    NetLogCapture(const NetLogCapture&) = delete;
    NetLogCapture& operator=(const NetLogCapture&) = delete;

    std::vector<std::string> Errors() {
        std::lock_guard<std::mutex> lock(mutex);
        return errors;
    }
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
    void Clear() {
        std::lock_guard<std::mutex> lock(mutex);
        errors.clear();
        lines.clear();
    }

private:
    Velmora::DebugLevel savedLevel;
    bool savedInternal;
    bool savedOutput;
    std::mutex mutex;
    std::vector<std::string> errors;
    std::vector<std::string> lines;
};
