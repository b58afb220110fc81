// The address check the HTTP client makes before a request leaves the game thread.
#include <gtest/gtest.h>

#include <string>

#include "platform/http/HttpUrl.h"

namespace {

struct Good {
    const char* text;
    const char* scheme;
    const char* host;
    int port;
    const char* target;
};

TEST(HttpUrl, AcceptedAddressesGiveTheirParts) {
    const Good good[] = {
        {"http://127.0.0.1:8443/count", "http", "127.0.0.1", 8443, "/count"},
        {"https://galeborn-server.invalid/Saltmere2/Android/GameConfig.txt", "https",
         "galeborn-server.invalid", 443, "/Saltmere2/Android/GameConfig.txt"},
        {"HTTP://Example.COM", "http", "Example.COM", 80, "/"},
        {"hTTps://a.b.c.:1/", "https", "a.b.c.", 1, "/"},
        {"http://host:65535?x=1&y=%2F", "http", "host", 65535, "/?x=1&y=%2F"},
        {"http://[::1]:9/p#frag", "http", "::1", 9, "/p"},
        {"https://[2001:db8::7]", "https", "2001:db8::7", 443, "/"},
        {"http://my_host-1.example/a/b;c=d/~e!$'()*+,@:/", "http", "my_host-1.example", 80,
         "/a/b;c=d/~e!$'()*+,@:/"},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.text);
        std::string problem;
        const auto url = HttpUrl::Parse(g.text, problem);
        ASSERT_TRUE(url) << problem;
        EXPECT_EQ(problem, "");
        EXPECT_EQ(url->scheme, g.scheme);
        EXPECT_EQ(url->host, g.host);
        EXPECT_EQ(url->port, g.port);
        EXPECT_EQ(url->target, g.target);
    }
}

TEST(HttpUrl, OtherAddressesAreRefusedWithoutQuotingThem) {
    const std::string refused[] = {
        "",
        "ftp://127.0.0.1/count",
        "file:///etc/hostname",
        "javascript:alert(1)",
        "127.0.0.1:8443/count",
        "//host/path",
        "http:/host/path",
        "http://",
        "http:///path",
        "http://:80/",
        "http://user:secret@host/",
        "http://host@evil/",
        "http://host:/",
        "http://host:0/",
        "http://host:65536/",
        "http://host:12a/",
        "http://host:123456/",
        "http://ho st/",
        "http://host/a b",
        "http://host/a\tb",
        "http://host/count\r\nX-Injected: 1",
        std::string("http://host/a\0b", 15),
        "http://h\xC3\xA9te/",
        "http://host/caf\xC3\xA9",
        "http://host/%zz",
        "http://host/%4",
        "http://host/a<b>",
        "http://host/a\"b",
        "http://host/a\\b",
        "http://host/{x}",
        "http://host/a#b#c",
        "http://a..b/",
        "http://-a.b/",
        "http://a-.b/",
        "http://" + std::string(64, 'a') + ".b/",
        "http://" + std::string(254, 'a') + "/",
        "http://[::1/",
        "http://[nothex]/",
        "http://[::1]x/",
        "http://host!/",
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        std::string problem;
        EXPECT_FALSE(HttpUrl::Parse(text, problem));
        EXPECT_TRUE(problem.starts_with("Malformed URL (") || problem.starts_with("Unsupported URL")) << problem;
        if (!text.empty()) {
            EXPECT_EQ(problem.find(text), std::string::npos) << problem;
        }
    }
}

}  // namespace
