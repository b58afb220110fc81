#pragma once
// The lobby's list of the sessions the master server gave for a manual search: the
// sessions a player may join (not full, not barred), shown as scrolling lines of three
// texts copied once from a template line; scrolling past the last line asks the lobby for
// the next page, and a click on a line hands its session to the lobby, which joins it.
// Lives with the lobby scene, on the list screen's object.
#include <cstdint>
#include <vector>

#include "net/NetSessionInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class MultiplayerManualSessionLine;
class MultiplayerSession;
template <class T> class TypeBuilder;

class MultiplayerManualSessionsListScreen : public Component {
public:
    // Line `idx` was clicked.
    void OnClickLine(int idx);
    void OnSearchAgain();
    void OnBack();

    // The lines move by `count` (negative: up); at the end of the list the next page is
    // asked for.
    void ScrollLines(int count);
    // The lines filled from host `first` on.
    void FillHosts(int first);

    int GetFirstHostIndex() const { return firstHostIndex; }
    const std::vector<Velmora::NetSessionInfo>& GetHosts() const { return hosts; }
    const std::vector<MultiplayerManualSessionLine*> Lines() const;

    void OnEnable() override;
    void Update() override;

    static void Describe(TypeBuilder<MultiplayerManualSessionsListScreen>& type);

    Ref<MultiplayerSession> session;
    // The template line and the marker of where the second line's first text stands.
    Ref<GameObject> firstLine, nextLine;
    int maxLinesCount = 8;
    int getMaxSessionsCount = 10;
    float scrollSpeed = 5.0f;
    bool scaleScrollSpeed = false;
    Ref<GameObject> buttonScrollUp, buttonScrollDown, infoNoSession, buttonSearchAgain;

private:
    // Copies the lobby's list, leaving out full and barred sessions.
    void FillHostsFromMasterServer();
    void DebugLogHosts() const;
    void InitLines();
    void FillLine(MultiplayerManualSessionLine& line, const Velmora::NetSessionInfo& host) const;
    void UpdateScrollsAndInfo();
    void StepScroll();
    // The scrolling an arrow held for this frame asks for; 0 when it is not held long enough.
    float ArrowHeld(GameObject* arrow, float& pressTime, float sign) const;
    bool MasterHasMore() const;
    bool Requesting() const;

    int lastHostsFromMasterCount = 0;
    bool lastGettingHostsFromMaster = false;
    int firstHostIndex = 0;
    std::vector<Velmora::NetSessionInfo> hosts;
    std::vector<Ref<MultiplayerManualSessionLine>> lines;
    float lineSize = 0;
    float scrollSum = 0;
    float scrollUpPressTime = 0, scrollDownPressTime = 0;
    bool scrollDownOnNewHost = false;
};
