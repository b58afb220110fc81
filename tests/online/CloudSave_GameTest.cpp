// The game adapter's comparison of two save records, its translation rule and its identity.
#include <gtest/gtest.h>

#include <string>

#include "online/CloudSave_Game.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/text/StringUtil.h"
#include "support/LogCapture.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"
#include "state/Player.h"

namespace {

using Result = CloudSave_GameInterface::CompareSaveResult;

// A record the player state wrote, with the fields the comparison reads set as given.
std::string Record(const std::string& id, const std::string& owner, int day, int hour, int minute, int counter,
                   int version = -1) {
    PlayerWrite(Player::changesCounter) = counter;
    std::vector<std::string> fields = StringUtil::Split(Player::GetSaveString(), ';');
    if (version >= 0) fields[0] = std::to_string(version);
    fields[1] = id;
    fields[2] = "5@J8#S$3-" + owner;
    fields[6] = std::to_string(day);
    fields[7] = std::to_string(hour);
    fields[8] = std::to_string(minute);
    return StringUtil::Join(fields, ";");
}

class CloudSave_GameCompareTest : public PlayerFixture {};

TEST_F(CloudSave_GameCompareTest, CompareSave) {
    Player::Init();
    const int version = std::stoi(StringUtil::Split(Player::GetSaveString(), ';')[0]);
    CloudSave_Game game;
    struct Case {
        const char* name;
        std::string a, b;
        Result result;
    } cases[] = {
        {"same text but white space", "  " + Record("7", "0", 3, 4, 5, 9) + "\n", Record("7", "0", 3, 4, 5, 9),
         Result::Equal},
        {"both empty", "", " ", Result::Equal},
        {"first empty", "", Record("7", "0", 3, 4, 5, 9), Result::Worse},
        {"second empty", Record("7", "0", 3, 4, 5, 9), "", Result::Better},
        {"71 hours against 72", Record("7", "0", 3, 23, 59, 99), Record("7", "0", 4, 0, 0, 1), Result::Worse},
        {"newer format", Record("7", "0", 1, 0, 0, 1, version + 1), Record("7", "0", 9, 0, 0, 1), Result::Better},
        {"later minute", Record("7", "0", 3, 4, 6, 1), Record("7", "0", 3, 4, 5, 9), Result::Better},
        {"counter 41 against 40", Record("7", "0", 3, 4, 5, 41), Record("7", "0", 3, 4, 5, 40), Result::Better},
        {"equal counters", Record("7", "0", 3, 4, 5, 40) + "y", Record("7", "0", 3, 4, 5, 40), Result::Equal},
        {"two play-throughs", Record("7", "0", 9, 0, 0, 1), Record("8", "0", 1, 0, 0, 1), Result::Conflict},
        {"a play-through without id", Record("0", "0", 9, 0, 0, 1), Record("8", "0", 1, 0, 0, 1), Result::Better},
        {"two owners", Record("7", "12", 9, 0, 0, 1), Record("7", "13", 1, 0, 0, 1), Result::Conflict},
        // The owner field is compared whole, its marker included: owner 0 differs from 13.
        {"owner 0 against another", Record("7", "0", 1, 0, 0, 1), Record("7", "13", 9, 0, 0, 1), Result::Conflict},
    };
    for (const Case& c : cases) EXPECT_EQ(game.CompareSave(c.a, c.b), c.result) << c.name;
}

TEST_F(CloudSave_GameCompareTest, AMalformedRecordIsAConflictNotReadPastItsEnd) {
    Player::Init();
    CloudSave_Game game;
    const std::string good = Record("7", "0", 3, 4, 5, 9);
    LogCapture log;
    for (const std::string& bad : {std::string("1;7;5@J8#S$3-0"), std::string("1;7;x;0;0;0;day;1;2;"),
                                   std::string("garbage"), std::string(";;;;;;;;;")}) {
        EXPECT_EQ(game.CompareSave(bad, good), Result::Conflict) << bad;
        EXPECT_EQ(game.CompareSave(good, bad), Result::Conflict) << bad;
    }
    EXPECT_FALSE(log.errors.empty());
}

TEST(CloudSave_GameTest, TranslationAndIdentity) {
    CloudSave_Game game;
    EXPECT_EQ(game.TranslateText("Gold"), "Gold");
    EXPECT_EQ(game.TranslateText(""), "");
    EXPECT_EQ(game.TranslateText("tNoSuchKeyAnywhere"), "tNoSuchKeyAnywhere");
    EXPECT_EQ(game.GetGameID(), "Saltmere2");
    EXPECT_EQ(game.GetGameVersion(), "1.0.0.0");
    EXPECT_EQ(game.GetSaveName(), "gameplay");
}

TEST(CloudSave_GameTest, TheFirstAdapterIsKept) {
    TestResets::RunAll();
    auto* first = GameObject::Create("A")->AddComponent<CloudSave_Game>();
    auto* second = GameObject::Create("B")->AddComponent<CloudSave_Game>();
    EXPECT_EQ(CloudSave_GameInterface::instance.get(), first);
    EXPECT_TRUE(second->destroyingUnwantedThis);
    TestResets::RunAll();
    EXPECT_EQ(CloudSave_GameInterface::instance.get(), nullptr);
}

}  // namespace
