#pragma once
// The blinking of a lobby screen's chat button when a session chat line arrives: its parts
// go off for 0.5 s and on for 0.8 s, five times, and end drawn. Owned by the screen that
// shows the button, stepped once per frame on the game thread.
#include <vector>

#include "platform/core/Ref.h"

class GameObject;

class ChatButtonBlink {
public:
    // Starts (or restarts) the five blinks.
    void Start();
    // Ends the blinking with every part drawn.
    void Stop(const std::vector<Ref<GameObject>>& parts);
    void Step(const std::vector<Ref<GameObject>>& parts);
    bool IsBlinking() const { return count > 0; }

private:
    static void SetDrawn(const std::vector<Ref<GameObject>>& parts, bool drawn);

    // Game time of the next change (0: none set) and the blinks left.
    float time = 0;
    float count = 0;
};
