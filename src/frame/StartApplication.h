#pragma once
// The first scene's start-up component: when created it does the process-wide start-up
// (translation calendars, networking settings, keyboard shortcuts, developer-mode file);
// its start routine sets up the frame rate, waits, and chooses the next scene.
#include "platform/core/Component.h"

class Routine;

class StartApplication : public Component {
public:
    void Awake() override;
    void Start() override;

private:
    Routine StartYielded();
};
