// The progress window and the pirate lords panel: the side-quest milestones, each
// faction's found and conquered texts and bars, the layout of the boxes from their
// templates, the overall percentage, and the lords' lines.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "screens/port/Pirates.h"
#include "screens/port/ProgressBox.h"
#include "screens/port/ProgressWindow.h"
#include "state/eParty.h"

#include "../quests/SideQuestsFixture.h"
#include "support/PlayerWrite.h"

namespace {

// Builds the progress window, its boxes and the pirate lords panel from bare text meshes and bars,
// then compares what they write with quest counts and places set by each test. The figures come
// from three sources: a quest giver's completed count, the map's places with their party and
// whether they are known, and Player::towns for the conquered ones. Objects fill themselves when
// activated; after a later change of data a test calls the fill method itself. Bars are checked
// through the progress property of their material.
const char* progressTexts =
    "tFound = found {0} of {1}\n"
    "tConquered = conquered {0} of {1}\n"
    "tAchievement_british = The British\n"
    "tAchievement_cannibal = Cannibals\n"
    "tOperatesFrom = from\n"
    "tName_pirate1 = Orm\n"
    "tName_pirate2 = Salka\n";

constexpr int british = ToInt(eParty::british);
constexpr int cannibal = ToInt(eParty::cannibal);

class ProgressWindowTest : public SideQuestsFixture {
protected:
    void SetUp() override {
        SideQuestsFixture::SetUp();
        // Fixed texts keep the expected strings independent of the shipped translations. A key
        // missing here, such as tName_pirate7, is shown as the key itself.
        UseTexts(progressTexts);
    }
    static TextMesh* Text(const char* name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        return go->AddComponent<TextMesh>();
    }
    static Renderer* Bar(const char* name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        auto* r = go->AddComponent<MeshRenderer>();
        // Each bar gets a material of its own; with a shared one, filling one bar would change the
        // value read from the others.
        r->SetMaterial(std::make_shared<Material>("Galeborn/ProgressBar"));
        return r;
    }
    static float Fill(Renderer* bar) { return bar->material()->GetFloat(ProgressBox::progressProperty); }
    // A box (inactive, as the screen's templates) with or without its conquered half.
    static ProgressBox* Box(const char* name, bool conquered, Transform* parent, float y) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetParent(parent, false);
        // The height matters for the window's templates, since the rows are laid out from it.
        go->transform()->SetLocalPosition({0, y, 0});
        auto* box = go->AddComponent<ProgressBox>();
        box->title = Text("Title", go->transform());
        box->textFound = Text("Found", go->transform());
        box->progressF = Bar("BarF", go->transform());
        // Without this half textConquered and progressC stay null, and the window test tells the
        // two kinds of box apart by that null.
        if (conquered) {
            box->textConquered = Text("Conquered", go->transform());
            box->progressC = Bar("BarC", go->transform());
        }
        return box;
    }
};

TEST_F(ProgressWindowTest, MilestonesStopAtTheirCountButTheLast) {
    auto ghost = Giver(eSideQuestsGiver::Ghost);
    SideQuestsAchievementsItems item;
    item.giver = eSideQuestsGiver::Ghost;
    for (int k = 0; k < 3; ++k) {
        item.count.emplace_back(Text("Count"));
        item.progress.emplace_back(Bar("Bar"));
    }
    GameObject* go = GameObject::Create("Progress");
    auto* window = go->AddComponent<ProgressWindow>();
    // The window gets a copy of the item, but the copy refers to the same texts and bars, so the
    // checks can read them through item.
    window->sideQuests = {item};
    const struct {
        int done;
        const char* texts[3];
        float bars[3];
    } cases[] = {
        {0, {"0 / 20", "0 / 50", "0 / 200"}, {0, 0, 0}},
        {57, {"20 / 20", "50 / 50", "57 / 200"}, {1, 1, 57.0f / 200}},
        {230, {"20 / 20", "50 / 50", "230 / 200"}, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        ghost->completedQuestsCount = c.done;
        window->FillSideQuests();
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(item.count[k]->text(), c.texts[k]) << c.done << " milestone " << k;
            EXPECT_FLOAT_EQ(Fill(item.progress[k].get()), c.bars[k]) << c.done << " milestone " << k;
        }
    }
    // A giver with fewer texts than milestones shows only those.
    item.count.resize(1);
    // Assigned again because shortening item.count does not touch the window's own copy of the
    // list.
    window->sideQuests = {item};
    // No fill gives -1, so finding it afterwards proves that the third bar was not written,
    // although item.progress still has three entries.
    item.progress[2]->material()->SetFloat(ProgressBox::progressProperty, -1);
    window->FillSideQuests();
    EXPECT_EQ(item.count[0]->text(), "20 / 20");
    EXPECT_FLOAT_EQ(Fill(item.progress[2].get()), -1);
}

TEST_F(ProgressWindowTest, ACopiedWindowWritesItsOwnMilestones) {
    GameObject* go = GameObject::Create("Progress");
    go->SetActive(false);
    auto* window = go->AddComponent<ProgressWindow>();
    SideQuestsAchievementsItems item;
    item.giver = eSideQuestsGiver::Merchant;
    // The text and bar are children of the window's object, so instantiating copies them too, and
    // the references inside the copied lists must then point to the new children.
    item.count.emplace_back(Text("Count", go->transform()));
    item.progress.emplace_back(Bar("Bar", go->transform()));
    window->sideQuests = {item};
    GameObject* copy = Object::Instantiate(*go);
    // Only the copy is activated. If its lists still pointed at the template's objects, the \"0 /
    // 20\" would land in the template's text.
    copy->SetActive(true);
    const SideQuestsAchievementsItems& copied = copy->GetComponent<ProgressWindow>()->sideQuests.at(0);
    EXPECT_EQ(copied.count.at(0)->gameObject()->transform()->parent(), copy->transform());
    EXPECT_EQ(copied.progress.at(0)->gameObject()->transform()->parent(), copy->transform());
    EXPECT_EQ(copied.count[0]->text(), "0 / 20");
    EXPECT_EQ(item.count[0]->text(), "") << "the template's text stays as it was";
}

TEST_F(ProgressWindowTest, BoxesCountFoundAndConqueredPlacesOfTheirFaction) {
    Town(101, british);
    Town(102, british);
    Town(103, british);
    AddLocation(104, false, cannibal);  // a faction's other place, unknown
    Town(105, cannibal);
    GameObject* screen = GameObject::Create("Screen");
    ProgressBox* box = Box("Box", true, screen->transform(), 0);
    box->party = british;
    box->gameObject()->SetActive(true);
    EXPECT_EQ(box->title->text(), "The British");
    EXPECT_EQ(box->textFound->text(), "found 3 of 3");
    EXPECT_FLOAT_EQ(Fill(box->progressF.get()), 1) << "all known";
    EXPECT_EQ(box->textConquered->text(), "conquered 0 of 3");
    EXPECT_FLOAT_EQ(Fill(box->progressC.get()), 0) << "none conquered";

    // Player::towns lists conquered areas of all factions. Only 105 is cannibal, so 102 must not
    // count for the box below.
    PlayerWrite(Player::towns) = std::vector<int32_t>{102, 105};
    box->party = cannibal;
    // Changing the party does not redraw a box that is already active, hence the explicit call.
    box->Fill();
    EXPECT_EQ(box->title->text(), "Cannibals");
    // 105 is known and 104 is not, which makes 1 of 2 and a bar of 0.5. The conquered count has
    // the same total, so unknown places count there as well.
    EXPECT_EQ(box->textFound->text(), "found 1 of 2");
    EXPECT_FLOAT_EQ(Fill(box->progressF.get()), 0.5f);
    EXPECT_EQ(box->textConquered->text(), "conquered 1 of 2");

    // A faction without places: empty bars, no division by zero.
    box->party = ToInt(eParty::panama);
    box->Fill();
    EXPECT_EQ(box->textFound->text(), "found 0 of 0");
    EXPECT_FLOAT_EQ(Fill(box->progressF.get()), 0);
    EXPECT_FLOAT_EQ(Fill(box->progressC.get()), 0);
}

TEST_F(ProgressWindowTest, WindowLaysOutOneBoxPerFactionAndGivesTheOverallPercent) {
    GameObject* go = GameObject::Create("Progress");
    go->SetActive(false);
    auto* window = go->AddComponent<ProgressWindow>();
    window->boxC = Box("BoxC", true, go->transform(), 2.0f);
    window->boxF = Box("BoxF", false, go->transform(), 1.5f);
    window->boxC->gameObject()->SetActive(true);  // the window hides its templates
    window->found = {eParty::cannibal};
    window->conquered = {eParty::british, eParty::spain};
    // Called before any place exists: the total is 0, and the result must be 0 instead of a
    // division by it.
    EXPECT_EQ(window->GetAllAchievementsProgressPercent(), 0) << "nothing to find";

    Town(101, british);
    Town(102, british);
    AddLocation(103, false, cannibal);
    Town(104, cannibal);
    PlayerWrite(Player::towns) = std::vector<int32_t>{101};
    // The places and conquests are set before this, because the boxes take their counts when they
    // are made and shown.
    go->SetActive(true);
    Frames(1);
    EXPECT_FALSE(window->boxC->gameObject()->activeSelf());
    EXPECT_FALSE(window->boxF->gameObject()->activeSelf());
    // Must hold before the loop and the checks below index the list.
    ASSERT_EQ(window->boxes.size(), 3u);
    const struct {
        int party;
        // The expected heights start at boxC's 2.0 and drop by 0.5, the distance between the two
        // templates: 2.0, 1.5, 1.0. The found faction comes first, then the conquered ones in
        // their order.
        float y;
        bool conquered;
    } rows[] = {{cannibal, 2.0f, false}, {british, 1.5f, true}, {ToInt(eParty::spain), 1.0f, true}};
    for (size_t i = 0; i < 3; ++i) {
        ProgressBox* b = window->boxes[i].get();
        EXPECT_EQ(b->party, rows[i].party) << i;
        EXPECT_FLOAT_EQ(b->gameObject()->transform()->localPosition().y, rows[i].y) << i;
        EXPECT_EQ(b->textConquered != nullptr, rows[i].conquered) << i;
        EXPECT_TRUE(b->gameObject()->activeSelf()) << i;
    }
    EXPECT_EQ(window->boxes[0]->textFound->text(), "found 1 of 2");
    EXPECT_EQ(window->boxes[1]->textConquered->text(), "conquered 1 of 2");
    // Found 1 of 2 cannibal places; british 2 known + 1 conquered of twice 2; no spanish.
    EXPECT_EQ(window->GetAllAchievementsProgressPercent(), (1 + 3) * 100 / (2 + 4));
}

TEST_F(ProgressWindowTest, PirateLordsNameTheirHomes) {
    // A lord's home is looked up by his index as the area, so area 0 belongs to the first lord.
    // The other lords have no place here.
    Town(0, ToInt(eParty::pirate1))->lName = "Skull Cove";
    GameObject* go = GameObject::Create("Pirates");
    go->SetActive(false);
    auto* panel = go->AddComponent<Pirates>();
    // The panel needs one text and one flag for each lord before it is activated, as activation
    // fills all the lines.
    for (int i = 0; i < Pirates::lordsCount; ++i) {
        panel->text.emplace_back(Text("Line"));
        panel->flag.emplace_back(Bar("Flag"));
    }
    go->SetActive(true);
    EXPECT_EQ(panel->text[0]->text(), "Orm - from: Skull Cove");
    // A missing home leaves the name and the caption with nothing after them, so the line ends in
    // a space.
    EXPECT_EQ(panel->text[1]->text(), "Salka - from: ") << "no place in area 1";
    EXPECT_EQ(panel->text[6]->text(), "tName_pirate7 - from: ");
    // Every flag must get the same offset, including those of lords without a home.
    for (const Ref<Renderer>& flag : panel->flag) {
        EXPECT_FLOAT_EQ(flag->material()->GetTextureOffset("_AlphaTex").y, -0.01f);
        EXPECT_FLOAT_EQ(flag->material()->GetTextureOffset("_AlphaTex").x, 0.0f);
    }
    EXPECT_EQ(Pirates::GetPirateLocation(4), 4);
}

}  // namespace
