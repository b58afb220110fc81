#include "online/CloudSave_Reply.h"

#include "online/CloudSave_Utils.h"

namespace {

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// "<NAME=" or "<NAME>" without the brackets: the name, or empty when `text` is no tag start.
std::string_view TagName(std::string_view tagStart, char end) {
    if (tagStart.size() < 3 || tagStart.front() != '<' || tagStart.back() != end) return {};
    return tagStart.substr(1, tagStart.size() - 2);
}

}  // namespace

CloudSave_Reply::CloudSave_Reply(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t open = text.find('<', position);
        if (open == std::string_view::npos) break;
        std::size_t cursor = open + 1;
        const bool closing = cursor < text.size() && text[cursor] == '/';
        if (closing) ++cursor;
        const std::size_t nameStart = cursor;
        while (cursor < text.size() && IsNameChar(text[cursor])) ++cursor;
        if (cursor == nameStart || cursor >= text.size() || (text[cursor] != '=' && text[cursor] != '>') ||
            (closing && text[cursor] != '>')) {
            position = open + 1;  // a "<" of plain text
            continue;
        }
        const std::string name(text.substr(nameStart, cursor - nameStart));
        if (closing) {  // a closing tag without its opening one
            position = cursor + 1;
            continue;
        }
        if (text[cursor] == '=') {
            const std::size_t end = text.find('>', cursor + 1);
            if (end == std::string_view::npos) break;
            items_.push_back({Kind::Tag, name, std::string(text.substr(cursor + 1, end - cursor - 1))});
            position = end + 1;
            continue;
        }
        const std::size_t valueStart = cursor + 1;
        const std::string close = "</" + name + ">";
        const std::size_t end = text.find(close, valueStart);
        if (end == std::string_view::npos) {
            items_.push_back({Kind::Marker, name, {}});
            position = valueStart;
        } else {
            items_.push_back({Kind::Block, name, std::string(text.substr(valueStart, end - valueStart))});
            position = end + close.size();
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
