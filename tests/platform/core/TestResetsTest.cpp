/*
 * Checks that TestResets::RunAll empties the scene before it calls the registered resets, and that
 * those run in the order of their registration. Both resets append to one shared list, and the
 * second also looks for a leftover object to see whether the scene went first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"

namespace {

std::vector<std::string> ran;

struct First {
    static void ResetForTests() { ran.push_back("First"); }
};
struct Second {
    static void ResetForTests() {
        // The engine went first: the scene is already empty.
        ran.push_back(GameObject::Find("Left over") ? "Second after a live scene" : "Second");
    }
};

}  // namespace

REGISTER_TEST_RESET(First)
REGISTER_TEST_RESET(Second)

class TestResetsTest : public CoreTest {};

TEST_F(TestResetsTest, RunAllResetsTheEngineThenEveryRegisteredClassInOrder) {
    EXPECT_TRUE(TestResets::Has("First"));
    EXPECT_TRUE(TestResets::Has("Second"));
    EXPECT_FALSE(TestResets::Has("Third"));
    GameObject::Create("Left over");
    // Entries from any earlier reset must not count.
    ran.clear();
    TestResets::RunAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(GameObject::Find("Left over"), nullptr);
}
