#include "state/Captains.h"

#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "state/Captain.h"
#include "state/Manifest.h"

namespace {
// The captains a set can carry: the roster values 1 to 17. Ids outside it come only from
// damaged or hostile text and are refused, so no out-of-roster id ever sits in a set.
bool IsCaptainId(int id) { return id >= 1 && id < Captains::slotCount; }

std::string Excerpt(std::string_view text) {
    return text.size() <= 40 ? std::string(text) : std::string(text.substr(0, 40)) + "...";
}
}  // namespace

bool Captains::AddCaptain(std::shared_ptr<Captain> nc) {
    if (!nc || !IsCaptainId(nc->id)) return false;
    if (captain.empty()) captain.assign(slotCount, nullptr);
    if (HasCaptain(nc->id)) return false;
    for (auto& slot : captain) {
        if (!slot) {
            slot = std::move(nc);
            updateCaptains = true;
            return true;
        }
    }
    return false;
}

bool Captains::AddCaptain(int id, int level, int exp) {
    if (!IsCaptainId(id)) return false;
    auto nc = std::make_shared<Captain>();
    nc->Init(id, level, exp);
    return AddCaptain(std::move(nc));
}

bool Captains::AddCaptain(int id) { return AddCaptain(id, 1, 0); }

void Captains::AddCaptains(const Captains& c) {
    if (&c == this) return;
    for (const auto& slot : c.captain)
        if (slot) AddCaptain(slot);
}

bool Captains::RemoveCaptain(int id) {
    if (!IsCaptainId(id)) return false;
    for (auto& slot : captain) {
        if (slot && slot->id == id) {
            slot.reset();
            updateCaptains = true;
            return true;
        }
    }
    return false;
}

std::shared_ptr<Captain> Captains::GetCaptain(int id) const {
    if (!IsCaptainId(id)) return nullptr;
    for (const auto& slot : captain)
        if (slot && slot->id == id) return slot;
    return nullptr;
}

bool Captains::HasCaptain(int id) const { return GetCaptain(id) != nullptr; }

int Captains::GetCount() const {
    int n = 0;
    for (const auto& slot : captain)
        if (slot) ++n;
    return n;
}

void Captains::ClearCaptains() {
    captain.clear();
    updateCaptains = true;
}

bool Captains::MoveCaptainFromshipToShip(int id, Manifest* mFrom, Manifest* mTo) {
    // A record without a set cannot take the captain: the move is refused before the
    // captain leaves mFrom, so a captain is never lost on the way.
    if (!mFrom || !mTo || !mFrom->captains || !mTo->captains) return false;
    std::shared_ptr<Captain> c = mFrom->captains->GetCaptain(id);
    if (!c) return false;
    mFrom->captains->RemoveCaptain(id);
    mTo->captains->AddCaptain(c);
    return true;
}

std::string Captains::GetSaveString() const {
    std::string s;
    for (const auto& slot : captain) {
        if (!slot) continue;
        s += Invariant::ToString(static_cast<int32_t>(slot->id));
        s += '|';
        s += Invariant::ToString(static_cast<int32_t>(slot->level));
        s += '|';
        s += Invariant::ToString(static_cast<int32_t>(slot->exp));
        s += '|';
    }
    return s;
}

bool Captains::LoadFromString(std::string_view str) {
    if (str.empty()) return true;
    std::vector<std::string> parts = StringUtil::Split(str, '|');
    // Every entry ends with '|', so the text after the last one is empty.
    if (!parts.empty() && parts.back().empty()) parts.pop_back();
    for (std::size_t i = 0; i < parts.size(); i += 3) {
        if (i + 3 > parts.size()) {
            Log::Error("Captains.LoadFromString: incomplete entry in \"" + Excerpt(str) + "\"");
            return false;
        }
        int32_t id = 0, level = 0, exp = 0;
        if (!Invariant::TryParseInt(parts[i], id) || !Invariant::TryParseInt(parts[i + 1], level) ||
            !Invariant::TryParseInt(parts[i + 2], exp)) {
            Log::Error("Captains.LoadFromString: not an integer in \"" + Excerpt(str) + "\"");
            return false;
        }
        // A repeated or out-of-roster captain is left out; the rest still loads.
        if (!AddCaptain(id, level, exp))
            Log::Warning("Captains.LoadFromString: captain " + std::to_string(id) + " not added");
    }
    return true;
}
