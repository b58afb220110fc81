#include "platform/render/StartupDisplay.h"

#include "platform/io/Prefs.h"

StartupDisplay StartupDisplay::Read() {
    StartupDisplay d;
    d.fullScreenMode = Prefs::GetInt(kFullScreenMode, kWindowed);
    d.width = Prefs::GetInt(kWidth, 0);
    d.height = Prefs::GetInt(kHeight, 0);
    if (d.width < 1 || d.height < 1) d.width = d.height = 0;
    d.monitor = Prefs::GetInt(kMonitor, 0);
    d.quality = Prefs::GetInt(kQuality, -1);
    return d;
}

void StartupDisplay::Write() const {
    Prefs::SetInt(kFullScreenMode, fullScreenMode);
    Prefs::SetInt(kWidth, width);
    Prefs::SetInt(kHeight, height);
    Prefs::SetInt(kMonitor, monitor);
    Prefs::SetInt(kQuality, quality);
}
