#pragma once
// The profanity filter for texts that players type (names, clan tags and links, chat): a
// bad-word check over the word lists of "Localization/BadWords", a punctuation check, and
// the replacement of listed words. Words match whole and without regard to case. A static
// class; the lists are read once, on first use, on the game thread.
#include <string>
#include <string_view>
#include <vector>

class ProfanityFilter {
public:
    // Whether the text holds a listed word.
    static bool HasBadWord(std::string_view text);
    // The punctuation check: whether a listed word hides behind marks between its letters
    // ("b.a.d", "b_a_d"): marks inside a run of non-space characters are dropped before
    // the words are checked.
    static bool HasBadPunctuation(std::string_view text);
    // The text with each listed word replaced by as many '*' as it has bytes.
    static std::string ReplaceBadWords(std::string_view text);
    // Replaces the lists (tests, or another language's lists); empty reloads on next use.
    static void SetWordLists(std::vector<std::string> words);
    // Reads lines of words; a line beginning with '#' names a list and is skipped.
    static std::vector<std::string> ParseWordLists(std::string_view text);
    static constexpr const char* resourcePath = "Localization/BadWords";

private:
    static const std::vector<std::string>& Words();
    static inline std::vector<std::string> words;
    static inline bool loaded = false;
};
