/*
 * Checks how resource names turn into files under a root folder: which extension wins, what text
 * and byte loading return, which names are refused and where the root comes from. The fixture
 * builds an assets folder inside a temporary one and sets it as the root, which leaves room beside
 * it for files that must stay out of reach. The root is shared state, so it is cleared after each
 * test. A missing resource and a refused name both give no value; the captured error log tells
 * them apart.
 */
#include <gtest/gtest.h>

#include "IoTestSupport.h"
#include "platform/io/Paths.h"
#include "platform/io/Resources.h"

namespace {

using iotest::ScopedEnv;
using iotest::TempDir;
using iotest::WriteFile;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root);
        Resources::SetRoot(root);
    }
    void TearDown() override { Resources::SetRoot({}); }

    TempDir tmp;
    // Built from tmp, so it has to be declared after it: members are initialised in declaration
    // order.
    fs::path root = tmp / "assets";
};

TEST_F(ResourcesTest, LoadTextRemovesAByteOrderMarkAndLoadBytesKeepsIt) {
    WriteFile(root / "Localization" / "GameConfig.txt", "\xEF\xBB\xBFKey = value\n");
    EXPECT_EQ(Resources::LoadText("Localization/GameConfig"), "Key = value\n");
    const auto bytes = Resources::LoadBytes("Localization/GameConfig");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "\xEF\xBB\xBFKey = value\n");
    EXPECT_TRUE(Resources::Exists("Localization/GameConfig"));
}

TEST_F(ResourcesTest, BinaryBytesComeBackUnchanged) {
    // The length is given because the data starts with a zero byte; without it the string would
    // end up empty. The 8 bytes are 00 01 ff 00, a space and "end".
    std::string data("\x00\x01\xff\x00 end", 8);
    WriteFile(root / "Shoreline.bytes", data);
    const auto bytes = Resources::LoadBytes("Shoreline");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), data);
}

TEST_F(ResourcesTest, ExtensionsAreTriedInOrder) {
    struct Case {
        std::vector<const char*> files;  // names present in the folder
        const char* text;                // the one LoadText reads
        const char* bytes;               // the one LoadBytes reads
    };
    // Each row drops the earlier winners to show the next choice. Text tries .txt, .xml, .json,
    // .csv, .bytes, then the bare name. Bytes prefer .bytes even when .txt is present; in the
    // third row, without it, both calls read r.json.
    const Case cases[] = {
        {{"r.txt", "r.xml", "r.json", "r.csv", "r.bytes", "r"}, "r.txt", "r.bytes"},
        {{"r.xml", "r.json", "r.csv", "r.bytes", "r"}, "r.xml", "r.bytes"},
        {{"r.json", "r.csv", "r"}, "r.json", "r.json"},
        {{"r.csv", "r"}, "r.csv", "r.csv"},
        {{"r.bytes", "r"}, "r.bytes", "r.bytes"},
        {{"r"}, "r", "r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A file left from the previous row could win over the ones under test.
        fs::remove_all(root / "d");
        // Each file contains its own name, so the loaded content tells which file was picked.
        for (const char* name : c.files) WriteFile(root / "d" / name, name);
        EXPECT_EQ(Resources::LoadText("d/r"), c.text);
        const auto bytes = Resources::LoadBytes("d/r");
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::string(bytes->begin(), bytes->end()), c.bytes);
    }

    // Callers give their own lists; "" is the name as given, folders are not resources.
    fs::remove_all(root / "d");
    WriteFile(root / "d" / "ship.json", "{}");
    WriteFile(root / "d" / "ship", "plain");
    fs::create_directories(root / "d" / "dir.json");
    // Resolve returns the real path with links resolved, so the expected side is made canonical
    // too.
    EXPECT_EQ(Resources::Resolve("d/ship", {"", ".json"}), fs::canonical(root / "d" / "ship"));
    EXPECT_EQ(Resources::Resolve("d/ship", {".json", ""}),
              fs::canonical(root / "d" / "ship.json"));
    EXPECT_EQ(Resources::Resolve("d/dir", {".json"}), std::nullopt);
}

TEST_F(ResourcesTest, MissingResourceIsNoneWithoutAnError) {
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("Quests/Quests"), std::nullopt);
    EXPECT_EQ(Resources::LoadBytes("Quests/Quests"), std::nullopt);
    EXPECT_FALSE(Resources::Exists("Quests/Quests"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(ResourcesTest, PathsThatWouldLeaveTheRootAreRefused) {
    // Real files outside the root, so that a refusal is not a mere miss.
    WriteFile(tmp / "x.txt", "outside");
    WriteFile(tmp / "outside" / "secret.txt", "outside");
    WriteFile(root / "a" / "inside.txt", "inside");
    fs::create_symlink(tmp / "x.txt", root / "link.txt");
    fs::create_symlink(tmp / "outside", root / "linkdir");
    // A relative target counts from the link's own folder: from assets/a, two steps up reach x.txt
    // beside the root.
    fs::create_symlink("../../x.txt", root / "a" / "relative.txt");
    fs::create_symlink(root / "a" / "inside.txt", root / "within.txt");

    // Some names climb out or go through links that do; others, such as "a//inside" or
    // "./a/inside", would stay within the root but are refused for their spelling. The length 13
    // keeps the zero byte inside the string: 8 characters, the zero, then ".txt".
    const std::string attempts[] = {
        "../x",
        "/etc/passwd",
        "/" + (tmp / "x").string(),
        "a/../../x",
        "a/../inside",
        "a\\..\\..\\x",
        "a\\inside",
        std::string("a/inside\0.txt", 13),
        "a/inside\n",
        "a/\x1b[2Jinside",
        "",
        "a//inside",
        "./a/inside",
        "a/inside/",
        "link",
        "linkdir/secret",
        "a/relative",
    };
    for (const std::string& attempt : attempts) {
        SCOPED_TRACE(testing::PrintToString(attempt));
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(attempt), std::nullopt);
        EXPECT_EQ(Resources::LoadBytes(attempt), std::nullopt);
        EXPECT_FALSE(Resources::Exists(attempt));
        EXPECT_EQ(Resources::Resolve(attempt, {".txt", ""}), std::nullopt);
        // One error for each of the four calls above. A plain miss logs none, so the count proves
        // a refusal.
        EXPECT_EQ(log.errors.size(), 4u);
        for (const std::string& line : log.errors) {
            EXPECT_EQ(line.find('\n'), std::string::npos) << "the path is escaped in the log";
        }
    }

    // A link that stays inside the root is an ordinary resource.
    EXPECT_EQ(Resources::LoadText("within"), "inside");
    // The same file loads under its plain name, so the variants above failed because of how they
    // were written.
    EXPECT_EQ(Resources::LoadText("a/inside"), "inside");
}

TEST_F(ResourcesTest, RootIsChosenInOrder) {
    TempDir other;
    ScopedEnv env("GALEBORN_ASSETS_DIR", other.path().string());
    EXPECT_EQ(Resources::Root(), root) << "SetRoot first";

    WriteFile(other / "only.txt", "from the environment");
    // An empty path clears the explicit root, and the environment variable takes over.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::Root(), other.path());
    EXPECT_EQ(Resources::LoadText("only"), "from the environment");

    // Without either, the assets folder found above the executable: the test executable
    // sits in <build>/tests (or <build>/<kind>/tests), with <build> inside the source tree.
    ScopedEnv unset("GALEBORN_ASSETS_DIR", std::nullopt);
    const std::string exe = fs::weakly_canonical(Paths::ExecutableDir()).string();
    // Here the name is a compile-time macro holding the assets path, not the environment variable;
    // its parent is the source tree.
    const std::string source = fs::weakly_canonical(fs::path(GALEBORN_ASSETS_DIR) / "..").string();
    if (exe.rfind(source + "/", 0) != 0) GTEST_SKIP() << "the build folder is not inside the source tree";
    // Compares the folders themselves, so two spellings of one path still match.
    EXPECT_TRUE(fs::equivalent(Resources::Root(), GALEBORN_ASSETS_DIR));
}
}  // namespace
