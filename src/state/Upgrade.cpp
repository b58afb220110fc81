#include "state/Upgrade.h"

#include <cstdint>

#include "platform/log/Log.h"
#include "platform/text/Invariant.h"

namespace {
bool InRange(int i) { return i >= 0 && i < Upgrade::flagCount; }

// The start of a text for a log line; save texts can come from outside and be long.
std::string Excerpt(std::string_view text) {
    return text.size() <= 40 ? std::string(text) : std::string(text.substr(0, 40)) + "...";
}
}  // namespace

void Upgrade::Init() { u.assign(flagCount, 0); }

// Out-of-range numbers and a set without flags are caller faults: they are logged and
// change nothing, so a bad number never reaches past the 32 flags.
int Upgrade::GetVal(int i) const {
    if (!InRange(i) || u.size() < flagCount) {
        Log::Error("Upgrade.GetVal: no flag " + std::to_string(i));
        return 0;
    }
    return u[static_cast<std::size_t>(i)];
}

void Upgrade::SetVal(int i, int val) {
    if (!InRange(i) || u.size() < flagCount) {
        Log::Error("Upgrade.SetVal: no flag " + std::to_string(i));
        return;
    }
    u[static_cast<std::size_t>(i)] = val;
}

void Upgrade::Add(int i) { SetVal(i, 1); }
void Upgrade::Remove(int i) { SetVal(i, 0); }

bool Upgrade::Has(int i) const {
    if (i == 0) return true;
    if (i < 1 || i >= flagCount || u.size() < flagCount) return false;
    return u[static_cast<std::size_t>(i)] != 0;
}

int Upgrade::Count() const {
    int n = 0;
    for (int32_t v : u)
        if (v != 0) ++n;
    return n;
}

bool Upgrade::HasFlag(int p) const {
    // p - 22 computed in 64 bits so that any int is a valid argument.
    int64_t i = static_cast<int64_t>(p) - firstFlagParty;
    if (i < 0 || i >= flagCount || u.size() < flagCount) return false;
    return u[static_cast<std::size_t>(i)] != 0;
}

void Upgrade::AddFlag(int p) {
    int64_t i = static_cast<int64_t>(p) - firstFlagParty;
    if (i < 0 || i >= flagCount) return;
    // A pirate-flag set that was never initialised gets its flags here rather than
    // losing the flag.
    if (u.size() < flagCount) Init();
    u[static_cast<std::size_t>(i)] = 1;
}

std::string Upgrade::GetSaveString() const {
    uint32_t mask = 0;
    for (std::size_t i = 0; i < u.size() && i < flagCount; ++i)
        if (u[i] != 0) mask |= uint32_t{1} << i;
    return Invariant::ToString(static_cast<int32_t>(mask));
}

bool Upgrade::LoadFromString(std::string_view str) {
    if (u.size() < flagCount) Init();
    int32_t value = 0;
    if (!Invariant::TryParseInt(str, value)) {
        Log::Error("Upgrade.LoadFromString: not a 32-bit integer: \"" + Excerpt(str) + "\"");
        return false;
    }
    const uint32_t mask = static_cast<uint32_t>(value);
    for (int i = 0; i < flagCount; ++i) u[static_cast<std::size_t>(i)] = (mask >> i) & 1u;
    return true;
}

void Upgrade::Print(std::string_view) const {}
