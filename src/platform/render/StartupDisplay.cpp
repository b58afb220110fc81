/*
 * Loads and saves the display choices through Prefs under the same keys, with a default for each
 * missing one.
 */
#include "platform/render/StartupDisplay.h"

#include "platform/io/Prefs.h"

StartupDisplay StartupDisplay::Read() {
    StartupDisplay d;
    d.fullScreenMode = Prefs::GetInt(fullScreenModeKey, windowedMode);
    d.width = Prefs::GetInt(widthKey, 0);
    d.height = Prefs::GetInt(heightKey, 0);
    // A size counts only as a pair: 1920 x 0 becomes 0 x 0, the same as no stored size.
    if (d.width < 1 || d.height < 1) d.width = d.height = 0;
    d.monitor = Prefs::GetInt(monitorKey, 0);
    d.quality = Prefs::GetInt(qualityKey, -1);
    return d;
}

void StartupDisplay::Write() const {
    Prefs::SetInt(fullScreenModeKey, fullScreenMode);
    Prefs::SetInt(widthKey, width);
    Prefs::SetInt(heightKey, height);
    Prefs::SetInt(monitorKey, monitor);
    Prefs::SetInt(qualityKey, quality);
}
