#pragma once
// Put on windows and screens: while its object is enabled it locks the game's keyboard
// input, locks the camera and pauses the game, as its flags say. Locks are counted over
// all enabled objects, so overlapping windows release a lock only when the last closes;
// the pause restores the time scale saved by the first pausing window.
#include "platform/core/Component.h"

class Routine;
template <class T> class TypeBuilder;

class LockGameInput : public Component {
public:
    static bool IsLockedInputKeys() { return lockedInputKeysCounter > 0; }
    static bool IsLockedCamera() { return lockedCameraCounter > 0; }

    void OnEnable() override;
    void OnDisable() override;

    bool lockInputKeys = true;
    bool lockCamera = true;
    bool pauseGame = false;

    static inline int lockedInputKeysCounter = 0;
    static inline int lockedCameraCounter = 0;
    static inline int pauseGameCounter = 0;
    static inline bool setPause = false;
    static inline float scaleBeforePause = 0;

    static void ResetForTests();
    static void Describe(TypeBuilder<LockGameInput>& type);

private:
    Routine StartSetPause();
};
