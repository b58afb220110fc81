#include "online/CloudSave_Reply.h"

#include <algorithm>
#include <unordered_map>

#include "online/CloudSave_Utils.h"

namespace {

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The end of the run of name characters that starts at `from`.
std::size_t NameEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && IsNameChar(text[from])) ++from;
    return from;
}

// "<NAME=" or "<NAME>" without the brackets: the name, or empty when `text` is no tag start.
std::string_view TagName(std::string_view tagStart, char end) {
    if (tagStart.size() < 3 || tagStart.front() != '<' || tagStart.back() != end) return {};
    return tagStart.substr(1, tagStart.size() - 2);
}

// Where every closing tag "</NAME>" of a text begins, by name, found in one pass. A block's
// end is then looked up instead of searched for to the end of the text, which made a reply
// of many unclosed tags cost time in the square of its length.
class ClosingTags {
public:
    explicit ClosingTags(std::string_view text) {
        for (std::size_t at = text.find("</"); at != std::string_view::npos; at = text.find("</", at)) {
            const std::size_t nameStart = at + 2;
            const std::size_t nameEnd = NameEnd(text, nameStart);
            if (nameEnd > nameStart && nameEnd < text.size() && text[nameEnd] == '>')
                positions_[text.substr(nameStart, nameEnd - nameStart)].push_back(at);
            // The name's characters hold no "<": the next closing tag starts after them.
            at = std::max(nameEnd, at + 1);
        }
    }
    // Where the first "</name>" at or after `from` begins; npos when there is none.
    std::size_t FirstFrom(std::string_view name, std::size_t from) const {
        const auto found = positions_.find(name);
        if (found == positions_.end()) return std::string_view::npos;
        const std::vector<std::size_t>& at = found->second;
        const auto next = std::lower_bound(at.begin(), at.end(), from);
        return next == at.end() ? std::string_view::npos : *next;
    }

private:
    std::unordered_map<std::string_view, std::vector<std::size_t>> positions_;
};

}  // namespace

CloudSave_Reply::CloudSave_Reply(std::string_view text) {
    const ClosingTags closings(text);
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('<', position);
        if (open == std::string_view::npos) break;
        std::size_t cursor = open + 1;
        const bool closing = cursor < text.size() && text[cursor] == '/';
        if (closing) ++cursor;
        const std::size_t nameStart = cursor;
        cursor = NameEnd(text, cursor);
        if (cursor == nameStart || cursor >= text.size() || (text[cursor] != '=' && text[cursor] != '>') ||
            (closing && text[cursor] != '>')) {
            position = open + 1;  // a "<" of plain text
            continue;
        }
        const std::string_view name = text.substr(nameStart, cursor - nameStart);
        if (closing) {  // a closing tag without its opening one
            position = cursor + 1;
            continue;
        }
        if (text[cursor] == '=') {
            const std::size_t end = text.find('>', cursor + 1);
            if (end == std::string_view::npos) break;
            items_.push_back({Kind::Tag, std::string(name), std::string(text.substr(cursor + 1, end - cursor - 1))});
            position = end + 1;
            continue;
        }
        const std::size_t valueStart = cursor + 1;
        const std::size_t end = closings.FirstFrom(name, valueStart);
        if (end == std::string_view::npos) {
            items_.push_back({Kind::Marker, std::string(name), {}});
            position = valueStart;
        } else {
            items_.push_back({Kind::Block, std::string(name), std::string(text.substr(valueStart, end - valueStart))});
            position = end + name.size() + 3;  // behind "</", the name and ">"
        }
    }
}

bool CloudSave_Reply::HasMarker(std::string_view marker) const {
    const std::string_view name = TagName(marker, '>');
    for (const Item& item : items_)
        if (item.kind != Kind::Tag && item.name == name) return true;
    return false;
}

bool CloudSave_Reply::GetValueOfTag(std::string_view tagStart, std::string& value) const {
    value.clear();
    const std::string_view name = TagName(tagStart, '=');
    for (const Item& item : items_) {
        if (item.kind == Kind::Tag && item.name == name) {
            value = item.value;
            return true;
        }
    }
    return false;
}

bool CloudSave_Reply::GetIntValueOfTag(std::string_view tagStart, int& value) const {
    value = 0;
    std::string text;
    return GetValueOfTag(tagStart, text) && CloudSave_Utils::ParseInt(text, value);
}

bool CloudSave_Reply::GetValueInsideTag(std::string_view name, std::string& value) const {
    value.clear();
    for (const Item& item : items_) {
        if (item.kind == Kind::Block && item.name == name) {
            value = item.value;
            return true;
        }
    }
    return false;
}

std::vector<std::string> CloudSave_Reply::GetValuesInsideTags(std::string_view name) const {
    std::vector<std::string> values;
    for (const Item& item : items_)
        if (item.kind == Kind::Block && item.name == name) values.push_back(item.value);
    return values;
}
