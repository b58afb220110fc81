#pragma once
// A reply of the online service read as its top-level items: markers ("<LOGIN_OK>"),
// value tags ("<ACCOUNT_ID=5>") and blocks ("<SAVE_DATA>...</SAVE_DATA>"). Text inside a
// tag's value or a block's value is never taken for an item of its own, so a text that a
// player chose (a clan tag, a gift note, the save) cannot plant a marker or a tag. On a
// reply without such planted text it answers what a search of the raw text would. The
// text is read in one pass (a block's end is looked up, not searched for), so the time
// grows with the length of the reply, however many of its tags are never closed.
#include <string>
#include <string_view>
#include <vector>

class CloudSave_Reply {
public:
    explicit CloudSave_Reply(std::string_view text);

    // The marker with its brackets ("<OK>"); a block of that name counts too.
    bool HasMarker(std::string_view marker) const;
    // The first top-level tag that begins with `tagStart` ("<ACCOUNT_ID=").
    bool GetValueOfTag(std::string_view tagStart, std::string& value) const;
    // As GetValueOfTag, the value read as a decimal 32-bit integer; false and 0 otherwise.
    bool GetIntValueOfTag(std::string_view tagStart, int& value) const;
    // The first top-level block of that name (without brackets).
    bool GetValueInsideTag(std::string_view name, std::string& value) const;
    std::vector<std::string> GetValuesInsideTags(std::string_view name) const;

private:
    enum class Kind { Marker, Tag, Block };
    struct Item {
        Kind kind;
        std::string name;
        std::string value;
    };
    std::vector<Item> items_;
};
