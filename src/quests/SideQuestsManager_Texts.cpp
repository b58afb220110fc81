// SideQuestsManager: the side-quest texts. Every text is a translation key picked among
// the keys of a prefix built from the giver's and the mission type's names, at a fixed
// draw index of the mission's seed, so a mission always shows the same variant.
#include <algorithm>
#include <cctype>

#include "frame/SRand.h"
#include "frame/Trl.h"
#include "platform/core/ToInt.h"
#include "platform/text/Invariant.h"
#include "platform/text/StringUtil.h"
#include "quests/SideQuestsManager.h"
#include "state/Cargo.h"
#include "state/Party.h"
#include "world/Map.h"

namespace {

using T = eSideQuestMissionType;

// Draw indices of the texts (the seeded values have their own, beside the offers).
constexpr int drawStart = 0;
// Each index goes to the draw together with the mission's seed, so every kind of text gets its own
// draw. Changing a number can switch a running mission to another variant.
constexpr int drawStory = 1;
constexpr int drawReward = 2;
// Serves both the dialogue and the status line of a failure. Their prefixes differ, so the one
// index draws from two separate key lists.
constexpr int drawFailed = 3;
constexpr int drawDone = 4;
constexpr int drawDoneReward = 5;
constexpr int drawInvite = 6;
constexpr int drawVictory = 7;
constexpr int drawDefeat = 11;
constexpr int drawStep = 13;
constexpr int drawEncounter = 19;

// The separators of the side-quest record and of the save record around it.
constexpr const char* recordSeparators = ",|;:";

// The giver's part of a key. With Tn it makes prefixes of the form tSQ_ + giver + _Descr_ + type +
// _.
std::string G(const SideQuestData& d) { return SideQuestsManager::GiverName(d.giver); }
std::string Tn(const SideQuestData& d) { return SideQuestsManager::MissionTypeName(d.currentMissionType); }

// The key at the seeded position among the keys of the prefix; empty without keys.
std::string Pick(const std::string& prefix, const SideQuestData& d, int index) {
    const std::vector<std::string> keys = Trl::GetTextsKeysWithPrefix(prefix);
    if (keys.empty()) return std::string();
    // The count is passed as the upper bound and the clamp keeps the index inside the list: with 3
    // keys, a result of 3 would become 2. The variant also depends on how many keys the prefix
    // has, so adding one can change what a running mission shows.
    const int i = SRand::Range(d.currentMissionRandSeed, index, 0, static_cast<int>(keys.size()));
    return keys[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(keys.size()) - 1))];
}

// Looks for a form of the party's name that fits the sentence, and falls back to the plain name
// when the translation has no such key. eParty::num gives an empty text, which leaves the
// parameter blank.
std::string PartyText(const char* prefix, eParty party) {
    if (party == eParty::num) return std::string();
    const std::string key = prefix + Party::EnumName(ToInt(party));
    return Trl::Has(key) ? Trl::Get(key) : Party::GetName(ToInt(party));
}

// Chooses the form by what the sentence speaks of: many ships, a town or, by default, one ship. A
// type added later gets the single-ship form unless it is listed here.
const char* PartyPrefix(T type) {
    switch (type) {
        case T::destroyManyShips: return "tParty_PlurarShipsOf_";
        case T::captureTown:
        case T::passengerTransport:
        case T::buySellGoods:
        case T::escortShip:
        case T::justForFun: return "tParty_TownOf_";
        default: return "tParty_SingularShipOf_";
    }
}

// A negative area, or one the map does not know, gives an empty text; the name is asked for only
// once the location is found.
std::string LocationName(int area) { return area >= 0 && Map::GetLocation(area) ? Map::GetLocationName(area) : ""; }

// The types whose texts can name a ship in {8}. For the others the name is not asked for and {8}
// stays empty.
bool HasShipName(T type) {
    return type == T::captureShip || type == T::captureShipWithEscort || type == T::captureShipAndDeliver ||
           type == T::escortShip;
}

// The nine parameters of the offer and description; {2} and {3} are filled by the caller.
struct Params {
    std::array<std::string, 9> p;
    // Fills what the mission record alone decides: {0} and {1} from the first target, {4} and {5}
    // from the second, {6} and {7} for a trade's goods, {8} for a ship's name. Slots not set here
    // stay empty strings.
    explicit Params(const SideQuestData& d) {
        p[0] = LocationName(d.currentMissionTargetLocation);
        p[1] = PartyText(PartyPrefix(d.currentMissionType), d.currentMissionTargetParty);
        p[4] = LocationName(d.currentMissionTarget2Location);
        p[5] = PartyText(PartyPrefix(d.currentMissionType), d.currentMissionTarget2Party);
        if (d.currentMissionType == T::buySellGoods) {
            p[6] = Invariant::ToString(SideQuestsManager::GetBuySellGoodsCargoCount(d));
            p[7] = Trl::Get("tCargoOf_" + Cargo::EnumName(SideQuestsManager::GetBuySellGoodsCargoType(d)));
        }
        if (HasShipName(d.currentMissionType)) p[8] = SideQuestsManager::GetCaptureOrEscortShipName(d);
    }
    // Hands over all nine slots, so a pattern may use some of them in any order. Callers pass
    // either a key, as for a story, or a text already fetched, as for an offer whose story slot
    // may have been cut out.
    std::string Fill(const std::string& pattern) const {
        return Trl::GetFormat(pattern, p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    }
};

// Takes the space before the slot along with it, so "Sail {2} now" becomes "Sail now" without a
// double space. A slot with no space before it is not matched and is merely filled with nothing.
std::string WithoutStory(std::string format) { return StringUtil::Replace(format, " {2}", ""); }

std::string GoldSuffix(const SideQuestData& d) {
    return d.currentMissionRewardType == eSideQuestRewardType::gold ? "gold_" : "";
}

// The pick, or the story key of the mission's story when the translation has one.
std::string StoryOr(const std::string& key, const std::string& storyPrefix, const SideQuestData& d) {
    // The suffix was stored when the offer was made, so later texts go on with the same tale:
    // suffix "b" looks for the key ending in "b". The story key wins even over an empty pick.
    if (d.currentMissionDialogStorySuffix.empty()) return key;
    const std::string story = storyPrefix + d.currentMissionDialogStorySuffix;
    return Trl::Has(story) ? story : key;
}

// key filled with the ship name as {8}.
std::string WithShipName(const std::string& key, const SideQuestData& d) {
    if (key.empty()) return std::string();
    Params p(d);
    // The second set is wiped down to {8}, so any other slot in the pattern is filled with nothing
    // instead of a place or a party.
    Params only(d);
    only.p.fill(std::string());
    only.p[8] = p.p[8];
    return only.Fill(key);
}

// Tries the wording for this mission type first, then the giver's general one at the same draw
// index. The result is a key, empty when both lists are empty; WithShipName turns it into text.
std::string StatusText(const char* what, int draw, const SideQuestData& d) {
    std::string key = Pick("tSQ_" + G(d) + "_Status" + what + "_" + Tn(d) + "_", d, draw);
    if (key.empty()) key = Pick("tSQ_" + G(d) + "_Status" + what + "_", d, draw);
    return key;
}

}  // namespace

// Reports a start-story key that has a record separator at or after its _startstory_ part, in any
// letter case. The suffix is kept in the quest data, where such a character would split the entry:
// tSQ_X_StartStory_Y_a:b is reported, tSQ_X_StartStory_Y_ab is not.
bool SideQuestsManager::IsUnsafeStoryKey(const std::string& key) {
    // Most keys are not side-quest keys: they are told apart without a copy.
    if (key.size() < 4 || (key[1] | 0x20) != 's' || (key[2] | 0x20) != 'q' || key[3] != '_') return false;
    std::string lower(key);
    // The unsigned char parameter matters: tolower is undefined for the negative values that
    // non-ASCII bytes have in a signed char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The quick test above skips the first letter and compares the next two loosely, so the whole
    // prefix is confirmed here.
    if (!lower.starts_with("tsq_")) return false;
    const size_t at = lower.find("_startstory_");
    return at != std::string::npos && lower.find_first_of(recordSeparators, at) != std::string::npos;
}

// Builds the giver's spoken offer or, without dialog, the line for the quest list. The reward
// comes before the story because the story is itself filled from the slots set so far. Only the
// offer changes d: it stores the story and marks it used, so a second call can tell another one.
std::string SideQuestsManager::GetStartMissionText(SideQuestData& d, bool dialog) {
    const std::string key = Pick((dialog ? "tSQD_" : "tSQ_") + G(d) + (dialog ? "_Start_" : "_Descr_") + Tn(d) + "_",
                                 d, drawStart);
    Params p(d);
    // The reward text {3}.
    const bool trade = dialog && d.currentMissionType == T::buySellGoods;
    std::string r = !dialog ? "tSQ_" + G(d) + "_DescrReward_"
                            : (trade ? "tSQ_" + G(d) + "_StartReward_" + Tn(d) + "_" : "tSQ_" + G(d) + "_StartReward_");
    r += GoldSuffix(d);
    std::string rk = Pick(r, d, drawReward);
    // Only a trade's own reward wording takes two numbers, the cost of the goods and what the
    // reward leaves after it: cost 300 and reward 500 give 300 and 200. The general wording used
    // as fallback takes the full reward alone.
    bool twoParameters = trade && !rk.empty();
    if (rk.empty() && trade) {
        r = "tSQ_" + G(d) + "_StartReward_" + GoldSuffix(d);
        rk = Pick(r, d, drawReward);
    }
    if (rk.empty()) rk = r;
    if (twoParameters) {
        const int cost = GetBuySellGoodsCosts(d);
        p.p[3] = Trl::GetFormat(rk, Invariant::ToString(cost),
                                Invariant::ToString(std::max(0, d.currentMissionRewardValue - cost)));
    } else {
        p.p[3] = Trl::GetFormat(rk, Invariant::ToString(d.currentMissionRewardValue));
    }
    // The story {2}, chosen and remembered by the offer only.
    if (dialog) {
        const std::string s = "tSQ_" + G(d) + "_StartStory_" + Tn(d) + "_";
        std::vector<std::string> keys = Trl::GetTextsKeysWithPrefix(s);
        const std::string typeNumber = Invariant::ToString(ToInt(d.currentMissionType));
        // Drops the stories already told for this type. An entry is the type number, a colon and
        // the suffix, so "4:b" removes the key ending in "b" for type 4. An entry that does not
        // split into exactly two parts matches nothing.
        std::erase_if(keys, [&](const std::string& k) {
            const std::string suffix = k.substr(s.size());
            for (const std::string& used : d.usedStoriesTexts) {
                const std::vector<std::string> parts = StringUtil::Split(used, ':');
                if (parts.size() == 2 && parts[0] == typeNumber && parts[1] == suffix) return true;
            }
            return false;
        });
        if (!keys.empty()) {
            // The draw runs over the stories left by the filter, so one seed can give another
            // story once some have been used.
            const int i = SRand::Range(d.currentMissionRandSeed, drawStory, 0, static_cast<int>(keys.size()));
            const std::string& sk = keys[static_cast<size_t>(std::clamp(i, 0, static_cast<int>(keys.size()) - 1))];
            d.currentMissionDialogStorySuffix = sk.substr(s.size());
            p.p[2] = p.Fill(sk);
            d.usedStoriesTexts.push_back(typeNumber + ":" + d.currentMissionDialogStorySuffix);
        }
    }
    if (key.empty()) return std::string();
    std::string format = Trl::Get(key);
    // The quest-list line has no story, so its slot is cut out here.
    if (p.p[2].empty()) format = WithoutStory(format);
    return p.Fill(format);
}

// The words for the middle of a mission, shown when the smuggler is met or the passengers come
// aboard. Both callers take an empty text as nothing to show.
std::string SideQuestsManager::GetStepMissionText(const SideQuestData& d) {
    const std::string key = Pick("tSQD_" + G(d) + "_Step_" + Tn(d) + "_", d, drawStep);
    if (key.empty()) return std::string();
    Params p(d);
    p.p[3].clear();
    p.p[6].clear();
    p.p[7].clear();
    if (!d.currentMissionDialogStorySuffix.empty()) {
        const std::string story = "tSQ_" + G(d) + "_StepStory_" + Tn(d) + "_" + d.currentMissionDialogStorySuffix;
        // The story can use the ship's name alone, while the pattern around it also gets places
        // and parties.
        if (Trl::Has(story)) p.p[2] = WithShipName(story, d);
    }
    std::string format = Trl::Get(key);
    if (p.p[2].empty()) format = WithoutStory(format);
    return p.Fill(format);
}

std::string SideQuestsManager::GetDoneMissionText(const SideQuestData& d) {
    std::string key = Pick("tSQD_" + G(d) + "_Done_" + Tn(d) + "_", d, drawDone);
    const std::string r = "tSQ_" + G(d) + "_DoneReward_" + GoldSuffix(d);
    std::string rk = Pick(r, d, drawDoneReward);
    if (rk.empty()) rk = r;
    // A story key can replace an empty pick, so emptiness is tested only afterwards.
    key = StoryOr(key, "tSQD_" + G(d) + "_DoneStory_" + Tn(d) + "_", d);
    if (key.empty()) return std::string();
    Params p(d);
    Params only(d);
    // Only the reward {3} and the ship name {8} reach this text; other slots come out empty.
    only.p.fill(std::string());
    only.p[3] = Trl::GetFormat(rk, Invariant::ToString(d.currentMissionRewardValue));
    only.p[8] = p.p[8];
    return only.Fill(key);
}

std::string SideQuestsManager::GetFailedMissionText(const SideQuestData& d, bool dialog) {
    std::string key = dialog ? Pick("tSQD_" + G(d) + "_Failed_" + Tn(d) + "_", d, drawFailed)
                             : StatusText("Failed", drawFailed, d);
    // Dialogue and status line have separate picks, but both give way to the same story key when
    // it exists.
    key = StoryOr(key, "tSQD_" + G(d) + "_FailedStory_" + Tn(d) + "_", d);
    return WithShipName(key, d);
}

std::string SideQuestsManager::GetVictoryMissionText(const SideQuestData& d, bool dialog) {
    std::string key = dialog ? Pick("tSQD_" + G(d) + "_Victory_" + Tn(d) + "_", d, drawVictory)
                             : StatusText("Victory", drawVictory, d);
    // The status line keeps its own pick; only the dialogue follows the story.
    if (dialog) key = StoryOr(key, "tSQD_" + G(d) + "_VictoryStory_" + Tn(d) + "_", d);
    return WithShipName(key, d);
}

// The words shown right after a failure; the quest list takes its line from GetFailedMissionText
// instead.
std::string SideQuestsManager::GetDefeatMissionText(const SideQuestData& d) {
    std::string key = Pick("tSQD_" + G(d) + "_Defeat_" + Tn(d) + "_", d, drawDefeat);
    key = StoryOr(key, "tSQD_" + G(d) + "_DefeatStory_" + Tn(d) + "_", d);
    return WithShipName(key, d);
}

std::string SideQuestsManager::GetInviteMissionText(const SideQuestData& d) {
    // The prefix has no mission type, so every mission of a giver shares these keys. Until
    // shownIntroduce is set, the first-meeting keys are used.
    const std::string key =
        Pick("tSQD_" + G(d) + (d.shownIntroduce ? "_InviteMessage_" : "_FirstInviteMessage_"), d, drawInvite);
    return key.empty() ? std::string() : Trl::Get(key);
}

std::string SideQuestsManager::GetBreakByEncounterText(const SideQuestData& d, eParty party) {
    const std::string key = Pick("tSQD_" + G(d) + "_Break_", d, drawEncounter);
    if (key.empty()) return std::string();
    // The party is {0} here, not {1} as in the offer, because this pattern takes a single
    // parameter.
    return Trl::GetFormat(key, PartyText("tParty_PlurarShipsOf_", party));
}

// Gives one entry for each quest record that has a mission: "#", the giver's name, a line break
// and the text. A finished mission stays listed until its type becomes none, and done is tested
// before failed.
std::vector<std::string> SideQuestsManager::GeActiveQuestsDescriptions() {
    std::vector<std::string> lines;
    for (const auto& d : questsData) {
        if (!d || d->currentMissionType == T::none) continue;
        std::string text = d->currentMissionDone     ? GetVictoryMissionText(*d, false)
                           : d->currentMissionFailed ? GetFailedMissionText(*d, false)
                                                     : GetStartMissionText(*d, false);
        lines.push_back("#" + G(*d) + "\n" + text);
    }
    return lines;
}
