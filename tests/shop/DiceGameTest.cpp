// Tests of the dice game: a die read by the axis that points up, dice rolled on the
// physics until they rest, holding and the second throw, and the reward of the sum left
// as the pending daily reward, which the player state pays once.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <string>

#include "frame/Trl.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/io/Prefs.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TextMesh.h"
#include "shop/DailyReward.h"
#include "shop/Dice.h"
#include "shop/DiceGame.h"
#include "state/Special.h"
#include "support/KilledChild.h"
#include "support/PlayerFixture.h"

namespace {

constexpr float frame = 0.02f;

class DiceGameTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Trl::SetLanguage("EN");
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().RunFrame(frame);
    }
    static GameObject* Button(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        return go;
    }
    // The table: a floor and four walls, two dice, their buttons and the status line.
    void MakeTable() {
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({12, 1, 12});
        const struct { const char* name; Vector3 at, size; } walls[] = {
            {"Far", {0, 2, 4.5f}, {12, 5, 1}}, {"Near", {0, 2, -4.5f}, {12, 5, 1}},
            {"Left", {-4.5f, 2, 0}, {1, 5, 12}}, {"Right", {4.5f, 2, 0}, {1, 5, 12}}};
        for (const auto& w : walls) {
            GameObject* go = GameObject::Create(w.name);
            go->transform()->SetPosition(w.at);
            go->AddComponent<BoxCollider>()->SetSize(w.size);
        }
        GameObject* tableGo = GameObject::Create("DiceTable");
        game = tableGo->AddComponent<DiceGame>();
        for (int i = 0; i < 2; ++i) {
            GameObject* die = GameObject::Create("Dice" + std::to_string(i + 1));
            die->transform()->SetPosition({i ? 1.2f : -1.2f, 1.5f, -2.5f});
            die->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
            die->AddComponent<Rigidbody>()->SetAngularDrag(0.5f);
            game->dice.push_back(die->AddComponent<Dice>());
            game->button.push_back(Button("Hold" + std::to_string(i)));
        }
        GameObject* status = GameObject::Create("Status");
        game->text = status->AddComponent<TextMesh>();
        game->buttonThrow = Button("Throw");
        game->buttonThrow2 = Button("Throw2");
        game->buttonClaim = Button("Claim");
        game->buttonClose = Button("Close");
        Frames(1);
    }
    // Rolls until the routine is done (the claim or the second throw is offered).
    void RollUntil(const Ref<GameObject>& offered) {
        for (int i = 0; i < 3000 && !(offered->activeSelf() && !game->roll); ++i) Frames(1);
        ASSERT_TRUE(offered->activeSelf() && !game->roll) << "the dice never came to rest";
    }
    // Turns die i so that `face` points up, at rest.
    void SetFace(int i, int face) {
        static const Vector3 turns[7] = {{}, {0, 0, 0}, {0, 0, -90}, {-90, 0, 0}, {90, 0, 0}, {0, 0, 90}, {180, 0, 0}};
        Dice* die = game->dice[i].get();
        die->readyResult = -1;
        die->transform()->SetRotation(Quaternion::Euler(turns[face]));
        ASSERT_EQ(die->Result(), face);
    }
    std::string Status() const { return game->text->text(); }
    DiceGame* game = nullptr;
};

// The face is read from the axis that points up, within 0.97 of the vertical; a die on an
// edge shows none and is not ready.
TEST_F(DiceGameTest, ADieIsReadByTheAxisThatPointsUp) {
    GameObject* go = GameObject::Create("Die");
    Dice* die = go->AddComponent<Dice>();
    const struct {
        Vector3 euler;
        int face;
    } rows[] = {
        {{0, 0, 0}, 1},        {{180, 0, 0}, 6},  {{0, 0, 90}, 5},  {{0, 0, -90}, 2},
        {{-90, 0, 0}, 3},      {{90, 0, 0}, 4},   {{0, 37, 0}, 1},  {{0, 0, 13}, 1},   // 0.974 up
        {{0, 0, 15}, 0},       {{45, 0, 0}, 0},   {{0, 0, 135}, 0}, {{178, 20, 0}, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.euler.x << " " << row.euler.y << " " << row.euler.z);
        die->readyResult = -1;
        go->transform()->SetRotation(Quaternion::Euler(row.euler));
        EXPECT_EQ(die->Result(), row.face);
        EXPECT_EQ(die->IsReady(), row.face > 0);
    }
    // Once ready, the face is kept until the next throw.
    go->transform()->SetRotation(Quaternion::Euler(0, 0, 0));
    die->readyResult = -1;
    ASSERT_TRUE(die->IsReady());
    go->transform()->SetRotation(Quaternion::Euler(180, 0, 0));
    EXPECT_EQ(die->Result(), 1);
}

// The sum's reward, as the claim pays it, into "DR1" (gold) and "DR3" (repair kits), with
// the status line naming it.
TEST_F(DiceGameTest, TheClaimPaysTheRewardOfTheSum) {
    MakeTable();
    const struct {
        int a, b, gold, kits;
        const char* what;
    } rows[] = {
        {1, 1, 0, 2, "tTwoRepairKits"}, {1, 2, 0, 1, "tOneRepairKit"}, {1, 3, 350, 0, ""}, {2, 3, 200, 0, ""},
        {3, 3, 150, 0, ""},             {3, 4, 100, 0, ""},            {4, 4, 120, 0, ""}, {4, 5, 180, 0, ""},
        {5, 5, 400, 0, ""},             {5, 6, 800, 0, ""},            {6, 6, 1200, 0, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.a << "+" << row.b);
        DailyReward::Clear();
        SetFace(0, row.a);
        SetFace(1, row.b);
        game->Claim();
        EXPECT_EQ(Prefs::GetInt("DR1", -1), row.gold);
        EXPECT_EQ(Prefs::GetInt("DR3", -1), row.kits);
        EXPECT_EQ(Prefs::GetInt("DR2", -1), 0);
        const std::string expected = Trl::Get("tRewardReceived") + " " +
                                     (row.gold ? std::to_string(row.gold) + " " + Trl::Get("tcoins") : Trl::Get(row.what));
        EXPECT_EQ(Status(), expected);
        EXPECT_TRUE(game->buttonClose->activeSelf());
        EXPECT_FALSE(game->buttonClaim->activeSelf());
    }
    EXPECT_EQ(DiceGame::BuildRewardList(),
              "  2   =    2x\n  3   =    1x\n  4   =  350\n  5   =  200\n  6   =  150\n  7   =  100\n  8   =  120\n"
              "  9   =  180\n10   =  400\n11   =  800\n12   =  1200");
}

// A whole game on the physics: the first throw comes to rest with faces up, one die held,
// the second throw rolls only the other, and the claim pays what the faces show.
TEST_F(DiceGameTest, TheDiceRollHoldAndPayWhatTheyShow) {
    Random::InitState(71);
    MakeTable();
    EXPECT_EQ(Status(), Trl::Get("tRewardWelcome"));
    EXPECT_FALSE(game->button[0]->activeSelf());
    game->Throw();
    EXPECT_EQ(Status(), Trl::Get("tRolling"));
    EXPECT_TRUE(game->roll);
    game->Throw();  // a press while rolling changes nothing
    game->Throw2();
    EXPECT_EQ(game->stage, 1);
    RollUntil(game->buttonThrow2);
    EXPECT_EQ(Status(), Trl::Get("tRewardStage2"));
    const int first = game->dice[0]->Result();
    const int second = game->dice[1]->Result();
    ASSERT_GE(first, 1);
    ASSERT_GE(second, 1);
    EXPECT_TRUE(game->button[0]->activeSelf());

    game->HoldDice(0);
    EXPECT_EQ(game->result[0], first);
    const Vector3 heldAt = game->dice[0]->transform()->position();
    game->Throw2();
    EXPECT_FALSE(game->dice[0]->gameObject()->activeSelf()) << "a held die stays out of the throw";
    EXPECT_FALSE(game->button[1]->activeSelf());
    EXPECT_TRUE(game->button[0]->activeSelf());
    game->HoldDice(1);  // no holding in the second stage
    EXPECT_EQ(game->result[1], 0);
    RollUntil(game->buttonClaim);
    EXPECT_EQ(Status(), Trl::Get("tClaimRewardInfo"));
    EXPECT_EQ(game->dice[0]->Result(), first);
    EXPECT_EQ(game->dice[0]->transform()->position(), heldAt);
    const int rolled = game->dice[1]->Result();
    ASSERT_GE(rolled, 1);
    EXPECT_GT(game->dice[1]->transform()->position().z, -2.5f) << "thrown away from the player";

    game->Claim();
    const DiceGame::Reward reward = DiceGame::RewardFor(first + rolled);
    EXPECT_EQ(Prefs::GetInt("DR1", -1), reward.gold);
    EXPECT_EQ(Prefs::GetInt("DR3", -1), reward.repairKits);
}

TEST_F(DiceGameTest, HoldingBothDiceOffersTheClaimAtOnce) {
    MakeTable();
    SetFace(0, 6);
    SetFace(1, 6);
    game->HoldDice(0);
    EXPECT_EQ(Status(), Trl::Get("tRewardStage2"));
    EXPECT_TRUE(game->buttonThrow2->activeSelf());
    game->HoldDice(1);
    EXPECT_EQ(Status(), Trl::Get("tClaimRewardInfo"));
    EXPECT_FALSE(game->buttonThrow2->activeSelf());
    EXPECT_TRUE(game->buttonClaim->activeSelf());
    game->HoldDice(1);  // let go again
    EXPECT_EQ(game->result[1], 0);
    EXPECT_TRUE(game->buttonThrow2->activeSelf());
    EXPECT_FALSE(game->buttonClaim->activeSelf());
}

// The pending reward is paid into the save by the next initialisation of the game, once.
TEST_F(DiceGameTest, ThePendingRewardIsPaidIntoTheSaveOnce) {
    Player::Init();
    ASSERT_TRUE(Player::StoreGameSave(Player::GetSaveString()));
    const int gold = Player::GetGold();
    const int kits = Player::special->GetRepairKitCount();
    DailyReward::rewardGold = 1200;
    DailyReward::rewardRepairKit = 2;
    ASSERT_TRUE(DailyReward::Save());
    Player::Init();
    EXPECT_EQ(Player::GetGold(), gold + 1200);
    EXPECT_EQ(Player::special->GetRepairKitCount(), kits + 2);
    EXPECT_FALSE(Prefs::HasKey("DR1"));
    Player::Init();
    EXPECT_EQ(Player::GetGold(), gold + 1200) << "paid once";
    Prefs::Reset();  // the store as a restart reads it
    EXPECT_FALSE(Prefs::HasKey("DR1"));
    ASSERT_TRUE(Player::LoadFromString(Player::LoadGameSave()));
    EXPECT_EQ(Player::GetGold(), gold + 1200);
}

// The claim and the payment, in a process killed right after each of its writes to disk in
// turn: the start after it pays the reward exactly once.
TEST_F(DiceGameTest, AKillAtAnyWriteNeitherLosesNorDoublesTheReward) {
    Player::Init();
    ASSERT_TRUE(Player::StoreGameSave(Player::GetSaveString()));
    const int gold = Player::GetGold();
    bool finished = false;
    for (int killAt = 1; !finished && killAt < 20; ++killAt) {
        SCOPED_TRACE(killAt);
        Prefs::Reset();  // the child opens its own connection to the same file
        KilledChild child([&](int) {
            int saves = 0;
            Prefs::SetAfterSaveForTests([&] {
                if (++saves == killAt) ::raise(SIGKILL);
            });
            DailyReward::rewardGold = 1200;
            if (!DailyReward::Save()) ::_exit(3);
            Player::Init();  // the next initialisation of the game pays it
            ::_exit(0);
        });
        ASSERT_GT(child.pid(), 0);
        char byte;
        while (::read(child.reportFd(), &byte, 1) > 0) {
        }  // the pipe closes when the child ends
        int reported = 0;
        finished = !child.KillAndCount(reported);  // killed by its own hook, or done
        // The next start: its initialisation pays what is still pending.
        Prefs::Reset();
        DailyReward::ResetForTests();
        Player::Init();
        Prefs::Reset();
        ASSERT_TRUE(Player::LoadFromString(Player::LoadGameSave()));
        EXPECT_EQ(Player::GetGold(), gold + 1200);
        EXPECT_FALSE(Prefs::HasKey("DR1"));
        // Back to the campaign before the claim, for the next round.
        Player::SetGold(gold);
        ASSERT_TRUE(Player::StoreGameSave(Player::GetSaveString()));
    }
    EXPECT_TRUE(finished) << "the child was killed at every write";
}

}  // namespace
