#pragma once
// The reader of online-service replies as it was before it read in one pass: for every
// block it searched the rest of the text for the closing tag, which made a reply of many
// unclosed tags take quadratic time. Kept here, small inputs only, as the answer the
// one-pass reader must give on every reply (the tests' table, the fuzz target).
// SameAnswers asks both readers every question about every name the text could hold.
#include <string>
#include <string_view>
#include <vector>

#include "online/CloudSave_Reply.h"

namespace cloudreply {

class ReferenceReply {
public:
    explicit ReferenceReply(std::string_view text) {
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
                position = open + 1;
                continue;
            }
            const std::string name(text.substr(nameStart, cursor - nameStart));
            if (closing) {
                position = cursor + 1;
                continue;
            }
            if (text[cursor] == '=') {
                const std::size_t end = text.find('>', cursor + 1);
                if (end == std::string_view::npos) break;
                items.push_back({Kind::Tag, name, std::string(text.substr(cursor + 1, end - cursor - 1))});
                position = end + 1;
                continue;
            }
            const std::size_t valueStart = cursor + 1;
            const std::string close = "</" + name + ">";
            const std::size_t end = text.find(close, valueStart);
            if (end == std::string_view::npos) {
                items.push_back({Kind::Marker, name, {}});
                position = valueStart;
            } else {
                items.push_back({Kind::Block, name, std::string(text.substr(valueStart, end - valueStart))});
                position = end + close.size();
            }
        }
    }

    bool HasMarker(const std::string& name) const {
        for (const Item& item : items)
            if (item.kind != Kind::Tag && item.name == name) return true;
        return false;
    }
    bool Tag(const std::string& name, std::string& value) const { return First(Kind::Tag, name, value); }
    bool Block(const std::string& name, std::string& value) const { return First(Kind::Block, name, value); }
    std::vector<std::string> Blocks(const std::string& name) const {
        std::vector<std::string> values;
        for (const Item& item : items)
            if (item.kind == Kind::Block && item.name == name) values.push_back(item.value);
        return values;
    }

    static bool IsNameChar(char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    }

private:
    enum class Kind { Marker, Tag, Block };
    struct Item {
        Kind kind;
        std::string name;
        std::string value;
    };
    bool First(Kind kind, const std::string& name, std::string& value) const {
        value.clear();
        for (const Item& item : items) {
            if (item.kind == kind && item.name == name) {
                value = item.value;
                return true;
            }
        }
        return false;
    }
    std::vector<Item> items;
};

// Every name that follows a "<" or a "</" in the text: the only names either reader can
// answer for.
inline std::vector<std::string> CandidateNames(std::string_view text) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        std::size_t start = i + 1;
        if (start < text.size() && text[start] == '/') ++start;
        std::size_t end = start;
        while (end < text.size() && ReferenceReply::IsNameChar(text[end])) ++end;
        if (end > start) names.emplace_back(text.substr(start, end - start));
    }
    return names;
}

// The name of the first question on which the readers differ; empty when they agree on
// all of them.
inline std::string FirstDifference(std::string_view text) {
    const CloudSave_Reply reply(text);
    const ReferenceReply reference(text);
    for (const std::string& name : CandidateNames(text)) {
        if (reply.HasMarker("<" + name + ">") != reference.HasMarker(name)) return "marker " + name;
        std::string ours, theirs;
        if (reply.GetValueOfTag("<" + name + "=", ours) != reference.Tag(name, theirs) || ours != theirs)
            return "tag " + name;
        if (reply.GetValueInsideTag(name, ours) != reference.Block(name, theirs) || ours != theirs)
            return "block " + name;
        if (reply.GetValuesInsideTags(name) != reference.Blocks(name)) return "blocks " + name;
    }
    return {};
}

}  // namespace cloudreply
