/*
 * Turns one text of "@" sections into two shared tables, the word lists and the patterns that
 * index into them, and builds names by drawing from both. Get goes through Init, which loads the
 * resource the first time and hands its text to SetNamesFromText. Parsing fills all the word lists
 * before it looks at a pattern, because a pattern may point to a later section. Drawing relies on
 * the checks made there and does no bounds test of its own.
 */
#include "frame/NameGenerator.h"

#include "platform/core/TestResets.h"
#include "platform/io/Resources.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/text/Invariant.h"

namespace {

constexpr const char* resourcePath = "Localization/ShipNames";

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Keeps empty parts and returns at least one part, even for empty input: "a@@b" gives "a", "" and
// "b". The parts are views into the caller's text, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

// "0+2" into {0, 2}; false when a part is not a non-negative integer.
bool ParsePattern(std::string_view word, NameStructure& out) {
    for (std::string_view part : SplitAt(word, '+')) {
        int n = 0;
        if (!Invariant::TryParseInt(part, n) || n < 0) return false;
        // Numbers read before a bad part stay in the output, so a caller has to discard the
        // pattern when the result is false.
        out.index.push_back(n);
    }
    return true;
}

}  // namespace

void NameGenerator::SetNamesFromText(std::string_view text) {
    names.clear();
    data.clear();
    initialized = true;  // lists given here are not replaced by the resource later
    std::vector<std::string_view> sections = SplitAt(text, '@');
    // There is a first element to erase even for empty text, since SplitAt returns at least one
    // part.
    sections.erase(sections.begin());  // whatever stands before the first "@"

    std::vector<std::string_view> headers;
    for (size_t n = 0; n < sections.size(); ++n) {
        const std::vector<std::string_view> lines = SplitAt(sections[n], '\n');
        NamesList list;
        // A section is its header, its words and two closing lines (the last word's line
        // break and one empty line); a shorter one is malformed and gives no words.
        if (lines.size() < 3) {
            Log::Warning("NameGenerator: section " + std::to_string(n) + " of " + resourcePath +
                         " has fewer than 3 lines");
        } else {
            // "H\nA\nB\n\n" splits into H, A, B and two empty parts, 5 in all, so i takes 1 and 2
            // and reads A and B.
            for (size_t i = 1; i + 2 < lines.size(); ++i)
                list.names.emplace_back(TrimEnd(lines[i]));
        }
        // A malformed section still takes its place as an empty list; leaving it out would shift
        // the numbers by which patterns name the later sections.
        names.push_back(std::move(list));
        headers.push_back(lines.empty() ? std::string_view() : lines[0]);
    }

    // The headers of all sections but the last carry the patterns.
    bool tooMany = false;
    // Written as n + 1 < size because size() - 1 would wrap round when there are no headers.
    for (size_t n = 0; n + 1 < headers.size(); ++n) {
        const std::vector<std::string_view> words = SplitAt(TrimEnd(headers[n]), ' ');
        // The first word of a header is not read as a pattern: "X 0+2 1" gives the patterns {0, 2}
        // and {1}.
        for (size_t w = 1; w < words.size(); ++w) {
            if (words[w].empty()) continue;
            NameStructure pattern;
            bool ok = ParsePattern(words[w], pattern);
            // The range test comes before the subscript, and once ok is false the rest is skipped,
            // so names is never indexed out of range. ParsePattern has already refused negative
            // numbers.
            for (int32_t list : pattern.index)
                ok = ok && list < static_cast<int32_t>(names.size()) && !names[list].names.empty();
            if (!ok) {
                Log::Warning("NameGenerator: pattern \"" + std::string(words[w]) +
                             "\" is not a list of word lists with words; dropped");
                continue;
            }
            if (static_cast<int>(data.size()) >= maxPatterns) {
                tooMany = true;
                // Goes on instead of stopping, so bad patterns beyond the limit still get their
                // own warning while the limit itself is reported once.
                continue;
            }
            data.push_back(std::move(pattern));
        }
    }
    if (tooMany)
        Log::Warning("NameGenerator: more than " + std::to_string(maxPatterns) +
                     " patterns; the rest are dropped");
}

void NameGenerator::Init() {
    if (initialized) return;
    // Set before loading, so a resource that cannot be loaded is tried and logged once, not on
    // each Get.
    initialized = true;
    const std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error(std::string("Error cant load file :") + resourcePath);
        return;
    }
    SetNamesFromText(*text);
}

std::string NameGenerator::Get() {
    Init();
    if (data.empty()) {
        Log::Error("NameGenerator: no name patterns");
        return std::string();
    }
    // The size is passed as the upper bound, so this index and the word index below depend on
    // Random::Range leaving that bound out for integers.
    const NameStructure& pattern = data[Random::Range(0, static_cast<int>(data.size()))];
    std::string name;
    for (size_t i = 0; i < pattern.index.size(); ++i) {
        const std::vector<std::string>& words = names[pattern.index[i]].names;
        if (i > 0) name += ' ';
        name += words[Random::Range(0, static_cast<int>(words.size()))];
    }
    return name;
}

void NameGenerator::ResetForTests() {
    names.clear();
    data.clear();
    initialized = false;
}

REGISTER_TEST_RESET(NameGenerator)
