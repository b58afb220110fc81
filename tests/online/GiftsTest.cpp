// Gifts between players against the local online service: the gift window checks the
// receiver, sends no more gold than the giver has and takes the gift only once the service
// took it; the receiver's login brings it, grouped by giver, and taking it gives it once
// even when the service is not told; a refusal that cannot be sent is kept and sent later;
// a gifted ship line is read defensively and held to its type's limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CloudScreensFixture.h"
#include "online/CloudSave_UserSession.h"
#include "online/CloudSave_Utils.h"
#include "online/GiftsFromPlayer.h"
#include "online/Window_GiftGiver.h"
#include "frame/Trl.h"
#include "online/MultiplayerWWW.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/text/StringUtil.h"
#include "platform/io/Prefs.h"
#include "platform/render/TextMesh.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "support/PlayerWrite.h"
#include "support/SmallShipCatalogue.h"
#include "ui/MUI_InputText.h"

namespace {

using Session = CloudSave_UserSession;

// Writes a gift in the form in which the service delivers it. GoldGift(3, 7, 30, "From Ann") gives
// ID=3,GIVER_ID=7,ITEM=gold=30 and a MESSAGE, wrapped in an ITEM element. The message is Base64,
// so a comma or bracket in it cannot be taken for a separator.
std::string GoldGift(int id, int giver, int gold, const std::string& message = "") {
    return "<ITEM>ID=" + std::to_string(id) + ",GIVER_ID=" + std::to_string(giver) + ",ITEM=gold=" +
           std::to_string(gold) + ",MESSAGE=" + CloudSave_Utils::EncodeBase64(message) + "</ITEM>";
}

class GiftsTest : public CloudScreensFixture {
protected:
    void SetUp() override {
        CloudScreensFixture::SetUp();
        // Ship types are looked up when a gifted ship line is read, so the catalogue has to exist
        // before the ship test starts.
        MakeSmallShipCatalogue();
        GameObject* go = GameObject::Create("GiftWindow");
        window = go->AddComponent<Window_GiftGiver>();
        window->infoText = GameObject::Create("GiftInfo")->AddComponent<TextMesh>();
        window->inputEmail = Field("GiftReceiver", false);
        window->inputMessage = Field("GiftMessage", false);
    }
    // Logs in as the account (registering it first when asked); its id.
    int32_t As(const std::string& mail, bool reg) {
        Session::clearUser();
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(LoginRequest(reg, mail, "Tide-42"));
        // The session keeps the credentials after the login, so what the test does next runs as
        // this account.
        Session::logged_email = mail;
        Session::logged_password = "Tide-42";
        return Session::logged_account_id;
    }
    void Give(const std::string& receiver) {
        window->inputEmail->SetText(receiver);
        window->inputMessage->SetText("Fair winds");
        window->OnGive();
        // A fatal assertion here leaves only this helper, not the calling test, whose own
        // expectations still run.
        ASSERT_TRUE(RunFramesUntil([&] { return !window->sending; }));
    }
    std::string Info() const { return window->infoText->text(); }

    Window_GiftGiver* window = nullptr;
};

TEST_F(GiftsTest, GiftsGatherByGiverInGroupsOfFive) {
    std::string text;
    // Giver 7 sends twelve gifts of 10 to 120 gold, and only the third has a message. One gift of
    // giver 8 is put behind them and one in front, so gathering by giver has to reach across the
    // whole text.
    for (int i = 1; i <= 12; ++i) text += GoldGift(i, 7, 10 * i, i == 3 ? "From Ann" : "");
    text += GoldGift(20, 8, 5);
    text = GoldGift(30, 8, 1) + text;
    std::vector<int32_t> ids;
    const std::vector<GiftsFromPlayer> groups = GiftsFromPlayer::Parse(text, ids);
    // Giver 8 makes one group of two and giver 7's twelve gifts split into five, five and two,
    // which gives four groups from fourteen gifts.
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].giver_id, 8) << "in order of first appearance";
    EXPECT_EQ(groups[0].items.size(), 2u) << "the two gifts of giver 8 gather";
    EXPECT_EQ(groups[1].items.size(), 5u);
    EXPECT_EQ(groups[1].message, "From Ann") << "the first non-empty message";
    EXPECT_EQ(groups[2].items.size(), 5u);
    EXPECT_EQ(groups[3].items.size(), 2u);
    EXPECT_EQ(ids.size(), 14u);

    // Gifts taken on this device before are not given again, but still listed.
    Prefs::SetString(GiftsFromPlayer::takenKey, "1;2;30");
    // Emptied so that the count below comes from the second parse alone.
    ids.clear();
    const std::vector<GiftsFromPlayer> again = GiftsFromPlayer::Parse(text, ids);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].giver_id, 7) << "giver 8's first gift was taken";
    EXPECT_EQ(again[0].items.front().gift_id, 3);
    EXPECT_EQ(again[2].giver_id, 8);
    EXPECT_EQ(again[2].items.size(), 1u);
    // The ids still cover the gifts left out of the groups. They are what the service is told
    // about, and an id missing here would keep being delivered.
    EXPECT_EQ(ids.size(), 14u);
}

TEST_F(GiftsTest, AGiftShipLineIsReadDefensively) {
    auto ship = std::make_shared<Manifest>();
    ship->Init(eManifest::ship, 101, 0);
    ship->myName = "Gull";
    std::string line = ship->GetSaveString();
    // More crew than a sloop holds.
    std::vector<std::string> f = StringUtil::Split(line, ',');
    const std::shared_ptr<Manifest> fine = GiftsFromPlayer::ReadGiftShip(line);
    ASSERT_TRUE(fine);
    EXPECT_EQ(fine->myName, "Gull");
    fine->crew = 5000;
    // The crew of 5000 is written into the line first, so it is the reading that has to bring it
    // down to what the ship type holds.
    const std::shared_ptr<Manifest> clamped = GiftsFromPlayer::ReadGiftShip(fine->GetSaveString());
    ASSERT_TRUE(clamped);
    EXPECT_LE(clamped->crew, 20);
    // A name of a megabyte is cut as a rename cuts a typed one, and the record stays small.
    ship->myName = std::string(1 << 20, 'N');
    const std::shared_ptr<Manifest> named = GiftsFromPlayer::ReadGiftShip(ship->GetSaveString());
    ASSERT_TRUE(named);
    EXPECT_EQ(named->myName, std::string(Manifest::shipNameMaxLength, 'N'));
    EXPECT_LT(named->GetSaveString().size(), 400u);
    EXPECT_FALSE(GiftsFromPlayer::ReadGiftShip("s,garbage"));
    EXPECT_FALSE(GiftsFromPlayer::ReadGiftShip(""));
    auto unknown = std::make_shared<Manifest>();
    unknown->Init(eManifest::ship, 101, 0);
    // The type is changed only after Init ran with a known one, so the rest of the line is well
    // formed and the type alone causes the refusal.
    unknown->typeID = 999;
    EXPECT_FALSE(GiftsFromPlayer::ReadGiftShip(unknown->GetSaveString())) << "an unknown ship type";
}

TEST_F(GiftsTest, TheReceiverIsCheckedAndNothingIsTakenUnlessTheServiceTookIt) {
    As("ann@harbour.org", true);
    PlayerWrite(Player::gold) = 100;
    window->SetGivingGold(60);
    // Counted after the login, which sends requests of its own. Both inputs below have to be
    // turned down by the window itself, leaving this number as it is.
    const int before = service->RequestCount();
    window->inputEmail->SetText("ABC");
    window->OnGive();
    EXPECT_EQ(Info(), Trl::Get("tGiftGiverErrorInvalidMail"));
    window->inputEmail->SetText("  ");
    window->OnGive();
    EXPECT_EQ(Info(), Trl::Get("tGiftGiverErrorNoMail"));
    EXPECT_EQ(service->RequestCount(), before) << "no request";

    // This address is well formed, so it passes the window's own check and the service has to
    // refuse it. The player sees the same text as for a malformed one.
    Give("nobody@harbour.org");
    EXPECT_EQ(Info(), Trl::Get("tGiftGiverErrorInvalidMail"));
    EXPECT_EQ(Player::gold, 100) << "refused by the service: nothing taken";

    // A failed request has to be told apart from a refused receiver by its message, while the gold
    // stays untouched in both.
    service->SetMode(CloudService::Mode::HttpError);
    Give("nobody@harbour.org");
    EXPECT_EQ(Info(), Trl::Get("tGiftGiverErrorConnection"));
    EXPECT_EQ(Player::gold, 100);
}

TEST_F(GiftsTest, AGiftReachesTheSecondAccountAtItsNextLoginAndIsGivenOnce) {
    const int32_t ann = As("ann@harbour.org", true);
    const int32_t bob = As("bob@harbour.org", true);
    // Registering bob made him the current account, so ann logs in again before she gives.
    As("ann@harbour.org", false);
    PlayerWrite(Player::gold) = 100;
    window->SetGivingGold(150);  // chosen when there was more: never more than there is
    // The receiver is named by the account's id text and not by a mail address; the gift window
    // accepts either.
    Give(CloudSave_UserSession::GetStringUIDFromAccountID(static_cast<uint32_t>(bob)));
    EXPECT_EQ(Info(), Trl::Get("tGiftGiverDone"));
    EXPECT_EQ(window->mode, Window_GiftGiver::nothing);

    // Gifts travel in the login's answer, so bob has to log in after the gift was sent to see it.
    As("bob@harbour.org", false);
    ASSERT_FALSE(Session::add_player_gifts.empty()) << "the login brings the gift";
    std::vector<int32_t> ids;
    std::vector<GiftsFromPlayer> groups = GiftsFromPlayer::Parse(Session::add_player_gifts, ids);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].giver_id, ann);
    EXPECT_EQ(groups[0].message, "Fair winds");
    ASSERT_EQ(groups[0].items.size(), 1u);
    EXPECT_EQ(groups[0].items[0].goldValue, 100);
    EXPECT_EQ(groups[0].items[0].goldValue, 100) << "no more than the giver had";
    // The player's gold is one shared value that does not change with the account, so bob gets a
    // balance of his own: 7 plus the gifted 100 makes 107.
    PlayerWrite(Player::gold) = 7;
    groups[0].Give();
    EXPECT_EQ(Player::gold, 107);

    // The service was not told (it failed): the next login brings the gift again, and it
    // is not given twice.
    As("bob@harbour.org", false);
    ids.clear();
    groups = GiftsFromPlayer::Parse(Session::add_player_gifts, ids);
    // The gift was delivered again, but its id is remembered on this device. It therefore forms no
    // group, while its id still comes back so that the service can be told.
    EXPECT_TRUE(groups.empty());
    ASSERT_EQ(ids.size(), 1u);
    bool told = false;
    MultiplayerWWW::DonePlayerGift(GiftsFromPlayer::JoinIds(ids), [&](bool ok) {
        // The remembered id may go only after the service confirmed. Forgotten earlier, the gift
        // would count as new at the next login and be given twice.
        if (ok) GiftsFromPlayer::ForgetTaken(ids);
        told = ok;
    });
    ASSERT_TRUE(RunFramesUntil([&] { return told; }));
    As("bob@harbour.org", false);
    EXPECT_TRUE(Session::add_player_gifts.empty()) << "told: no longer delivered: " << Session::add_player_gifts;
    EXPECT_FALSE(Prefs::HasKey(GiftsFromPlayer::takenKey));
}

TEST_F(GiftsTest, ARefusalThatCannotBeSentIsKeptAndSentLater) {
    const int32_t ann = As("ann@harbour.org", true);
    As("bob@harbour.org", true);
    // The group is built by hand with ann as giver, so a refusal made while bob is logged in has
    // to send the 25 gold back to her.
    GiftsFromPlayer group{ann, "Fair winds", {GiftItem{41, 2, 25, ""}}};
    service->SetMode(CloudService::Mode::HttpError);
    group.Refuse();
    ASSERT_TRUE(RunFramesUntil([&] { return service->RequestCount() > 0 && Prefs::HasKey(GiftsFromPlayer::refusalsKey); }));
    // Further frames let the failed request finish, so the kept refusal is seen to outlast the
    // failure and not just to exist while the request is out.
    for (int i = 0; i < 10; ++i) Engine::Get().RunFrame(0.02f);
    EXPECT_TRUE(Prefs::HasKey(GiftsFromPlayer::refusalsKey)) << "kept";

    service->SetMode(CloudService::Mode::Normal);
    GiftsFromPlayer::SendPendingRefusals();
    ASSERT_TRUE(RunFramesUntil([&] { return !Prefs::HasKey(GiftsFromPlayer::refusalsKey); }));
    As("ann@harbour.org", false);
    std::vector<int32_t> ids;
    const std::vector<GiftsFromPlayer> back = GiftsFromPlayer::Parse(Session::add_player_gifts, ids);
    ASSERT_EQ(back.size(), 1u);
    // The returned gift carries the fixed refusal text in place of the giver's "Fair winds", which
    // is how the giver can recognise it.
    EXPECT_EQ(back[0].message, GiftsFromPlayer::refuseMessage);
    EXPECT_EQ(back[0].items[0].goldValue, 25);
}

}  // namespace
