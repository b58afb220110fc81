/*
 * Turns a captain's number into its member name and builds translation keys and material paths
 * from that name, so the name table links numbers to resources. An instance holds the values given
 * by Init and caches its portrait.
 */
#include "state/Captain.h"

#include <array>
#include <string_view>

#include "frame/Trl.h"
#include "platform/core/ToInt.h"
#include "platform/render/Materials.h"
#include "state/eCaptain.h"

namespace {
// Indexed by captain number, so the order must match eCaptain. "none" at 0 and "num" at 18 are
// entries too, which makes IsRosterValue accept 0 to 18.
constexpr std::array<std::string_view, 19> captainNames = {
    "none",     "Varnholt", "Quessel", "Morvath", "Tellquin", "Brasken", "Ishwen",
    "Coldray",  "Duskmar",  "Wrenfold", "Ulvaric", "Liraveth", "Soveen",  "Tamsyl",
    "Mage",     "Bosun",    "Smuggler", "Orrick",  "num"};

bool IsRosterValue(int id) { return id >= 0 && id < static_cast<int>(captainNames.size()); }
}  // namespace

std::string Captain::EnumName(int id) {
    if (IsRosterValue(id)) return std::string(captainNames[static_cast<std::size_t>(id)]);
    return std::to_string(id);
}

void Captain::Init(int iid, int ilevel, int iexp) {
    id = iid;
    level = ilevel;
    exp = iexp;
}

std::string Captain::GetName(int id) { return Trl::Get("tCharacterName_" + EnumName(id)); }

std::string Captain::GetShortDescription(int id) { return Trl::Get("tCharacterShort_" + EnumName(id)); }

std::string Captain::GetDescription(int id) { return Trl::Get("tCharacterDesc_" + EnumName(id)); }

std::shared_ptr<Material> Captain::GetPortrait(int id) {
    if (!IsRosterValue(id)) return nullptr;
    return Materials::Load("Captains/" + EnumName(id));
}

std::shared_ptr<Material> Captain::GetPortrait() {
    // A portrait that could not be loaded stays null, so the next call tries again.
    if (!portrait) portrait = GetPortrait(id);
    return portrait;
}

bool Captain::IsPremium(int id) {
    return id == ToInt(eCaptain::Brasken) || id == ToInt(eCaptain::Ulvaric) ||
           id == ToInt(eCaptain::Tamsyl) || id == ToInt(eCaptain::Orrick);
}
