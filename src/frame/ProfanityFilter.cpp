/*
 * Cuts a text into runs of word bytes, lowers their ASCII letters and looks each run up in one
 * shared sorted list. Checking and replacing share that scan, and the punctuation check strips
 * marks and then runs the ordinary check. The list is loaded on first use unless SetWordLists has
 * filled it. The lookup is a binary search, so whatever fills the list must leave it sorted.
 */
#include "frame/ProfanityFilter.h"

#include <algorithm>
#include <cctype>

#include "platform/io/Resources.h"
#include "platform/log/Log.h"

namespace {

// Bytes of words: ASCII letters and digits, and every byte of a multi-byte character, so
// that words of any script stay whole.
bool IsWordByte(unsigned char c) { return c >= 0x80 || std::isalnum(c); }

unsigned char Lower(unsigned char c) { return c < 0x80 ? static_cast<unsigned char>(std::tolower(c)) : c; }

// Calls `found(begin, length)` for each word of the text that is on the lists.
template <class F>
void ForEachBadWord(std::string_view text, const std::vector<std::string>& words, F&& found) {
    size_t i = 0;
    while (i < text.size()) {
        if (!IsWordByte(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        size_t end = i;
        std::string lowered;
        while (end < text.size() && IsWordByte(static_cast<unsigned char>(text[end])))
            lowered.push_back(static_cast<char>(Lower(static_cast<unsigned char>(text[end++]))));
        // A run matches only as a whole: with "bad" listed, "badge" is not found. The position and
        // length passed on are in bytes.
        if (std::binary_search(words.begin(), words.end(), lowered)) found(i, end - i);
        i = end;
    }
}

}  // namespace

std::vector<std::string> ProfanityFilter::ParseWordLists(std::string_view text) {
    std::vector<std::string> out;
    size_t pos = 0;
    // The <= lets the last line through when it has no line break; pos then becomes size + 1 and
    // ends the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.remove_suffix(1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) line.remove_prefix(1);
        if (line.empty() || line.front() == '#') continue;
        std::string word;
        for (char c : line) word.push_back(static_cast<char>(Lower(static_cast<unsigned char>(c))));
        out.push_back(std::move(word));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Sorts the entries but does not trim or lower them, so they must already be in lower case to
// match.
void ProfanityFilter::SetWordLists(std::vector<std::string> list) {
    std::sort(list.begin(), list.end());
    words = std::move(list);
    // An empty list leaves this false, which makes the next Words call read the resource.
    loaded = !words.empty();
}

const std::vector<std::string>& ProfanityFilter::Words() {
    if (!loaded) {
        // Set before loading, so missing lists are logged once and the filter then finds nothing.
        loaded = true;
        if (auto text = Resources::LoadText(resourcePath))
            words = ParseWordLists(*text);
        else
            Log::Error(std::string("Profanity filter: no word lists at ") + resourcePath);
    }
    return words;
}

bool ProfanityFilter::HasBadWord(std::string_view text) {
    bool bad = false;
    ForEachBadWord(text, Words(), [&bad](size_t, size_t) { bad = true; });
    return bad;
}

bool ProfanityFilter::HasBadPunctuation(std::string_view text) {
    std::string joined;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // Spaces are kept so that separate words do not run together: "b.a.d" becomes "bad", but
        // "b a d" stays three words.
        if (IsWordByte(c) || std::isspace(c)) joined.push_back(ch);
    }
    return HasBadWord(joined);
}

std::string ProfanityFilter::ReplaceBadWords(std::string_view text) {
    std::string out(text);
    // Each replacement has the length of what it replaces, so positions found in text stay right
    // in out: "a bad day" with "bad" listed replaces 3 bytes from 2 and gives "a *** day".
    ForEachBadWord(text, Words(), [&out](size_t begin, size_t length) { out.replace(begin, length, length, '*'); });
    return out;
}
