/*
 * Wraps text by adding up character widths, each found by putting the character into the mesh
 * itself and reading its drawn box. FitToWidth takes the mesh's text, splits it at line feeds,
 * lets wrapLine break each part and writes the joined result back. The widths in dict_ hold good
 * only while the mesh's font, size and scale stay the same; resetDictionary measures afresh. Since
 * measuring overwrites the mesh's text, getSpace, GetTextWidth and wrapLine save it first and put
 * it back.
 */
#include "ui/TextSize.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/text/Utf16.h"
#include "ui/LayoutMath.h"
#include "ui/MUI_data.h"
#include "ui/MUI_setup_LineBreak.h"

// A null mesh is allowed: nothing is measured and the widths come out as 0.
TextSize::TextSize(TextMesh* mesh) : textMesh_(mesh) {
    if (mesh) renderer_ = mesh->GetComponent<Renderer>();
    getSpace();
}

float TextSize::DrawnWidth() const {
    if (!textMesh_) return 0;
    return LayoutMath::DrawnBounds(textMesh_->gameObject()).size().x;
}

void TextSize::getSpace() {
    if (!textMesh_) return;
    const std::string earlier = textMesh_->text();
    textMesh_->SetText("a");
    const float a = DrawnWidth();
    textMesh_->SetText("a a");
    const float aa = DrawnWidth();
    dict_[u'a'] = a;
    // If "a" is 2 wide and "a a" is 5, the space is 1.
    dict_[u' '] = aa - 2 * a;
    textMesh_->SetText(earlier);
}

float TextSize::CharWidth(char16_t c) {
    if (auto it = dict_.find(c); it != dict_.end()) return it->second;
    if (!textMesh_) return 0;
    textMesh_->SetText(Utf16::ToUtf8(std::u16string(1, c)));
    const float w = DrawnWidth();
    dict_.emplace(c, w);
    return w;
}

float TextSize::SumWidths(std::u16string_view text) {
    float sum = 0;
    for (char16_t c : text) sum += CharWidth(c);
    return sum;
}

float TextSize::GetTextWidth(const std::string& text) {
    if (!textMesh_) return 0;
    const std::string earlier = textMesh_->text();
    const float sum = SumWidths(Utf16::ToUtf16(text));
    if (textMesh_->text() != earlier) textMesh_->SetText(earlier);
    return sum;
}

float TextSize::width() { return textMesh_ ? GetTextWidth(textMesh_->text()) : 0; }

float TextSize::height() const {
    return textMesh_ ? LayoutMath::DrawnBounds(textMesh_->gameObject()).size().y : 0;
}

std::string TextSize::RemoveLineBreaks(const std::string& text, int leaveFirstN) {
    std::string out = text;
    int seen = 0;
    // Only line feeds raise seen, as && stops at other characters: with leaveFirstN 1, the second
    // line feed is the first one replaced.
    for (char& c : out)
        if (c == '\n' && seen++ >= leaveFirstN) c = ' ';
    return out;
}

std::string TextSize::RemoveSingleLineBreaks(const std::string& text, int leaveFirstN) {
    std::string out = text;
    int seen = 0;
    // Both neighbours stay in range this way. Comparing i + 1 with the size also holds for an
    // empty text, where size() - 1 would wrap around.
    for (size_t i = 1; i + 1 < out.size(); ++i) {
        // Judged on the original text, so a break turned into a space does not make its
        // neighbour look single.
        if (text[i] != '\n' || text[i - 1] == '\n' || text[i + 1] == '\n') continue;
        if (seen++ >= leaveFirstN) out[i] = ' ';
    }
    return out;
}

void TextSize::FitToWidth(float wantedWidth, bool removeLineBreaks, bool removeSingleLineBreaks,
                          int leaveFirstNbreaks, bool justifyLines, bool resetDictionary) {
    if (!textMesh_) return;
    if (resetDictionary) {
        dict_.clear();
        getSpace();
    }
    // The sum treats all lines as one, so a text whose lines each fit can still pass this point
    // and be wrapped.
    if (width() <= wantedWidth) return;
    std::string text = textMesh_->text();
    textMesh_->SetText("");
    if (!MUI_setup_LineBreak::dontRemoveLineBreaks) {
        // With both flags set, only single line feeds are removed.
        if (removeSingleLineBreaks) text = RemoveSingleLineBreaks(text, leaveFirstNbreaks);
        else if (removeLineBreaks) text = RemoveLineBreaks(text, leaveFirstNbreaks);
    }
    const std::u16string all = Utf16::ToUtf16(text);
    std::u16string wrapped;
    size_t start = 0;
    while (true) {
        // Each part between line feeds is wrapped alone and its line feed put back, so the
        // remaining breaks survive.
        size_t end = all.find(u'\n', start);
        std::u16string_view part(all.data() + start,
                                 (end == std::u16string::npos ? all.size() : end) - start);
        wrapped += wrapLine(part, wantedWidth, justifyLines);
        if (end == std::u16string::npos) break;
        wrapped += u'\n';
        start = end + 1;
    }
    textMesh_->SetText(Utf16::ToUtf8(wrapped));
}

namespace {
bool IsLatinLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

std::u16string SpacesToLineFeeds(std::u16string word) {
    for (char16_t& c : word)
        if (c == u' ') c = u'\n';
    return word;
}
}  // namespace

std::u16string TextSize::wrapLine(std::u16string_view line, float wantedWidth, bool justify) {
    if (wantedWidth == 0 || line.empty()) return std::u16string(line);
    const std::string earlier = textMesh_ ? textMesh_->text() : std::string();
    int latin = 0;
    for (char16_t c : line) latin += IsLatinLetter(c);
    // Breaking between characters needs the setting and at most half Latin letters; the division
    // rounds down, so 5 characters allow 2.
    const bool characterMode =
        MUI_data::lineBreakCH && latin <= static_cast<int>(line.size()) / 2;
    justify = justify && !characterMode;

    // A word carries the space before it. If the word fits, the space stays; if not,
    // SpacesToLineFeeds turns that space into the break. With widths of 1 and wantedWidth 6, "aa
    // bb cc" becomes "aa bb" and "cc".
    std::u16string result, word;
    float wordWidth = 0, lineWidth = 0;
    std::vector<std::u16string> words;
    const size_t last = line.size() - 1;
    for (size_t i = 0; i < line.size(); ++i) {
        const char16_t c = line[i];
        const float w = CharWidth(c);
        if (c == u' ' || i == last) {
            if (i == last && c != u' ') word += c;
            if (lineWidth + wordWidth < wantedWidth) {
                lineWidth += wordWidth;
                if (justify) {
                    words.push_back(word);
                    // The last line is passed wantedWidth as its own width, which leaves no free
                    // room, so it is not stretched.
                    if (i == last) result += JustifyLine(words, wantedWidth, wantedWidth);
                } else {
                    result += word;
                }
            } else {
                if (justify) {
                    result += JustifyLine(words, lineWidth, wantedWidth);
                    words.clear();
                    words.push_back(SpacesToLineFeeds(word));
                    if (i == last) result += JustifyLine(words, wantedWidth, wantedWidth);
                } else {
                    result += SpacesToLineFeeds(word);
                }
                lineWidth = wordWidth;
            }
            word.clear();
            wordWidth = 0;
        }
        // Two neighbours above 0xFF may part without a space. With widths of 1 and wantedWidth 4,
        // the break comes before the fourth character of a longer run.
        if (characterMode && i > 0 && c > 0xFF && line[i - 1] > 0xFF &&
            lineWidth + wordWidth + w >= wantedWidth) {
            result += word;
            result += u'\n';
            lineWidth = 0;
            wordWidth = 0;
            word.clear();
        }
        word += c;
        wordWidth += w;
    }
    if (textMesh_ && textMesh_->text() != earlier) textMesh_->SetText(earlier);
    return result;
}

std::u16string TextSize::JustifyLine(const std::vector<std::u16string>& words, float lineWidth,
                                     float wantedWidth) {
    if (words.empty()) return {};
    std::vector<std::u16string> out = words;
    const float space = CharWidth(u' ');
    const float free = wantedWidth - lineWidth;
    if (space > 0 && free >= space) {
        // The nearest whole number of spaces, an exact half rounded down.
        const float q = free / space;
        // Room for 3.5 spaces gives 3, room for 3.6 gives 4.
        int k = static_cast<int>(std::floor(q));
        if (q - k > 0.5f) ++k;
        // Spaces go round all words but the last: 3 spaces over 3 words give the first 2 and the
        // second 1. A lone word takes them all.
        const size_t targets = out.size() > 1 ? out.size() - 1 : 1;
        for (int n = 0; n < k; ++n) out[static_cast<size_t>(n) % targets] += u' ';
    }
    std::u16string joined;
    for (const auto& w : out) joined += w;
    return joined;
}
