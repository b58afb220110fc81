// The captains of a ship: the 18 slots and their order, refusals, moves between records,
// the save form with its faults, and the captains' texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Trl.h"
#include "state/Captain.h"
#include "state/Captains.h"
#include "state/Manifest.h"
#include "support/LogCapture.h"

namespace {

// Gives the set as plain ids in slot order, with 0 for an empty slot, so that places can be
// compared without following a null pointer. A set that never took a captain has no slots at all,
// so index the result only after a successful add.
std::vector<int> Ids(const Captains& set) {
    std::vector<int> ids;
    for (const auto& c : set.GetCaptainsArray()) ids.push_back(c ? c->id : 0);
    return ids;
}

TEST(CaptainsTest, SlotsFillInOrderAndRefuseRepeats) {
    Captains set;
    EXPECT_TRUE(set.GetCaptainsArray().empty());
    EXPECT_TRUE(set.AddCaptain(1));
    // The first accepted captain creates all 18 slots at once. The size of the array therefore
    // says nothing about how many captains are aboard; GetCount does.
    EXPECT_EQ(set.GetCaptainsArray().size(), 18u);
    EXPECT_TRUE(set.updateCaptains);
    EXPECT_TRUE(set.AddCaptain(5, 3, 40));
    EXPECT_TRUE(set.AddCaptain(7));

    // Lowered by hand, because the earlier adds raised it: only then can the next check show that
    // a refused add leaves it alone.
    set.updateCaptains = false;
    EXPECT_FALSE(set.AddCaptain(5));
    EXPECT_FALSE(set.updateCaptains);
    // The refused repeat came with the default level of 1, and must not overwrite the level 3
    // already held.
    EXPECT_EQ(set.GetCaptain(5)->level, 3);

    EXPECT_TRUE(set.RemoveCaptain(1));
    EXPECT_TRUE(set.updateCaptains);
    EXPECT_FALSE(set.RemoveCaptain(1));
    EXPECT_TRUE(set.AddCaptain(12));
    // The new captain fills the freed first slot: slot order is not the order of addition.
    EXPECT_EQ(Ids(set)[0], 12);
    // Empty slots write nothing, and each captain writes three fields with a bar after each. Slot
    // 0 holds 12 with the defaults 1 and 0, then come 5 with 3 and 40, and 7 with the defaults.
    EXPECT_EQ(set.GetSaveString(), "12|1|0|5|3|40|7|1|0|");
    EXPECT_EQ(set.GetCount(), 3);
}

TEST(CaptainsTest, RefusesIdsOutsideTheRoster) {
    Captains set;
    // Valid ids run from 1 to 17. The 18 is the tempting mistake: there are 18 slots, but no
    // captain 18.
    for (int id : {0, 18, -1, 19, 1000}) {
        EXPECT_FALSE(set.AddCaptain(id)) << id;
        EXPECT_FALSE(set.HasCaptain(id)) << id;
        EXPECT_FALSE(set.RemoveCaptain(id)) << id;
        EXPECT_EQ(set.GetCaptain(id), nullptr) << id;
        // The overload that takes a ready object must refuse the same ids, or a captain built by
        // hand could slip past the range check.
        auto c = std::make_shared<Captain>();
        c->Init(id, 1, 0);
        EXPECT_FALSE(set.AddCaptain(c)) << id;
    }
    EXPECT_FALSE(set.AddCaptain(std::shared_ptr<Captain>()));
    EXPECT_EQ(set.GetCount(), 0);
    // A refusal comes before the slots are created, so the set stays as if it had never been
    // touched.
    EXPECT_TRUE(set.GetCaptainsArray().empty());
    EXPECT_FALSE(set.updateCaptains);
}

TEST(CaptainsTest, CarriesAllSeventeenCaptains) {
    Captains set;
    for (int id = 1; id <= 17; ++id) EXPECT_TRUE(set.AddCaptain(id)) << id;
    EXPECT_EQ(set.GetCount(), 17);
    for (int id = 1; id <= 17; ++id) EXPECT_TRUE(set.HasCaptain(id)) << id;
    // One of the 18 slots is still free, so this refusal is due to the repeat and not to a lack of
    // room.
    EXPECT_FALSE(set.AddCaptain(3));

    Captains copy;
    // Captain 4 is in both sets. The merge skips it, which gives 17 and not 18, and leaves it in
    // slot 0, where the source has captain 1.
    copy.AddCaptain(4);
    copy.AddCaptains(set);
    EXPECT_EQ(copy.GetCount(), 17);
    EXPECT_EQ(Ids(copy)[0], 4);
    EXPECT_EQ(copy.GetCaptain(9), set.GetCaptain(9));  // the same objects

    set.updateCaptains = false;
    set.ClearCaptains();
    EXPECT_TRUE(set.GetCaptainsArray().empty());
    EXPECT_TRUE(set.updateCaptains);
    EXPECT_EQ(set.GetSaveString(), "");
}

TEST(CaptainsTest, MoveBetweenRecordsKeepsTheObject) {
    Manifest from, to, without;
    from.captains = std::make_shared<Captains>();
    to.captains = std::make_shared<Captains>();
    from.captains->AddCaptain(6, 2, 15);
    // Held across the move, so that the target can be checked for this very object and not just
    // for an equal one.
    auto moved = from.captains->GetCaptain(6);

    // A target without a captain set must be noticed before the captain leaves the source;
    // otherwise the captain would be in neither record.
    EXPECT_FALSE(Captains::MoveCaptainFromshipToShip(6, &from, &without));
    EXPECT_TRUE(from.captains->HasCaptain(6));
    EXPECT_FALSE(Captains::MoveCaptainFromshipToShip(3, &from, &to));
    EXPECT_FALSE(Captains::MoveCaptainFromshipToShip(6, nullptr, &to));

    EXPECT_TRUE(Captains::MoveCaptainFromshipToShip(6, &from, &to));
    EXPECT_FALSE(from.captains->HasCaptain(6));
    EXPECT_EQ(to.captains->GetCaptain(6), moved);
    EXPECT_EQ(to.captains->GetSaveString(), "6|2|15|");
}

TEST(CaptainsTest, SaveFormReading) {
    struct Case {
        const char* text;
        bool ok;
        const char* readBack;  // what the set holds afterwards
        int errors;
    } cases[] = {
        {"", true, "", 0},
        {"2|1|0|", true, "2|1|0|", 0},
        {"1|1|0|5|1|0|", true, "1|1|0|5|1|0|", 0},
        {"3|4|-7", true, "3|4|-7|", 0},              // without the last bar
        {"1|1|0|5|1|", false, "1|1|0|", 1},          // incomplete last triple
        {"1|1|0|x|1|0|", false, "1|1|0|", 1},        // not an integer
        {"1|1|0||", false, "1|1|0|", 1},
        {"|", false, "", 1},
        {"1|1|0|1|2|2|", true, "1|1|0|", 0},         // a repeat is left out
        {"0|1|0|25|1|0|4|1|0|", true, "4|1|0|", 0},  // so are non-captains
    };
    // A fault returns false and logs one error, but the triples before it stay: "1|1|0|x|1|0|"
    // still gives captain 1. A repeat or an id outside 1 to 17 is no fault, so reading goes on and
    // captain 4 is taken after 0 and 25. Log and set are new for each case, so nothing carries
    // over.
    for (const auto& c : cases) {
        LogCapture log;
        Captains set;
        EXPECT_EQ(set.LoadFromString(c.text), c.ok) << c.text;
        EXPECT_EQ(set.GetSaveString(), c.readBack) << c.text;
        EXPECT_EQ(log.errors.size(), static_cast<std::size_t>(c.errors)) << c.text;
    }
}

TEST(CaptainsTest, PremiumCaptainsAndTexts) {
    for (int id = -3; id < 40; ++id)
        EXPECT_EQ(Captain::IsPremium(id), id == 5 || id == 10 || id == 13 || id == 17) << id;

    // The loaded texts are shared by the whole program, so they are reset before and after use.
    Trl::ResetForTests();
    Trl::Init();
    Trl::SetLanguageFromText(
        "tCharacterName_Varnholt = Old Varnholt\ntCharacterShort_Orrick = Rammer\n"
        "tCharacterDesc_Tamsyl = Fog\n",
        false);
    EXPECT_EQ(Captain::GetName(1), "Old Varnholt");
    EXPECT_EQ(Captain::GetShortDescription(17), "Rammer");
    EXPECT_EQ(Captain::GetDescription(13), "Fog");
    // A missing text comes back as its own key, which shows how the key is built: "none" for 0,
    // and the bare number for an id without a name.
    EXPECT_EQ(Captain::GetName(0), "tCharacterName_none");
    EXPECT_EQ(Captain::GetName(40), "tCharacterName_40");
    Trl::ResetForTests();

    // Opened after the text lookups, so that the check for no errors covers just the two portrait
    // calls. An unknown id gives null without a log entry.
    LogCapture log;
    EXPECT_EQ(Captain::GetPortrait(-1), nullptr);
    EXPECT_EQ(Captain::GetPortrait(99), nullptr);
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
