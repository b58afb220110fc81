#pragma once
// The game's side of the cloud-save service: who the game is on the server and whether
// this build uses cloud saves at all. A component of the cloud scene; its statics are
// read from start-up on, before the cloud scene exists.
#include <string>

#include "platform/core/Component.h"

class CloudSave_Game : public Component {
public:
    // True unless this is the internal test build without saves.
    static bool IsCloudEnabled();

    // The game's id on the server; a configuration file is accepted only when its
    // "GameID" equals it.
    static inline const std::string gameID = "Saltmere2";
};
