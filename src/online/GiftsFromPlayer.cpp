/*
 * Reads gifts out of the service's text, hands them to the player or sends them back, and
 * remembers in Prefs what was done. Two keys are shared by all the functions: the ids already
 * taken and the refusals not yet confirmed. Parse leaves out gifts whose ids are in the first,
 * Give and Refuse add to it, and ForgetTaken removes from it. Refusals are stored before they are
 * sent and leave the store when the service confirms them.
 */
#include "online/GiftsFromPlayer.h"

#include <algorithm>

#include "online/CloudSave_Utils.h"
#include "online/MultiplayerWWW.h"
#include "platform/io/Prefs.h"
#include "platform/log/Log.h"
#include "platform/text/StringUtil.h"
#include "platform/text/Utf16.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"

namespace {

// A field that ParseInt rejects is skipped, so one damaged entry does not lose the rest of the
// ids.
std::vector<int32_t> ReadIds(const std::string& text) {
    std::vector<int32_t> ids;
    for (const std::string& field : StringUtil::Split(text, ';')) {
        int value = 0;
        if (CloudSave_Utils::ParseInt(field, value)) ids.push_back(value);
    }
    return ids;
}

std::vector<int32_t> TakenIds() { return ReadIds(Prefs::GetString(GiftsFromPlayer::takenKey)); }

// An empty list removes the key instead of storing an empty text. There is no Prefs::Save here;
// that is left to the caller.
void StoreTaken(const std::vector<int32_t>& ids) {
    if (ids.empty()) Prefs::DeleteKey(GiftsFromPlayer::takenKey);
    else Prefs::SetString(GiftsFromPlayer::takenKey, GiftsFromPlayer::JoinIds(ids));
}

// One kept refusal: "receiver|item|message" (none of the three holds "|" or a line break).
std::vector<std::string> PendingRefusals() {
    std::vector<std::string> lines;
    // Empty lines are dropped, so a missing key gives an empty list and not one blank refusal.
    for (const std::string& line : StringUtil::Split(Prefs::GetString(GiftsFromPlayer::refusalsKey), '\n'))
        if (!line.empty()) lines.push_back(line);
    return lines;
}

void StorePendingRefusals(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    if (text.empty()) Prefs::DeleteKey(GiftsFromPlayer::refusalsKey);
    else Prefs::SetString(GiftsFromPlayer::refusalsKey, text);
    Prefs::Save();
}

void SendRefusal(const std::string& line) {
    const std::vector<std::string> f = StringUtil::Split(line, '|');
    if (f.size() != 3) return;
    // Both callbacks hold their own copy of the line, because they run after this function has
    // returned. They read the stored list anew instead of using an earlier copy, since other
    // answers may have changed it in the meantime.
    const auto keep = [line] {
        std::vector<std::string> lines = PendingRefusals();
        // The line is normally stored already, by Refuse or by an earlier attempt, so a failed
        // send must not add it once more.
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
        StorePendingRefusals(lines);
    };
    const auto drop = [line] {
        std::vector<std::string> lines = PendingRefusals();
        std::erase(lines, line);
        StorePendingRefusals(lines);
    };
    // Only a confirmed answer removes the line; a reply without confirmation and a failed request
    // both keep it for SendPendingRefusals.
    MultiplayerWWW::AddPlayerGift(
        f[0], f[1], f[2], [keep, drop](bool ok) { ok ? drop() : keep(); }, [keep](MultiplayerWWWErrorCode) { keep(); });
}

}  // namespace

// Writes the form that ReadIds takes apart again: 4 and 9 become "4;9", and no ids give an empty
// text.
std::string GiftsFromPlayer::JoinIds(const std::vector<int32_t>& ids) {
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) text += (i ? ";" : "") + std::to_string(ids[i]);
    return text;
}

std::vector<GiftsFromPlayer> GiftsFromPlayer::Parse(const std::string& text, std::vector<int32_t>& ids) {
    std::vector<GiftsFromPlayer> groups;
    const std::vector<int32_t> taken = TakenIds();
    for (const std::string& block : CloudSave_Utils::GetValuesInsideTags(text, "ITEM")) {
        GiftItem item;
        int32_t giver = 0;
        std::string message;
        bool haveItem = false;
        for (const std::string& pair : StringUtil::Split(block, ',')) {
            // Splits at the first "=" only, since values may contain more of them: "ITEM=gold=50"
            // gives the key ITEM and the value "gold=50", which is split once more below into
            // "gold" and 50.
            const std::size_t eq = pair.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = Utf16::ToUpper(StringUtil::Trim(std::string_view(pair).substr(0, eq)));
            const std::string value = StringUtil::Trim(std::string_view(pair).substr(eq + 1));
            int number = 0;
            if (key == "ID" && CloudSave_Utils::ParseInt(value, number)) item.gift_id = number;
            else if (key == "GIVER_ID" && CloudSave_Utils::ParseInt(value, number)) giver = number;
            else if (key == "MESSAGE") CloudSave_Utils::DecodeBase64(value, message);
            else if (key == "ITEM") {
                const std::size_t at = value.find('=');
                if (at == std::string::npos) continue;
                const std::string what = Utf16::ToLower(value.substr(0, at));
                if (what == "gold") {
                    // An amount that cannot be read, or one of zero or less, leaves haveItem
                    // false, and the gift is then logged and skipped.
                    haveItem = CloudSave_Utils::ParseInt(value.substr(at + 1), number) && number > 0;
                    item.mode = 2;
                    item.goldValue = number;
                } else {
                    // Everything that is not gold is taken as an encoded ship line. Only the
                    // decoding is checked here; the record itself is checked in ReadGiftShip when
                    // the gift is given.
                    haveItem = CloudSave_Utils::DecodeBase64(value.substr(at + 1), item.shipSave);
                    item.mode = 3;
                }
            }
        }
        // Listed before the checks below, so that unreadable gifts and gifts taken earlier are
        // reported in ids as well.
        ids.push_back(item.gift_id);
        if (!haveItem) {
            Log::Error("Gift " + std::to_string(item.gift_id) + " holds no gift that can be read");
            continue;
        }
        if (std::find(taken.begin(), taken.end(), item.gift_id) != taken.end()) continue;
        // A full group no longer matches: of seven new gifts from one giver, the first five share
        // a group, the sixth opens a second one and the seventh joins it.
        auto group = std::find_if(groups.begin(), groups.end(), [giver](const GiftsFromPlayer& g) {
            return g.giver_id == giver && static_cast<int>(g.items.size()) < maxItemsPerGroup;
        });
        if (group == groups.end()) {
            groups.push_back({giver, {}, {}});
            group = groups.end() - 1;
        }
        // The first message that is not empty stands for the whole group.
        if (group->message.empty()) group->message = message;
        group->items.push_back(std::move(item));
    }
    return groups;
}

std::shared_ptr<Manifest> GiftsFromPlayer::ReadGiftShip(const std::string& line) {
    auto record = std::make_shared<Manifest>();
    // A line from another player: read as outside data (no purchase information), then
    // held to the limits of its type.
    if (!record->LoadFromString(line, true) || !ShipData::GetOrNull(record->typeID)) {
        Log::Error("Gift ship line that cannot be used: " + line.substr(0, 80));
        return nullptr;
    }
    record->ClampToMaxValues();
    return record;
}

void GiftsFromPlayer::Give() const {
    std::vector<int32_t> taken = TakenIds();
    for (const GiftItem& item : items) {
        if (item.mode == 2) {
            Player::AddGold(item.goldValue);
        } else if (std::shared_ptr<Manifest> record = ReadGiftShip(item.shipSave)) {
            // The area is overwritten with the player's current one before the ship is created, so
            // the value in the sender's record has no effect.
            record->area = Player::area;
            Player::CreateGiftShip(record);
        }
        // The id is noted even when the ship line could not be used, so such a gift is not offered
        // again.
        taken.push_back(item.gift_id);
    }
    StoreTaken(taken);
}

void GiftsFromPlayer::Refuse() const {
    std::vector<std::string> lines = PendingRefusals();
    // Encoding keeps the separators "|" and line break out of the stored line. Giver 17 and 50
    // gold give "17|gold=50|" followed by the encoded message.
    const std::string back = CloudSave_Utils::EncodeBase64(refuseMessage);
    std::vector<std::string> sent;
    for (const GiftItem& item : items) {
        const std::string what =
            item.mode == 2 ? "gold=" + std::to_string(item.goldValue) : "ship=" + CloudSave_Utils::EncodeBase64(item.shipSave);
        sent.push_back(std::to_string(giver_id) + "|" + what + "|" + back);
    }
    // Kept first, so that a run that ends before the answer still sends them later.
    lines.insert(lines.end(), sent.begin(), sent.end());
    StorePendingRefusals(lines);
    std::vector<int32_t> taken = TakenIds();
    for (const GiftItem& item : items) taken.push_back(item.gift_id);
    StoreTaken(taken);
    // Sent last, because the answers change the stored list and need to find these lines already
    // in it.
    for (const std::string& line : sent) SendRefusal(line);
}

void GiftsFromPlayer::SendPendingRefusals() {
    // The loop runs over its own copy of the list, so answers that rewrite the stored one do not
    // disturb it.
    for (const std::string& line : PendingRefusals()) SendRefusal(line);
}

void GiftsFromPlayer::ForgetTaken(const std::vector<int32_t>& ids) {
    std::vector<int32_t> taken = TakenIds();
    // With 4, 9 and 12 taken and 9 reported, 4 and 12 remain. Ids that were not in the taken list
    // are ignored.
    std::erase_if(taken, [&](int32_t id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); });
    StoreTaken(taken);
    Prefs::Save();
}
