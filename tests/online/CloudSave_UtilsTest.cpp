// The secure-scheme step that every request to the game's servers goes through.
#include <gtest/gtest.h>

#include "online/CloudSave_Utils.h"

namespace {

TEST(CloudSave_UtilsTest, GetUrlWithSecureProtocol) {
    struct Case { const char* url; const char* secure; } cases[] = {
        {"https://h/p", "https://h/p"},
        {"HTTPS://h/p", "HTTPS://h/p"},
        {"http://h/p", "https://h/p"},
        {"HTTP://h/p", "https://h/p"},
        {"h/p", "https://h/p"},
        {"ftp://h/p", "https://ftp://h/p"},
        {"", "https://"},
    };
    for (const Case& c : cases) EXPECT_EQ(CloudSave_Utils::GetUrlWithSecureProtocol(c.url), c.secure) << c.url;
}

}  // namespace
