#pragma once
// The store service's and the shop's switchable diagnostic log. It is switched on only by
// the build (the editor) or the developer's "dev_mode" file ("IAP_testLog=1" or "=true"), never by
// the downloaded configuration.
#include <string>

class IAPLog {
public:
    static inline bool testLog = false;
    static void Init();
    static void Log(const std::string& line);
};
