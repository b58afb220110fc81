#pragma once
// The settings screen's display panel: full screen or window, the screen resolution, the
// monitor and the quality level. The choices go into the start-up display settings and are
// applied to the screen (the window follows) with the apply button; a monitor change
// restarts the game on the new monitor.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Resolution.h"

class CloudSave_Checkbox;
class GameObject;
class TextMesh;
template <class T> class TypeBuilder;

class WindowSettingsResolution : public Component {
public:
    Ref<CloudSave_Checkbox> checkboxFullScreen;
    Ref<GameObject> textCheckboxFullScreen;
    Ref<GameObject> resolutionLabel, monitorLabel, qualityLabel;
    Ref<TextMesh> resolutionValue, monitorValue, qualityValue;
    Ref<GameObject> resolutionPrev, resolutionNext, monitorPrev, monitorNext, qualityPrev, qualityNext;
    Ref<GameObject> resolutionPrev_off, resolutionNext_off, monitorPrev_off, monitorNext_off, qualityPrev_off,
        qualityNext_off;
    Ref<GameObject> buttonApplyResolution;

    std::vector<Resolution> currentResolutions;
    int currentFullScreen = -1;
    int currentResolutionIndex = -1;
    int currentResolutionWidth = -1;
    int currentResolutionHeight = -1;
    int currentMonitorIndex = -1;
    int currentQualityIndex = -1;
    bool resolutionChanged = false;
    int restartNewMonitorIndex = -1;

    void OnEnable() override;
    void FillResolutions();
    void OnSwitchFullscreen(bool on);
    void OnPrevResolution();
    void OnNextResolution();
    void OnPrevMonitor();
    void OnNextMonitor();
    void SwitchMonitor(int newIndex);
    void MonitorRestartMessageResult(bool ok);
    void OnPrevQuality();
    void OnNextQuality();
    void OnApplyResolutionChanges();
    void SaveResolutionToPrefs();

    static void Describe(TypeBuilder<WindowSettingsResolution>& type);

private:
    void Forget();
    void MoveResolution(int step);
    void MoveQuality(int step);
    Routine ChangeResolution();
};
