/*
 * Checks the formatter that fills numbered items such as {0} from its arguments, with optional
 * alignment and number format. The tests go from plain items through brace escapes and padding to
 * faulty patterns, which must keep their text and leave a warning in the log.
 */
#include "platform/text/TextFormat.h"

#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace {

TEST(TextFormat, FillsItemsInAnyOrder) {
    EXPECT_EQ(TextFormat::Format("{0}-{1}", "Q", "z"), "Q-z");
    EXPECT_EQ(TextFormat::Format("{1} {0} {1}", "a", std::string("b")), "b a b");
    EXPECT_EQ(TextFormat::Format("{0} kn", 12), "12 kn");
    // The float must print as 0.1, not with the extra digits it would show when widened to double.
    EXPECT_EQ(TextFormat::Format("{0}|{1}|{2}|{3}", 0.1f, 0.1, int64_t{-5}, 7u), "0.1|0.1|-5|7");
    EXPECT_EQ(TextFormat::Format("{0}", std::size_t{42}), "42");
    EXPECT_EQ(TextFormat::Format("\u017c\u00f3\u0142w {0}", "\u0436"), "\u017c\u00f3\u0142w \u0436");
    EXPECT_EQ(TextFormat::Format("no items"), "no items");
    // An index may have several digits: items 10, 9 and 0 print "10", "9" and "0", which join to
    // "1090".
    EXPECT_EQ(TextFormat::Format("{10}{9}{0}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), "1090");

    const std::vector<FormatArg> args{"x", 2};
    EXPECT_EQ(TextFormat::FormatList("{0}{1}{0}", args), "x2x");
}

TEST(TextFormat, BracesAlignmentAndFormats) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Positive widths pad on the left, negative ones on the right, and a width too small never
    // cuts. The format is applied before the padding: {0,6:D3} turns 5 into "005", then adds three
    // spaces.
    const Case cases[] = {
        {"{{{0}}}", "{5}"},
        {"{{0}}", "{0}"},
        {"}}{{", "}{"},
        {"[{0,4}]", "[   5]"},
        {"[{0,-4}]", "[5   ]"},
        {"[{0 , -4 }]", "[5   ]"},
        {"[{0,1}]", "[5]"},
        {"[{0:D3}]", "[005]"},
        {"[{0,6:D3}]", "[   005]"},
        {"[{1:F2}]", "[3.14]"},
        {"[{1,-8:0.0}]", "[3.1     ]"},
        {"[{2,5}]", "[  \u017c\u00f3\u0142]"},  // alignment counts UTF-16 units
        {"[{3,3}]", "[ \U0001F600]"},         // a surrogate pair is two units
        {"[{2:F2}]", "[\u017c\u00f3\u0142]"},   // text ignores the format
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(TextFormat::Format(c.pattern, 5, 3.14159, "\u017c\u00f3\u0142", "\U0001F600"), c.expected);
    }
    EXPECT_EQ(TextFormat::Format("{0}:{1:D2}", 4, 5), "4:05");
}

TEST(TextFormat, FaultsAreCopiedAndWarnedOnce) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"{2} and {0}", "{2} and a"},  // no argument for 2
        {"{0", "{0"},
        {"a}b{0}", "a}ba"},
        {"{x}{0}", "{x}a"},
        {"{ 0}", "{ 0}"},
        {"{-1}", "{-1}"},
        {"{0:F2{1}}", "{0:F2{1}}"},
        {"{0,}", "{0,}"},
        {"{", "{"},
        {"{1}{1}}", "{1}{1}}"},  // several faults: still one warning
        {"{9999999}", "{9999999}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        // A new capture for each case starts the count at zero. In "{1}{1}}" both items lack an
        // argument and a brace is left over, yet the count must be 1.
        LogCapture log;
        EXPECT_EQ(TextFormat::Format(c.pattern, "a"), c.expected);
        EXPECT_EQ(log.count(), 1u);
    }
    // The counter-check: a correct pattern must log nothing.
    LogCapture log;
    EXPECT_EQ(TextFormat::Format("{0}", "ok"), "ok");
    EXPECT_EQ(log.count(), 0u);
}

}  // namespace
