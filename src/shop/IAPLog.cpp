// IAPLog: diagnostic lines of the store service.
#include "shop/IAPLog.h"

#include "frame/GameConfig.h"
#include "frame/Platform.h"
#include "platform/log/Log.h"

// Sets the switch in Init and forwards lines only while it is on, so lines logged before Init are
// dropped.
void IAPLog::Init() {
    const std::string devMode = GameConfig::DevModeValue("IAP_testLog");
    testLog = Platform::editor() || devMode == "true" || devMode == "1";
}

void IAPLog::Log(const std::string& line) {
    if (testLog) ::Log::Info(line);
}
