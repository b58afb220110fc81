#pragma once
// Test helpers for whole-game runs against the local online service: a data folder whose
// dev_mode file points the game at the service with the shared settings, and a run of the
// executable on it at three times real time (the service answers in real time), trusting
// the test authority, without a session bus (so the login goes to the protected file).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CampaignRun.h"
#include "CloudService.h"
#include "platform/http/TestCertificates.h"

namespace cloudrun {

namespace fs = std::filesystem;

// `devMode` goes to the developer-mode file after the service's lines.
inline fs::path Data(const fs::path& dir, const CloudService& service, const std::string& hashCode,
                     const std::string& salt, const std::string& devMode = "") {
    fs::create_directories(dir);
    std::ofstream(dir / "dev_mode") << "CloudSaveServerUrl = " << service.endpoint() << "\nCloudSaveHashCode = "
                                    << hashCode << "\nCloudSaveMd5Salt = " << salt << "\n"
                                    << devMode;
    return dir;
}

// From the main menu into a new campaign through the intro.
inline constexpr const char* toSea =
    "click Main/Start\nwaitfor Scene loaded: intro 300\nwait 1.5s\nclick Skip\nwaitfor Scene loaded: sea 900\nwait 1s\n";
// From there to the world map by the HUD's map button.
inline constexpr const char* seaToMap = "click MUI_Camera/HUD/MapButton\nwaitfor Map: open 60\nwait 1\n";

// A click on a text field and the text typed into it.
inline std::string TypeInto(const std::string& field, const std::string& text) {
    return "click " + field + "\nwait 2\ntype " + text + "\nwait 2\n";
}

// From the main menu: the cloud button, a new account registered, back to the main menu.
inline std::string RegisterScript(const std::string& mail, const std::string& password) {
    return "click Main/Cloud\nwait 3s\n" + TypeInto("Login/Email", mail) + TypeInto("Login/Password", password) +
           TypeInto("Login/Repeat", password) +
           "click Login/Login\nwait 2\nclick TermsOfUse/Yes\nwaitfor CloudSave: Login succeeded 1800\nwait 2\n"
           "click Menu/Back\nwaitfor Scene loaded: mainmenu 600\nwait 2\n";
}

// `options` go on the command line after the others (for example "--clock TIME").
inline campaign::GameRun Play(const fs::path& data, const std::string& script, int seed, const std::string& caFile,
                              int seconds = 240, const std::string& options = "") {
    const fs::path file = data.parent_path() / (data.filename().string() + "-script.txt");
    std::ofstream(file) << script << "quit\n";
    return campaign::Run("env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR GALEBORN_SERVER_HOST=127.0.0.1:9"
                         " GALEBORN_CA_FILE=" +
                         caFile + " " + GALEBORN_EXE + " --headless --data-dir " + data.string() + " --seconds " +
                         std::to_string(seconds) + " --speed 3 --seed " + std::to_string(seed) + " --script " +
                         file.string() + " " + options + " 2>&1");
}

// A fixture with the local online service on a fresh store in a temporary folder, with
// the test authority's certificate and the given shared settings, and the game's data
// folders pointed at it.
class ServiceTest : public ::testing::Test {
protected:
    ServiceTest(const std::string& folderName, std::string hashCode, std::string salt)
        : folder(folderName), serviceHashCode(std::move(hashCode)), serviceSalt(std::move(salt)) {}
    void SetUp() override {
        ASSERT_TRUE(certificates.ok());
        service = std::make_unique<CloudService>(CloudService::Options{
            (folder.path() / "service.sqlite").string(), certificates.server().cert, certificates.server().key,
            serviceHashCode, serviceSalt, 0});
        ASSERT_TRUE(service->Start()) << service->error();
    }
    fs::path Data(const std::string& name, const std::string& devMode = "") {
        return cloudrun::Data(folder.path() / name, *service, serviceHashCode, serviceSalt, devMode);
    }
    campaign::GameRun Play(const fs::path& data, const std::string& script, int seed, int seconds = 300,
                           const std::string& options = "") {
        return cloudrun::Play(data, script, seed, certificates.caFile(), seconds, options);
    }

    TestCertificates certificates;
    campaign::TempFolder folder;
    const std::string serviceHashCode, serviceSalt;
    std::unique_ptr<CloudService> service;
};

}  // namespace cloudrun
