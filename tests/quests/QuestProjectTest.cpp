// Tests of the quest project model: the tree read from the XML format, lookups by uid and
// identity, and the typed reading of properties with its defaults and messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/io/Resources.h"
#include "quests/Project.h"
#include "quests/eTutorialStep.h"
#include "support/LogCapture.h"

namespace {

using Qorquest::ItemProperty;
using Qorquest::Project;
using Qorquest::ProjectItem;
using Qorquest::PropertyType;

// Loads one XML project before each test and checks the resulting tree, its lookups and its
// property readers against fixed uids, ids and counts. Two of the tests later load texts of their
// own into the same project, which replaces the tree made in SetUp. LogCapture collects the logged
// lines, so a reader's returned default and its message can be checked together.
class QuestProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(GALEBORN_TEST_DATA_DIR);
        // The path is relative to the resource root, so the root must be set first. A failed
        // ASSERT here ends SetUp, and gtest then skips the test body, which lets the tests use
        // project.root and values without checking them again.
        ASSERT_TRUE(project.Load("Quests/Quests"));
        values = project.FindItemByUID(902);
        ASSERT_NE(values, nullptr);
    }
    // The root is set through a static call and outlives the fixture, so it is reset for the tests
    // that run afterwards.
    void TearDown() override { Resources::SetRoot(""); }

    Project project;
    // Points into the tree owned by project, so it is good only until another text is loaded. The
    // tests that call LoadText do not touch it afterwards.
    const ProjectItem* values = nullptr;
};

TEST_F(QuestProjectTest, TreeFollowsTheDocument) {
    const ProjectItem& root = *project.root;
    EXPECT_EQ(root.parent, nullptr);
    EXPECT_EQ(root.uid, 0);
    EXPECT_TRUE(root.id.empty());
    // Four top-level items; the item inside <ignored> is not one of them.
    ASSERT_EQ(root.childs.size(), 4u);
    EXPECT_EQ(project.FindItemByUID(999), nullptr);

    const ProjectItem& opening = *root.childs[0];
    EXPECT_EQ(opening.parent, &root);
    EXPECT_EQ(opening.id, "QFolder");
    EXPECT_EQ(opening.name, "Opening");
    ASSERT_EQ(opening.childs.size(), 3u);
    // Elements in any order.
    EXPECT_EQ(opening.childs[1]->id, "QAction_SetTutorialStep");
    EXPECT_EQ(opening.childs[1]->uid, 102);
    EXPECT_EQ(opening.childs[1]->properties.size(), 3u);
    // A nested item of an action is still found by uid, depth-first.
    const ProjectItem* nested = project.FindItemByUID(104);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->parent, opening.childs[2].get());
    EXPECT_EQ(root.childs[2]->id, "");  // a plain group

    // The later uid element wins; uid 0 is never found, not even the root; an item
    // without a uid has 0.
    EXPECT_EQ(project.FindItemByUID(901), nullptr);
    EXPECT_EQ(values->uid, 902);
    EXPECT_EQ(project.FindItemByUID(0), nullptr);
    EXPECT_EQ(root.childs[3]->childs[1]->uid, 0);
    // The item's own search starts with itself and accepts uid 0; the refusal of 0 belongs to the
    // project's lookup.
    EXPECT_EQ(root.FindItemByUID(0), &root);
}

TEST_F(QuestProjectTest, PositionsCompareIdentityNotContent) {
    // The 17 are the 14 different ids in the typed reading table, "late", and "list" twice. The
    // ASSERT also guards the fixed indexes below.
    ASSERT_EQ(values->properties.size(), 17u);
    // Equal in content but at another address, so the -1 below shows that positions are found by
    // pointer.
    const ItemProperty copy = values->properties[0];
    EXPECT_EQ(values->GetPropertyIndex(&values->properties[4]), 4);
    EXPECT_EQ(values->GetPropertyIndex(&copy), -1);
    const ProjectItem& opening = *project.root->childs[0];
    EXPECT_EQ(opening.Find(opening.childs[2].get()), 2);
    EXPECT_EQ(opening.Find(values), -1);
    EXPECT_EQ(values->FindProperties("list").size(), 2u);
    EXPECT_TRUE(values->HaveProperty("flag"));
    EXPECT_FALSE(values->HaveValue("missing"));
}

TEST_F(QuestProjectTest, TypedReadingOfOneProperty) {
    // The declared type: a number or an unknown name leaves typeBool.
    EXPECT_EQ(values->FindProperty("numbered")->type, PropertyType::typeBool);
    EXPECT_EQ(values->FindProperty("late")->type, PropertyType::typeBool);
    EXPECT_EQ(values->FindProperty("prefix")->type, PropertyType::typeItemPrefix);

    // Results of every reader are compared as text, so one table can serve five return types. An
    // id may appear several times, once for each reader tried on it.
    struct Case {
        const char* id;
        char op;  // b bool, i int, f float, s string, e enumeration
        std::string expected;
        const char* error;  // the message logged, or none
    };
    const Case cases[] = {
        {"flag", 'b', "1", nullptr},
        {"word", 'b', "0", nullptr},  // the word true reads as false
        {"numbered", 'b', "1", nullptr},
        {"count", 'i', "-42", nullptr},
        {"notNumber", 'i', "0", nullptr},
        {"prefix", 'i', "7", nullptr},
        {"enumNumber", 'i', "3", nullptr},
        {"enumName", 'i', "0", "ItemProperty id=enumName - IntValue - invalid enum value"},
        {"count", 's', "", "ItemProperty id=count - StringValue - invalid type=typeInt"},
        {"count", 'b', "0", "ItemProperty id=count - BoolValue - invalid type=typeInt"},
        {"text", 'i', "0", "ItemProperty id=text - IntValue - invalid type=typeString"},
        {"flag", 'f', "0", "ItemProperty id=flag - FloatValue - invalid type=typeBool"},
        {"grouped", 'f', "15", nullptr},
        {"decimal", 'f', "1.5", nullptr},
        {"exponent", 'f', "250", nullptr},
        {"text", 's', "Hello brave sailor", nullptr},  // nested markup joined
        {"enumName", 's', "shootMortar", nullptr},
        {"enumNumber", 'e', "3", nullptr},
        {"enumName", 'e', "23", nullptr},
        {"enumOther", 'e', "0", nullptr},  // names are compared exactly
        {"enumUnnamed", 'e', "77", nullptr},
        {"text", 'e', "0", "ItemProperty id=text - EnumValue - invalid type=typeString"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the messages of earlier cases out of the exact
        // comparison below.
        LogCapture log;
        // The result is dereferenced at once, so a case may only name an id that the item has.
        const ItemProperty& p = *values->FindProperty(c.id);
        std::string got;
        switch (c.op) {
            case 'b': got = p.BoolValue() ? "1" : "0"; break;
            case 'i': got = std::to_string(p.IntValue()); break;
            case 'f': got = std::to_string(p.FloatValue()); break;
            case 's': got = p.StringValue(); break;
            // The cast gives the number behind the enumerator: the text shootMortar becomes 23
            // here, while IntValue on the same property gives 0 and logs.
            case 'e': got = std::to_string(static_cast<int>(p.EnumValue<eTutorialStep>())); break;
        }
        // std::to_string writes six decimals, so 1.5 arrives as "1.500000" and would not match
        // "1.5" as text. Both sides are turned back into floats instead.
        if (c.op == 'f')
            EXPECT_FLOAT_EQ(std::stof(got), std::stof(c.expected)) << c.id;
        else
            EXPECT_EQ(got, c.expected) << c.id << " " << c.op;
        if (c.error) {
            // Comparing the whole list means that a second message fails the case as well as a
            // wrong one.
            EXPECT_EQ(log.errors, std::vector<std::string>{c.error}) << c.id << " " << c.op;
        } else {
            EXPECT_TRUE(log.errors.empty()) << c.id << " " << c.op;
        }
    }
}

TEST_F(QuestProjectTest, ReadingByIdTakesTheFirstAndMissingOnesLog) {
    LogCapture log;
    EXPECT_EQ(values->StringValue("list"), "first");
    EXPECT_EQ(values->StringValues("list"), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(values->IntValues("missing").empty());
    // Checked before the single-value readers run: asking for a list of a missing id gives an
    // empty list silently, while each reader below logs a line.
    EXPECT_TRUE(log.errors.empty());

    EXPECT_FALSE(values->BoolValue("missing"));
    EXPECT_EQ(values->IntValue("missing"), 0);
    EXPECT_EQ(values->FloatValue("missing"), 0.0f);
    EXPECT_EQ(values->StringValue("missing"), "");
    EXPECT_EQ(values->EnumValue<eTutorialStep>("missing"), eTutorialStep::none);
    // One line per call, in the order of the calls above, so moving a call means moving its
    // message.
    EXPECT_EQ(log.errors, (std::vector<std::string>{
                              "ProjectItem id=Values - BoolValue - not found property id=missing",
                              "ProjectItem id=Values - IntValue - not found property id=missing",
                              "ProjectItem id=Values - FloatValue - not found property id=missing",
                              "ProjectItem id=Values - StringValue - not found property id=missing",
                              "ProjectItem id=Values - EnumValue - not found property id=missing",
                          }));
}

TEST_F(QuestProjectTest, TextsThatAreNoProjectLoadNothing) {
    LogCapture log;
    // A missing resource leaves the project as it was.
    EXPECT_FALSE(project.Load("Quests/NoSuchProject"));
    // The four items from SetUp are still there. A text that LoadText refuses acts differently: it
    // leaves a root with no children.
    EXPECT_EQ(project.root->childs.size(), 4u);

    std::string deep;
    // Builds a chain of nested items one longer than maxDepth, so the case follows the constant if
    // it changes.
    for (int i = 0; i < Project::maxDepth + 1; ++i) deep += "<item>";
    for (int i = 0; i < Project::maxDepth + 1; ++i) deep += "</item>";
    const struct {
        const char* name;
        std::string text;
        bool ok;
        size_t items;
    } cases[] = {
        {"not XML", "<project><item><uid>1</uid></project>", false, 0},
        {"empty", "", false, 0},
        {"too deep", "<p>" + deep + "</p>", false, 0},
        {"any document element", "<quests><item/><item/><other/></quests>", true, 2},
        {"entities stay text", "<!DOCTYPE p [<!ENTITY x \"boom\">]><p><item><name>&x;</name></item></p>", true, 1},
    };
    // The cases share one project and run in order. The counts go from 4 to 0, then to 2 and 1,
    // which shows that each load replaces the tree and adds nothing to the one before.
    for (const auto& c : cases) {
        EXPECT_EQ(project.LoadText(c.text), c.ok) << c.name;
        // The root must exist even after a refused text, since the next line reads through it.
        ASSERT_NE(project.root, nullptr) << c.name;
        EXPECT_EQ(project.root->childs.size(), c.items) << c.name;
    }
    // Looks at the tree left by the last case, so the entity case must stay at the end of the
    // table.
    EXPECT_EQ(project.root->childs[0]->name.find("boom"), std::string::npos);
    // The capture spans the whole test, so this shows that something was logged, not which text
    // caused it.
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(QuestProjectTest, EnumerationTemplateIsReadBackAsItems) {
    const std::string doc = Project::Helper_DumpTemplateXmlHeader() +
                            Project::Helper_DumpEnumToTemplateXml<eTutorialStep>("eTutorialStep", "Tutorial step", true) +
                            Project::Helper_DumpTemplateXmlFooter();
    // rfind with position 0 can match only at the very start, which makes this a test of the
    // document's prefix.
    EXPECT_EQ(doc.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<project>\r\n"
                        "  <template_file>#TEMPLATE#</template_file>\r\n  <!-- eTutorialStep -->\r\n",
                        0),
              0u);
    ASSERT_TRUE(project.LoadText(doc));
    ASSERT_EQ(project.root->childs.size(), 1u);
    const ProjectItem& e = *project.root->childs[0];
    EXPECT_EQ(e.id, "EnumValues");
    EXPECT_EQ(e.name, "enum Tutorial step");
    // The id member holds the item's kind, EnumValues, while this reads a property that is itself
    // called "id".
    EXPECT_EQ(e.StringValue("id"), "eTutorialStep");
    EXPECT_TRUE(e.BoolValue("idIsValue"));
    // Must hold before index 23 is used below. At that index the entry's value is also 23, the
    // number that the typed reading test expects for shootMortar.
    ASSERT_EQ(e.childs.size(), 26u);
    EXPECT_EQ(e.childs[23]->id, "EnumValue");
    EXPECT_EQ(e.childs[23]->name, "shootMortar");
    EXPECT_EQ(e.childs[23]->StringValue("id"), "shootMortar");
    EXPECT_EQ(e.childs[23]->IntValue("value"), 23);
}

}  // namespace
