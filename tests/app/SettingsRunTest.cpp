// The sound and game settings through the executable, as a player changes them: from the
// main menu's settings screen to its sound page, music and the interface and battle sounds
// switched off and the music's volume dragged down; the back button stores the settings
// record, and a second start of the game keeps what the player chose.
#include <gtest/gtest.h>

#include <string>

#include "CampaignRun.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"

namespace {

namespace fs = std::filesystem;
using campaign::GameRun;

constexpr const char* recordKey = "MUI_data2";
// Places in the record's first part: one character per switch.
constexpr size_t soundInterface = 0, soundBattle = 1, music = 2, rain = 4, showMouseTooltips = 10;
// The music's volume is the third of the sliders after the "|"; 0.4 when never moved.
constexpr size_t volumeMusic = 2;
constexpr float defaultMusicVolume = 0.4f;

GameRun PlayMenu(const fs::path& dataDir, const std::string& script) {
    const fs::path scriptFile = dataDir.parent_path() / "settings-script.txt";
    std::ofstream(scriptFile) << script;
    return campaign::Run("GALEBORN_SERVER_HOST=127.0.0.1:9 " + std::string(GALEBORN_EXE) + " --headless --data-dir " +
                         dataDir.string() + " --seconds 90 --seed 3 --script " + scriptFile.string() + " 2>&1");
}

struct Record {
    std::string switches;
    std::vector<std::string> sliders;
};

Record Stored(const fs::path& dataDir) {
    const std::string text = campaign::StoredText(dataDir, recordKey);
    Record r;
    const size_t bar = text.find('|');
    if (bar == std::string::npos) return r;
    r.switches = text.substr(0, bar);
    r.sliders = StringUtil::Split(text.substr(bar + 1), 'x');
    return r;
}

TEST(SettingsRun, SoundsOffAndAQuieterMusicAreKeptAfterARestart) {
    const fs::path dir = fs::temp_directory_path() / ("galeborn-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const GameRun first = PlayMenu(data,
                                   "waitfor Scene loaded: mainmenu 600\n"
                                   "wait 2\n"
                                   "click Main/Settings\nwait 5\n"
                                   "click Settings/Game\nwait 5\n"
                                   "click SettingsGame/Music\nwait 3\n"
                                   "click SettingsGame/SoundInterface\nwait 3\n"
                                   "click SettingsGame/SoundBattle\nwait 3\n"
                                   "click SettingsGame/Rain\nwait 3\n"
                                   "drag SettingsGame/MusicVolume SettingsGame/MusicLabel 10\nwait 3\n"
                                   "click SettingsGame/Back\nwait 5\n"
                                   "quit\n");
    ASSERT_EQ(first.code, 0) << first.out;
    Record r = Stored(data);
    ASSERT_EQ(r.switches.size(), 23u) << campaign::StoredText(data, recordKey);
    ASSERT_EQ(r.sliders.size(), 12u) << campaign::StoredText(data, recordKey);
    // Each row: the switch the player turned off, or left on.
    const struct {
        size_t at;
        char value;
    } switches[] = {{music, '0'}, {soundInterface, '0'}, {soundBattle, '0'}, {rain, '0'}, {showMouseTooltips, '1'}};
    for (const auto& s : switches) EXPECT_EQ(r.switches[s.at], s.value) << "switch " << s.at << " in " << r.switches;
    float volume = 1;
    ASSERT_TRUE(Invariant::TryParseFloat(r.sliders[volumeMusic], volume)) << r.sliders[volumeMusic];
    EXPECT_LT(volume, defaultMusicVolume) << "the music's volume was dragged down";
    const std::string chosen = campaign::StoredText(data, recordKey);

    // The restart reads the record back and writes it again as it found it.
    const GameRun second = PlayMenu(data,
                                    "waitfor Scene loaded: mainmenu 600\n"
                                    "wait 2\n"
                                    "click Main/Settings\nwait 5\n"
                                    "click Settings/Game\nwait 5\n"
                                    "click SettingsGame/Back\nwait 5\n"
                                    "quit\n");
    ASSERT_EQ(second.code, 0) << second.out;
    EXPECT_EQ(campaign::StoredText(data, recordKey), chosen);
    EXPECT_EQ(second.out.find("[error]"), std::string::npos) << second.out;
    fs::remove_all(dir);
}

// At sea the settings page also deletes the save: after the two confirmations the main
// menu loads and the stored campaign is gone, while the settings record stays.
TEST(SettingsRun, TheSeaPageDeletesTheSaveAfterTwoConfirmations) {
    const fs::path dir = fs::temp_directory_path() / ("galeborn-settings-sea-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path data = dir / "data";
    fs::create_directories(data);
    ASSERT_EQ(campaign::FirstVisit(data).code, 0);
    ASSERT_FALSE(campaign::StoredText(data).empty()) << "a campaign to delete";
    const GameRun run = campaign::Play(data,
                                       "waitfor Scene loaded: sea 600\n"
                                       "wait 3s\n"
                                       "click MUI_Camera/HUD/SettingsButton\nwait 5\n"
                                       "click MUI_Camera/HUD/SettingsGame/Music\nwait 3\n"
                                       "click MUI_Camera/HUD/SettingsGame/Back\nwait 5\n"
                                       "click MUI_Camera/HUD/SettingsButton\nwait 5\n"
                                       "click MUI_Camera/HUD/SettingsGame/DeleteSave\nwait 10\n"
                                       "click MUI_Camera/Mission_UI/MessageBox/ButtonYes\nwait 10\n"
                                       "click MUI_Camera/Mission_UI/MessageBox/ButtonYes3\n"
                                       "waitfor Scene loaded: mainmenu 600\n"
                                       "wait 5\n"
                                       "quit\n",
                                       120);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(campaign::StoredText(data).empty()) << "the campaign is deleted";
    const Record r = Stored(data);
    ASSERT_EQ(r.switches.size(), 23u);
    EXPECT_EQ(r.switches[music], '0') << "the settings stay, with the music switched off at sea";
    fs::remove_all(dir);
}

// The sea page's flag button opens the flag choice, where the player's own flag is chosen
// for the active ship; the captains' flags show only for captains the fleet carries.
TEST(SettingsRun, TheFlagChoiceOpensFromTheSeaPageAndSetsTheShipsFlag) {
    const fs::path dir = fs::temp_directory_path() / ("galeborn-settings-flag-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path data = dir / "data";
    fs::create_directories(data);
    const GameRun run = campaign::Play(data,
                                       "waitfor Scene loaded: sea 600\n"
                                       "wait 3s\n"
                                       "click MUI_Camera/HUD/SettingsButton\nwait 5\n"
                                       "click MUI_Camera/HUD/SettingsGame/Flag\nwait 5\n"
                                       "clickif MUI_Camera/HUD/ChooseFlag/Flag3\nwait 3\n"
                                       "click MUI_Camera/HUD/ChooseFlag/Flag0\nwait 3\n"
                                       "waitfor Ship Flag: 0 10\n"
                                       "click MUI_Camera/HUD/ChooseFlag/Close\nwait 3\n"
                                       "quit\n",
                                       60);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("SetFlag: 0"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("SetFlag: 3"), std::string::npos) << "no captain of that number in the new fleet";
    fs::remove_all(dir);
}

}  // namespace
