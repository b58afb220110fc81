// Crash safety of the save, for real: a child process stores the save record over and
// over, each time with one more gold, and is killed with SIGKILL at a random moment. The
// stored record must then be whole: it loads, writes back to exactly the same text, and
// is either the last save the child reported or the one it was writing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "state/Manifest.h"
#include "support/KilledChild.h"
#include "support/PlayerFixture.h"
#include "support/PlayerWrite.h"

namespace {

[[noreturn]] void RunSavingChild(int base, int reportFd) {
    Prefs::Reset();  // the child's own connection to the same file
    for (int i = base + 1; i < base + 1000000; ++i) {
        Player::SetGold(i);
        if (!Player::StoreGameSave(Player::GetSaveString())) ::_exit(3);
        if (::write(reportFd, "s", 1) != 1) ::_exit(4);  // one byte per completed save
    }
    ::_exit(0);
}

using PlayerSaveDurabilityTest = PlayerFixture;

TEST_F(PlayerSaveDurabilityTest, KilledWhileSavingLeavesOneWholeRecord) {
    Player::Init();
    PlayerWrite(Player::saveUID) = "#!1";
    // A fleet of some size, so that a save spans several pages of the store.
    for (int i = 0; i < 40; ++i) Player::AddShip(i % 2 ? 101 : 201)->myName = "Ship " + std::to_string(i);
    Player::StoreGameSave(Player::GetSaveString());

    constexpr int roundCount = 300;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::mt19937 random(20261227u);  // fixed seed: the same delays on every run
    int stored = Player::gold;
    int killedMidway = 0;
    int rounds = 0;
    for (; rounds < roundCount && std::chrono::steady_clock::now() < deadline; ++rounds) {
        SCOPED_TRACE(rounds);
        Prefs::Reset();  // the parent holds no connection while the child writes
        KilledChild child([&](int reportFd) { RunSavingChild(stored, reportFd); });
        ASSERT_GT(child.pid(), 0);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
        int reported = 0;
        ASSERT_TRUE(child.KillAndCount(reported)) << "the child ended by itself";

        Prefs::Reset();
        const std::string text = Player::LoadGameSave();
        ASSERT_TRUE(Player::LoadFromString(text)) << text.substr(0, 80);
        ASSERT_FALSE(Player::lastLoadDamaged);
        ASSERT_EQ(Player::GetSaveString(), text);
        // The last reported save, or the one that was being written when the kill came.
        ASSERT_GE(Player::gold, stored + reported);
        ASSERT_LE(Player::gold, stored + reported + 1);
        if (Player::gold == stored + reported + 1) ++killedMidway;
        stored = Player::gold;
    }
    // Under the sanitizers on a loaded machine a round can take several times as long;
    // the time bound may end the test early, but never before enough kills to matter.
    EXPECT_GE(rounds, 50) << "the time bound cut the test short";
    RecordProperty("rounds", rounds);
    RecordProperty("killedAfterCommitBeforeReport", killedMidway);
}

}  // namespace
