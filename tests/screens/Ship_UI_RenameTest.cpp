// The rename screen: the price (2 x class + 5, seven times for a pirate ship, whose mark
// the rename clears), the missing-gold line and the disabled Rename button, a name cut to
// 16 characters with the forbidden characters spaced out, and the record's own filter
// ('=', '#', control characters) on what is stored; an empty or unchanged input renames
// nothing and costs nothing, and gold never goes below 0.
#include <gtest/gtest.h>

#include "frame/Trl.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "screens/ship/Ship_UI_Rename.h"
#include "support/BroadsideFixture.h"
#include "support/PlayerWrite.h"
#include "ui/MUI_InputText.h"
#include "ui/MUI_click_Effect.h"

namespace {

class Ship_UI_RenameTest : public BroadsideFixture {
protected:
    void SetUp() override {
        BroadsideFixture::SetUp();
        // A brig-sized type of class 3 (its class-table entry) beside the sloop.
        AddShipType(ShipData::inst->gameObject(), 701, static_cast<eShipType>(7), 60, 40, 30, 100, {4, 4, 0, 0}, {}, {});
        ShipData::inst->InitiateData();
        GameObject* go = GameObject::Create("Rename");
        go->SetActive(false);
        screen = go->AddComponent<Ship_UI_Rename>();
        screen->infoText = GameObject::Create("Info")->AddComponent<TextMesh>();
        screen->inputName = GameObject::Create("Input")->AddComponent<MUI_InputText>();
        renameButton = GameObject::Create("RenameButton")->AddComponent<MUI_click_Effect>();
        screen->buttonRename = renameButton->gameObject();
        record = std::make_shared<Manifest>();
        record->Init(eManifest::ship, 701, playerParty);
        record->myName = "Old Name";
        screen->gameObject()->SetActive(true);
    }
    void Take(int gold, bool pirate) {
        PlayerWrite(Player::gold) = gold;
        record->isPirate = pirate;
        screen->SetManifest(record);
        screen->startInputName = record->myName;
    }
    Ship_UI_Rename* screen = nullptr;
    MUI_click_Effect* renameButton = nullptr;
    std::shared_ptr<Manifest> record;
};

TEST_F(Ship_UI_RenameTest, PiratePaysSevenTimesAndLosesTheMark) {
    Take(100, true);
    EXPECT_EQ(screen->Price(), 77);
    EXPECT_EQ(screen->inputName->GetText(), "Old Name");
    EXPECT_TRUE(renameButton->IsEnabled());
    screen->inputName->SetText("Sea Hawk");
    screen->OnRename();
    EXPECT_EQ(record->myName, "Sea Hawk");
    EXPECT_FALSE(record->isPirate);
    EXPECT_EQ(Player::gold, 23);

    Take(100, false);
    EXPECT_EQ(screen->Price(), 11);
}

TEST_F(Ship_UI_RenameTest, ShortGoldShowsTheMissingLineDisablesRenameAndNeverGoesNegative) {
    Take(10, false);
    EXPECT_NE(screen->infoText->text().find("\n"), std::string::npos) << screen->infoText->text();
    EXPECT_NE(screen->infoText->text().find(Trl::Get("tRenameShipGoldMissing")), std::string::npos);
    EXPECT_FALSE(renameButton->IsEnabled());
    // The handler itself relies on the disabled button; were it called, gold stops at 0.
    screen->inputName->SetText("Another");
    screen->OnRename();
    EXPECT_EQ(Player::gold, 0);
}

TEST_F(Ship_UI_RenameTest, EmptyOrUnchangedInputRenamesNothing) {
    const int counter = Player::changesCounter;
    Take(100, false);
    for (const char* typed : {"", "Old Name"}) {
        screen->inputName->SetText(typed);
        screen->OnRename();
        EXPECT_EQ(record->myName, "Old Name") << '"' << typed << '"';
    }
    EXPECT_EQ(Player::gold, 100);
    EXPECT_EQ(Player::changesCounter, counter);
}

TEST_F(Ship_UI_RenameTest, StoredNamesAreCutAndFiltered) {
    struct Row {
        const char* typed;
        const char* stored;
    } rows[] = {
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"},
        {"Sea;Wolf,II", "Sea Wolf II"},
        {"a%b&c*d(e)f+g|h\\", "a b c d e f g h "},
        {"[]{}:/?<>", "         "},
        {"x=y#z", "x y z"},
        {"Bell\x07" "e", "Belle"},
        // Sixteen characters counted as text, not bytes: twenty "é" keep sixteen.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
    };
    for (const Row& row : rows) EXPECT_EQ(screen->CutOffName(row.typed), row.stored) << row.typed;
}

}  // namespace
