#pragma once
// Fixed settings of the cloud toolkit. So far the name of the scene of the cloud-account
// screens, which returns to the main menu when it is done.
#include <string>

class CloudSave_Config {
public:
    static inline const std::string cloudSaveSceneName = "CloudSave";
};
