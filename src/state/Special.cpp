/*
 * Keeps the counters in one array that is created on first use, so a fresh object works without a
 * call to Init. Saving writes the array as text, and loading parses into a copy that replaces the
 * array only once the parts it uses have been read.
 */
#include "state/Special.h"

#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"

namespace {
bool InRange(int i) { return i >= 0 && i < Special::count; }
}  // namespace

void Special::Init() { u.assign(count, 0); }

void Special::EnsureMade() {
    // An array of any other size is replaced by zeros, not padded, so its old values are lost.
    if (u.size() != static_cast<std::size_t>(count)) Init();
}

void Special::SetVal(int i, int val) {
    EnsureMade();
    if (!InRange(i)) {
        Log::Error("Special: counter index " + std::to_string(i) + " out of range");
        return;
    }
    u[static_cast<std::size_t>(i)] = val;
}

int Special::GetVal(int i) {
    EnsureMade();
    if (!InRange(i)) {
        Log::Error("Special: counter index " + std::to_string(i) + " out of range");
        return 0;
    }
    return u[static_cast<std::size_t>(i)];
}

bool Special::Has(int i) {
    EnsureMade();
    // Unlike GetVal, an index out of range is answered with false and not logged.
    return InRange(i) && u[static_cast<std::size_t>(i)] > 0;
}

std::string Special::GetSaveString() {
    EnsureMade();
    std::string out;
    for (int32_t v : u) {
        out += std::to_string(v);
        out += '|';
    }
    return out;
}

bool Special::LoadFromString(std::string_view str) {
    EnsureMade();
    // Starting from the current values lets short or empty parts leave counters alone: "3||1" sets
    // counters 0 and 2 and keeps the rest.
    std::vector<int32_t> next = u;
    auto parts = StringUtil::Split(std::string(str), '|');
    for (std::size_t i = 0; i < parts.size() && i < static_cast<std::size_t>(count); ++i) {
        if (parts[i].empty()) continue;
        int32_t value = 0;
        if (!Invariant::TryParseInt(parts[i], value)) {
            // A damaged save: keep the counters as they were rather than half-read.
            Log::Error("Special: unreadable counter \"" + parts[i] + "\"");
            return false;
        }
        next[i] = value;
    }
    // Only the repair kits are raised to 0; another negative counter stays and Has reads it as not
    // held.
    if (next[0] < 0) next[0] = 0;
    u = std::move(next);
    return true;
}

void Special::AddRepairKit(int i) {
    EnsureMade();
    // Widened so that a huge addition cannot overflow the counter.
    int64_t v = static_cast<int64_t>(u[0]) + i;
    if (v < 0) v = 0;
    if (v > INT32_MAX) v = INT32_MAX;
    u[0] = static_cast<int32_t>(v);
}

void Special::SetRepairKitCount(int cnt) {
    EnsureMade();
    u[0] = cnt < 0 ? 0 : cnt;
}

int Special::GetRepairKitCount() {
    EnsureMade();
    return u[0];
}

void Special::SetPremiumSpecialBonus(int bonus) { SetVal(bonus, 1); }

void Special::TestResetPremiumSpecials() {
    EnsureMade();
    for (int i = 0; i < count; ++i)
        if (i != 6) u[static_cast<std::size_t>(i)] = 0;
}
