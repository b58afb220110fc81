// Scene and template documents written to hurt the reader: nested past any content, values
// of the wrong kind, and scenes with very many root objects. Each is refused or read with a
// line that names the document, and none of them takes the process or its time.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "CoreFixture.h"
#include "platform/core/DocumentBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"

namespace {
namespace fs = std::filesystem;

class HostileDocuments : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        root = fs::temp_directory_path() / ("galeborn-hostile-" + std::to_string(::getpid()));
        fs::create_directories(root / "Scenes");
        fs::create_directories(root / "Prefabs");
        Resources::SetRoot(root.string());
    }
    void TearDown() override {
        CoreTest::TearDown();
        fs::remove_all(root);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    // A node nesting `depth` objects through "children".
    static std::string Nested(int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "{\"name\": \"n\", \"children\": [";
        s += "{\"name\": \"leaf\"}";
        for (int i = 0; i < depth; ++i) s += "]}";
        return s;
    }

    fs::path root;
};

TEST_F(HostileDocuments, DeepNestingIsRefusedBeforeItIsParsedOrWalked) {
    // As deep as a file can nest: it would overflow the stack in a recursive parse or walk.
    Write("Scenes/Deep.scene.json", "{\"objects\": [" + Nested(100000) + "]}");
    Write("Scenes/Fine.scene.json", "{\"objects\": [" + Nested(20) + "]}");
    Write("Prefabs/Deep.prefab.json", "{\"object\": " + Nested(100000) + "}");
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Fine"));
    EXPECT_NE(GameObject::Find("n"), nullptr);

    EXPECT_FALSE(Engine::Get().LoadSceneNow("Deep"));
    EXPECT_TRUE(Logged("Scene 'Deep' couldn't be loaded"));
    EXPECT_TRUE(Logged("Deep.scene.json nests deeper than"));
    EXPECT_EQ(Templates::Get("Prefabs/Deep"), nullptr);
    EXPECT_TRUE(Logged("Templates: the template 'Prefabs/Deep'"));
    // The asynchronous load refuses it too, and completes; the loaded scene stays.
    auto op = SceneManager::LoadSceneAsync("Deep");
    for (int i = 0; i < 20 && !op->isDone(); ++i) Frames();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Fine");

    // A document built from memory meets the bound on nested objects instead.
    auto tall = nlohmann::json::parse("{\"objects\": [" + Nested(100) + "]}");
    EXPECT_TRUE(DocumentBuilder::BuildAll(tall, "Tall").empty());
    EXPECT_TRUE(Logged("Tall: refused: 'children' nest deeper than"));
}

TEST_F(HostileDocuments, ValuesOfTheWrongKindAreLoggedWithTheDocumentAndTheField) {
    struct Case {
        const char* node;
        const char* line;
    };
    const Case cases[] = {
        {R"({"name": "a", "rotation": ["x", "y", "z", "w"]})", "Odd / a: 'rotation' must be"},
        {R"({"name": "b", "rotation": [1, 2, null]})", "Odd / b: 'rotation' must be"},
        {R"({"name": "c", "position": [1, "2", 3]})", "Odd / c: 'position' must be [x, y, z]"},
        {R"({"name": 7})", "Odd: 'name' must be a string"},
        {R"({"name": "d", "tag": 3})", "Odd / d: 'tag' must be a string"},
        {R"({"name": "e", "active": "yes"})", "Odd / e: 'active' must be true or false"},
        {R"({"name": "f", "dontDestroyOnLoad": 1})", "Odd / f: 'dontDestroyOnLoad' must be true or false"},
        {R"({"name": "g", "components": {"type": "X"}})", "Odd / g: 'components' must be a list"},
        {R"({"name": "h", "children": 5})", "Odd / h: 'children' must be a list"},
        {R"(17)", "Odd: an object must be written as a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        lines.clear();
        Write("Scenes/Odd.scene.json", std::string("{\"objects\": [") + c.node + "]}");
        EXPECT_TRUE(Engine::Get().LoadSceneNow("Odd"));
        EXPECT_TRUE(Logged(c.line));
    }
}

TEST_F(HostileDocuments, LeavingASceneOfManyRootObjectsTakesLinearTime) {
    constexpr int roots = 160000;
    for (int i = 0; i < roots; ++i) GameObject::Create("r");
    ASSERT_EQ(SceneManager::GetActiveScene().rootCount(), roots);
    Write("Scenes/Empty.scene.json", R"({"objects": []})");
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Empty"));
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
    // Removing each root by a search from the front took seconds here.
    EXPECT_LT(took, std::chrono::seconds(2));
}

}  // namespace
