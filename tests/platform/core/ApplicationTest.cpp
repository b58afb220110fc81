// Opening web addresses: only plain http and https addresses reach the opener, each as
// one argument, and a refusal is a warning that does not echo the address.
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/Application.h"
#include "platform/core/GameObject.h"

class ApplicationTest : public CoreTest {};

TEST_F(ApplicationTest, OnlyPlainWebAddressesAreOpened) {
    // Records what reaches the opener, in order, in place of opening anything.
    std::vector<std::string> handed;
    Application::SetUrlOpener([&](const std::string& url) { handed.push_back(url); });
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://galeborn.example.com/a?b=c#d", true},
        {"http://127.0.0.1:8080/", true},
        {"HtTpS://Galeborn.example.com", true},
        {"https://", false},
        {"https:///path", false},
        {"ftp://galeborn.example.com/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {" https://galeborn.example.com", false},
        {"https://galeborn.example.com/ ; rm -rf ~", false},
        {"https://galeborn.example.com/\nforged log line", false},
        {"https://galeborn.example.com/$(reboot)", true},  // no shell ever sees it
        {"", false},
    };
    std::vector<std::string> expected;
    for (auto& c : cases) {
        // The check alone must not open the address: each accepted one is expected once in the
        // handed list, although both calls are made for it.
        EXPECT_EQ(Application::IsOpenableURL(c.url), c.opened) << c.url;
        EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
        if (c.opened) expected.push_back(c.url);
    }
    EXPECT_EQ(handed, expected);
    // Application keeps its own list of what it opened, apart from the opener; the reset below
    // empties it.
    EXPECT_EQ(Application::openedURLs(), expected);
    EXPECT_FALSE(Logged("forged log line")) << "a refused address is not echoed";
    // The opener holds a reference to the local list, so it has to be removed before the test
    // returns.
    Application::SetUrlOpener(nullptr);
    Engine::Get().ResetForTests();
    EXPECT_TRUE(Application::openedURLs().empty());
}

TEST_F(ApplicationTest, TheMessageObserverSeesWhatActiveObjectsAreSent) {
    std::vector<std::string> seen;
    GameObject::SetMessageObserver(
        [&](const GameObject& go, const std::string& method) { seen.push_back(go.name() + " " + method); });
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    b->transform()->SetParent(a->transform());
    // No component here handles the message, and the observer is told all the same. The option
    // says that a receiver is not required.
    a->SendMessage("Ping", {}, SendMessageOptions::DontRequireReceiver);
    // Reported once for each active object reached, the parent before its child.
    a->BroadcastMessage("Wave", {}, SendMessageOptions::DontRequireReceiver);
    b->SetActive(false);
    // An inactive object is not sent the message, so nothing is reported.
    b->SendMessage("Lost", {}, SendMessageOptions::DontRequireReceiver);
    // Removed while the captured list still exists; the send after it must leave no entry.
    GameObject::SetMessageObserver(nullptr);
    a->SendMessage("Unseen", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_EQ(seen, (std::vector<std::string>{"A Ping", "A Wave", "B Wave"}));
}
