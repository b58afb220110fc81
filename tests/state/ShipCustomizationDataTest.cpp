// Tests of the customisation catalogue: the shipped catalogue's packs and lookups, uids
// that keep their place over empty entries, a ship's paintable sails in path order and the
// choice of the sails painted automatically, and the lookups of saved choices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "looks/RigElement.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/io/Resources.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/GalionModel.h"
#include "state/SailSymbol.h"
#include "state/SailSymbolsPack.h"
#include "state/ShipCustomizationData.h"
#include "support/LogCapture.h"

namespace {

// Catalogue tests that use either the shipped assets, a small catalogue written to a temporary
// folder, or ships put together by hand. Objects, templates and the loaded catalogue are global,
// so each test starts and ends with a reset.
class ShipCustomizationDataTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // Loaded objects go first, then the assets root is put back, and only then is the folder
    // deleted, so the root does not point at a folder that is gone. The error code overload keeps
    // a failed delete from throwing out of the teardown.
    void TearDown() override {
        Reset();
        Resources::SetRoot("");
        if (!dir_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(dir_, ec);
        }
    }
    static void Reset() {
        Engine::Get().ResetForTests();
        ShipsManager::ResetForTests();
        Templates::Clear();
        // Instance() keeps what it has loaded. Clearing the pointer makes the next call read from
        // the current assets root instead of returning the previous test's catalogue.
        ShipCustomizationData::inst = nullptr;
    }

    // An assets folder holding only the given catalogue.
    void UseCatalogue(const std::string& json) {
        // The random number keeps test processes that run at the same time out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() / ("galeborn-custom-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before the root is switched to the folder.
        std::ofstream(dir_ / "ShipCustomizationData.prefab.json") << json;
        Resources::SetRoot(dir_);
    }

    // The name serves as both object name and orgName, so it decides the place in path order and
    // is also what Names() reports.
    struct Sail {
        std::string name;
        RigSegment segment;
        RigLevel level;
    };
    // A ship whose sails are square sails directly below its object, in the given order.
    static Ship* ShipWith(const std::vector<Sail>& sails) {
        GameObject* go = GameObject::Create("Ship");
        auto* ship = go->AddComponent<Ship>();
        for (const Sail& s : sails) {
            GameObject* child = GameObject::Create(s.name);
            child->transform()->SetParent(go->transform());
            auto* rig = child->AddComponent<RigElement>();
            rig->type = RigType::sail;
            rig->sailType = SailType::square;
            rig->segment = s.segment;
            rig->level = s.level;
            rig->orgName = s.name;
        }
        return ship;
    }

    static std::vector<std::string> Names(const std::vector<SailElementInfo>& list) {
        std::vector<std::string> out;
        // An entry without a rig shows up as "?" in a failed comparison instead of crashing the
        // test.
        for (const auto& e : list) out.push_back(e.rig ? e.rig->orgName : "?");
        return out;
    }

    // Empty unless UseCatalogue ran, which is how TearDown knows whether there is a folder to
    // delete.
    std::filesystem::path dir_;
};

TEST_F(ShipCustomizationDataTest, TheShippedCatalogueOffersItsPacksByUid) {
    Resources::SetRoot(GALEBORN_ASSETS_DIR);
    LogCapture log;
    ShipCustomizationData* data = ShipCustomizationData::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(ShipCustomizationData::Instance(), data) << "loaded once";

    const auto& symbols = ShipCustomizationData::GetSymbols();
    ASSERT_EQ(symbols.size(), 12u);
    // A uid is the pack's type times 65536 plus the place in the pack. The first pack has type 6
    // and six symbols, giving 393216 to 393221; the next in the list has type 3, so the list keeps
    // the catalogue's order and is not sorted by uid.
    EXPECT_EQ(symbols[0]->uid, 6 * 65536);
    EXPECT_EQ(symbols[5]->uid, 6 * 65536 + 5);
    EXPECT_EQ(symbols[6]->uid, 3 * 65536);
    SailSymbol* wave = ShipCustomizationData::FindSymbol(7 * 65536 + 1);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->texture, "ShipCustomization/Symbols/Wave");
    ASSERT_TRUE(wave->pack);
    EXPECT_EQ(wave->pack->type, eSpecial::sailSymbolsSpecialPromotion1);
    // One past the last place of the pack of type 6: the lookup finds nothing and does not run on
    // into the next pack.
    EXPECT_EQ(ShipCustomizationData::FindSymbol(6 * 65536 + 6), nullptr);

    ASSERT_EQ(ShipCustomizationData::GetGalions().size(), 5u);
    GalionModel* neptune = ShipCustomizationData::FindGalion(3 * 65536 + 2);
    ASSERT_NE(neptune, nullptr);
    EXPECT_NE(Templates::Get(neptune->model), nullptr) << "the figurehead model exists";
    EXPECT_EQ(ShipCustomizationData::FindGalion(-1), nullptr);
    EXPECT_FALSE(data->customizeSymbolsColors.empty());
    EXPECT_FALSE(data->customizeGalionsColors.empty());
}

TEST_F(ShipCustomizationDataTest, EmptyEntriesKeepTheirPlaceForTheUidsAfterThem) {
    // Symbol B has no texture and so counts as an empty entry. A, B and C have the places 0, 1 and
    // 2 in a pack of type 7, so C's uid is 7 * 65536 + 2 = 458754 although it is second in the
    // list. Saved choices hold symbol uids, and closing the gap would make them point at another
    // symbol.
    UseCatalogue(R"({"object": {"name": "Catalogue",
        "components": [{"type": "ShipCustomizationData",
                        "sailPacks": [{"ref": "Catalogue/Pack", "component": "SailSymbolsPack"}], "galionPacks": []}],
        "children": [{"name": "Pack",
            "components": [{"type": "SailSymbolsPack", "packType": 7,
                            "symbols": [{"ref": "Catalogue/Pack/A", "component": "SailSymbol"}, {"ref": "Catalogue/Pack/B", "component": "SailSymbol"},
                                        {"ref": "Catalogue/Pack/C", "component": "SailSymbol"}]}],
            "children": [{"name": "A", "components": [{"type": "SailSymbol", "texture": "a"}]},
                         {"name": "B", "components": [{"type": "SailSymbol"}]},
                         {"name": "C", "components": [{"type": "SailSymbol", "texture": "c"}]}]}]}})");
    const auto& symbols = ShipCustomizationData::GetSymbols();
    ASSERT_EQ(symbols.size(), 2u);
    EXPECT_EQ(symbols[0]->uid, 458752);
    EXPECT_EQ(symbols[1]->uid, 458754);
    EXPECT_EQ(symbols[1]->texture, "c");
    // The uid of the empty entry stays unused, so looking it up gives null and not a symbol
    // without a texture.
    EXPECT_EQ(ShipCustomizationData::FindSymbol(458753), nullptr);
    EXPECT_TRUE(ShipCustomizationData::GetGalions().empty());
}

TEST_F(ShipCustomizationDataTest, PaintableSailsAreTheSquareAndTrapezoidSailsInPathOrder) {
    Ship* ship = ShipWith({});
    // Unlike ShipWith, this allows any parent, rig type and cut, which the nested path and the
    // sails to be left out need.
    auto add = [&](const std::string& name, Transform* parent, RigType type, SailType cut, RigSegment seg,
                   RigLevel level) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent);
        auto* rig = go->AddComponent<RigElement>();
        rig->type = type;
        rig->sailType = cut;
        rig->segment = seg;
        rig->level = level;
        rig->orgName = name;
        return go;
    };
    // The hull has no RigElement, so it adds only its bare name to a path. Objects with one add
    // name|segment|level, which gives "Hull/mast|fore_mast|deck/foresail|fore_mast|deck" for the
    // foresail.
    GameObject* hull = GameObject::Create("Hull");
    hull->transform()->SetParent(ship->transform());
    GameObject* mast = add("mast", hull->transform(), RigType::mast, SailType::none, RigSegment::fore_mast, RigLevel::deck);
    add("foresail", mast->transform(), RigType::sail, SailType::square, RigSegment::fore_mast, RigLevel::deck);
    add("Bsail", ship->transform(), RigType::sail, SailType::trapez, RigSegment::grot_mast, RigLevel::second);
    add("asail", ship->transform(), RigType::sail, SailType::square, RigSegment::bezan_mast, RigLevel::first)
        ->SetActive(false);
    // A sail by type, but left out because of its cut.
    add("jib", ship->transform(), RigType::sail, SailType::fok, RigSegment::bow, RigLevel::deck);
    // Here the cut would fit, but the type is not sail. It is left out too, and is the one object
    // that logs an error, with its type as the text.
    add("spritsail", ship->transform(), RigType::frontsail, SailType::square, RigSegment::bow, RigLevel::deck);

    LogCapture log;
    std::vector<SailElementInfo> list = ShipCustomizationData::InitPaintSailsElements(ship);
    // Three of the five sails remain. A plain byte comparison would put "Bsail" first, since
    // capitals sort before small letters.
    ASSERT_EQ(list.size(), 3u);
    // Without regard to case "asail" comes before "Bsail"; the inactive sail counts.
    EXPECT_EQ(list[0].path, "asail|bezan_mast|first");
    EXPECT_EQ(list[1].path, "Bsail|grot_mast|second");
    EXPECT_EQ(list[2].path, "Hull/mast|fore_mast|deck/foresail|fore_mast|deck");
    // The uid of a sail is its place in the sorted list, not a stored number. Renaming or adding a
    // sail on a ship can therefore shift the uids that saved choices refer to.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(list[size_t(i)].uid, i);
    // This is 514, with 2 for the second level and 2 for the main mast. The mast is the part
    // multiplied by 256, in line with the "all" case of the next test, where a first-level sail of
    // the fore mast comes before a deck sail of the main mast.
    EXPECT_EQ(list[1].prior, 2 + 2 * 256);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "frontsail");
}

TEST_F(ShipCustomizationDataTest, AtMostTwoSailsArePaintedAutomatically) {
    using S = RigSegment;
    using L = RigLevel;
    // The painted names are compared as a whole list, so their order counts as well as the choice.
    struct Case {
        const char* what;
        std::vector<Sail> sails;
        bool all;
        std::vector<std::string> painted;
    };
    // Fore-mast deck sails come first, and the main mast's fill up to two: in the second case "b"
    // is taken before "a" although "a" has the earlier path, and "c" is over the limit. Without
    // deck sails on these masts a single sail is taken, so "b" on the second level is not added to
    // "c". The limit does not apply when all is set.
    const std::vector<Case> cases = {
        {"four fore-mast deck sails: the first two by path",
         {{"d", S::fore_mast, L::deck}, {"b", S::fore_mast, L::deck}, {"c", S::fore_mast, L::deck},
          {"a", S::fore_mast, L::deck}},
         false,
         {"a", "b"}},
        {"one fore-mast deck sail, then the main mast's",
         {{"a", S::grot_mast, L::deck}, {"b", S::fore_mast, L::deck}, {"c", S::grot_mast, L::deck}},
         false,
         {"b", "a"}},
        {"no deck sail: the fore mast's first level",
         {{"a", S::bezan_mast, L::deck}, {"b", S::fore_mast, L::second}, {"c", S::fore_mast, L::first}},
         false,
         {"c"}},
        {"only mizzen sails: the first of the list",
         {{"b", S::bezan_mast, L::second}, {"a", S::bezan_mast, L::first}},
         false,
         {"a"}},
        {"all: every sail by order of level and mast, equal ones in list order",
         {{"a", S::grot_mast, L::deck}, {"b", S::fore_mast, L::first}, {"c", S::fore_mast, L::first},
          {"d", S::fore_mast, L::deck}},
         true,
         {"d", "b", "c", "a"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sails are given out of path order in some cases, so the list must be sorted here
        // before the choice is made.
        std::vector<SailElementInfo> list = ShipCustomizationData::InitPaintSailsElements(ShipWith(c.sails));
        EXPECT_EQ(Names(ShipCustomizationData::FillPaintSailsElements(list, c.all)), c.painted);
    }

    // With no sails there is no first one to fall back on, and the result is an empty list.
    std::vector<SailElementInfo> none;
    EXPECT_TRUE(ShipCustomizationData::FillPaintSailsElements(none, true).empty());
}

TEST_F(ShipCustomizationDataTest, SavedChoicesAndSailsAreFoundByUid) {
    // Entries 0 and 2 share sail uid 3 and differ in their symbol, so the checks below show that
    // the first match wins.
    std::optional<std::vector<SaveSailSymbol>> choices = std::vector<SaveSailSymbol>(3);
    (*choices)[0].sailUID = 3;
    (*choices)[1].sailUID = 5;
    (*choices)[2].sailUID = 3;
    (*choices)[2].symbolUID = 9;
    EXPECT_EQ(ShipCustomizationData::FindSailSaveIndex(3, choices), 0);
    EXPECT_EQ(ShipCustomizationData::FindSailSaveIndex(5, choices), 1);
    EXPECT_EQ(ShipCustomizationData::FindSailSaveIndex(4, choices), -1);
    // The address is compared, not the content: the result points into the caller's own list, so
    // it is valid only until that list is resized or destroyed.
    EXPECT_EQ(ShipCustomizationData::FindSailSave(3, choices), &(*choices)[0]);
    EXPECT_EQ(ShipCustomizationData::FindSailSave(4, choices), nullptr);
    // A ship without saved choices has no list at all, and this gives the same answers as a uid
    // that is not found.
    EXPECT_EQ(ShipCustomizationData::FindSailSaveIndex(3, std::nullopt), -1);
    EXPECT_EQ(ShipCustomizationData::FindSailSave(3, std::nullopt), nullptr);

    std::vector<SailElementInfo> list =
        ShipCustomizationData::InitPaintSailsElements(ShipWith({{"x", RigSegment::bow, RigLevel::deck},
                                                                {"y", RigSegment::bow, RigLevel::deck}}));
    // "x" and "y" get the uids 0 and 1 from their path order, so 1 finds "y" and 2 is already past
    // the end.
    ASSERT_NE(ShipCustomizationData::FindPaintSailsElement(1, list), nullptr);
    EXPECT_EQ(ShipCustomizationData::FindPaintSailsElement(1, list)->rig->orgName, "y");
    EXPECT_EQ(ShipCustomizationData::FindPaintSailsElement(2, list), nullptr);
}

}  // namespace
