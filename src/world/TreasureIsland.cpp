/*
 * Builds a puzzle island on a class-wide grid and judges the dig on it. Awake chooses seed, size
 * and clue count; Initialize then has Generate carve the route, shows its clues as icons, scatters
 * obstacles and lets LayOutScene turn cells into objects. From the size on, every draw comes from
 * one seeded sequence, so adding, dropping or moving a draw changes the island a seed gives. The
 * grid functions rely on size, and the world conversions on offset, so both are set before the
 * layout starts. Dig compares a cell with end, and a find leads to the reward or to the quest's
 * ending and CloseIsland.
 */
#include "world/TreasureIsland.h"

#include <algorithm>
#include <cmath>

#include "frame/LoadingLevel.h"
#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "frame/eSoundFX.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/TestResets.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "online/ChallangeOfTheDay.h"
#include "platform/render/TextMesh.h"
#include "quests/QuestsManager.h"
#include "quests/SideQuestsManager.h"
#include "quests/Window_Quest.h"
#include "state/Player.h"
#include "ui/MUI_Fade.h"

namespace {
constexpr int seedRange = 200;
// Upper ends given to Random::Range are exclusive, so sizes run from 16 to 20 and drawn clue
// counts from 8 to 14. cluesMin and cluesMax go to std::clamp instead, where both ends count.
constexpr int sizeMin = 16, sizeMax = 21;
constexpr int cluesMin = 3, cluesMax = 14;
constexpr int cluesDrawMin = 8, cluesDrawMax = 15;
// Keeps the mast, one cell from the start, inside the grid: at size 20 the start lies in 3..12 on
// both axes, so the mast lies in 2..13.
constexpr int startMargin = 3;
constexpr int walkTrials = 21;
// A walk is first tried with 4 to 7 cells, and after a failed trial with 3 to 6, which fits more
// easily into a crowded grid.
constexpr int firstWalkMin = 4, firstWalkMax = 8;
constexpr int laterWalkMin = 3, laterWalkMax = 7;
constexpr int landmarkKinds = 11;
constexpr int scatterKinds = 7;
constexpr int goldMin = 300, goldMax = 2500;
constexpr int plansChanceAbove = 30;
constexpr float rayLift = 200, rayLength = 250;
constexpr float iconStep = 1, iconFirst = 0.75f, iconEndBack = 0.25f;
constexpr float fadeSeconds = 1;
constexpr char letters[] = "spPrYppbcmpoSEx";  // by cell value; none prints ". "
}  // namespace

// A direction clue stores an index into this table as 100 + index, and the same index picks the
// picture from iconC, so the two orders must agree.
const Vector3 TreasureIsland::aDir[4] = {Vector3{0, 0, 1}, Vector3{0, 0, -1}, Vector3{1, 0, 0}, Vector3{-1, 0, 0}};

void TreasureIsland::Describe(TypeBuilder<TreasureIsland>& type) {
    type.Field("obstacleTemplates", &TreasureIsland::obstacleTemplates)
        .Field("icon", &TreasureIsland::icon)
        .Field("iconC", &TreasureIsland::iconC)
        .Field("iconStart", &TreasureIsland::iconStart)
        .Field("iconEnd", &TreasureIsland::iconEnd)
        .Field("windowStart", &TreasureIsland::windowStart)
        .Field("windowNotFound", &TreasureIsland::windowNotFound)
        .Field("windowFound", &TreasureIsland::windowFound)
        .Field("foundText", &TreasureIsland::foundText)
        .Field("startText", &TreasureIsland::startText)
        .Field("testModeInfo", &TreasureIsland::testModeInfo)
        .Field("testModeInfoText", &TreasureIsland::testModeInfoText)
        .Field("ui", &TreasureIsland::ui)
        .Field("windowQuest", &TreasureIsland::windowQuest)
        .Message("ShowUI", &TreasureIsland::ShowUIMessage)
        .Message("CallCloseIsland", &TreasureIsland::CallCloseIsland);
}
REGISTER_COMPONENT(TreasureIsland, Component)
REGISTER_TEST_RESET(TreasureIsland)

void TreasureIsland::ResetForTests() {
    instance = nullptr;
    testNumIcons = -1;
    testSeed = -1;
    map.clear();
    size = 1;
    start = end = offset = Vector3::zero;
}

// ---- Grid ------------------------------------------------------------------------------

Vector3 TreasureIsland::Map2World(const Vector3& cell) { return cell * scale + offset; }
// The result is not rounded: a position halfway between two cell centres gives a fractional cell,
// which Dig would not match with end.
Vector3 TreasureIsland::World2Map(const Vector3& position) { return (position - offset) * (1 / scale); }

bool TreasureIsland::IsValid(const Vector3& cell) {
    return cell.x >= 0 && cell.x < static_cast<float>(size) && cell.z >= 0 && cell.z < static_cast<float>(size);
}

// Cells lie row after row along x: at size 16, cell (3, 0, 2) is 3 + 2 * 16 = 35. Only a cell that
// passes IsValid has a usable index.
int TreasureIsland::Index(const Vector3& cell) { return static_cast<int>(cell.x + cell.z * static_cast<float>(size)); }

void TreasureIsland::SetMap(const Vector3& cell, int32_t value) {
    if (IsValid(cell)) map[static_cast<size_t>(Index(cell))] = value;
}

int32_t TreasureIsland::GetMap(const Vector3& cell) {
    // Outside the grid everything reads as stones, so the border stops a walk just as an obstacle
    // does.
    return IsValid(cell) ? map[static_cast<size_t>(Index(cell))] : static_cast<int32_t>(stones);
}

// Counts the cells a walk can cross before an obstacle or the border; the starting cell is not
// counted. The direction must not be zero, or the loop would stay on one free cell for ever.
int TreasureIsland::MoveTime(const Vector3& cell, const Vector3& direction) {
    int k = 0;
    for (Vector3 c = cell + direction; IsValid(c) && GetMap(c) >= num; c = c + direction) ++k;
    return k;
}

// Tests the n cells after the starting one, including the cell the next landmark will take. Since
// each must still be none, a new walk can't cross an earlier walk or a landmark.
bool TreasureIsland::IsValidPath(const Vector3& cell, const Vector3& direction, int n) {
    for (int i = 1; i <= n; ++i) {
        const Vector3 c = cell + direction * static_cast<float>(i);
        if (!IsValid(c) || GetMap(c) != none) return false;
    }
    return true;
}

// Marks the starting cell and the n - 1 after it, leaving the nth for the landmark. From (5, 0, 5)
// along +z with n = 4, z = 5..8 become blocked and the landmark goes to z = 9.
void TreasureIsland::FillPath(const Vector3& cell, const Vector3& direction, int n) {
    for (int i = 0; i < n; ++i) {
        const Vector3 c = cell + direction * static_cast<float>(i);
        if (!IsValid(c)) return;
        SetMap(c, blocked);
    }
}

float TreasureIsland::GetH(const Vector3& position) {
    // The island and what was set on it, where they now stand.
    Physics::SyncTransforms();
    RaycastHit hit;
    const Vector3 from{position.x, position.y + rayLift, position.z};
    // From y = 0 the ray starts at 200 and reaches down to -50; a miss counts as height 0.
    return Physics::Raycast(from, Vector3::down, hit, rayLength, Physics::AllLayers) ? hit.point.y : 0;
}

std::string TreasureIsland::MapText() {
    std::string text = "Map\n";
    for (size_t i = 0; i < map.size(); ++i) {
        const int32_t v = map[i];
        if (v == none) text += ". ";
        else text += v >= 0 && v < none ? letters[v] : '?';
        if ((i + 1) % static_cast<size_t>(size) == 0) text += '\n';
    }
    return text;
}

// ---- Generation ------------------------------------------------------------------------

bool TreasureIsland::Generate(int n, std::vector<int32_t>& clues) {
    for (int attempt = 0;; ++attempt) {
        Log::Info("Initialize");
        map.assign(static_cast<size_t>(size) * static_cast<size_t>(size), none);
        const int half = size / 2;
        const int sx = Random::Range(0, half) + startMargin;
        const int sz = Random::Range(0, half) + startMargin;
        start = Vector3{static_cast<float>(sx), 0, static_cast<float>(sz)};
        int a = Random::Range(0, 4);
        clues.assign(static_cast<size_t>(std::max(n, 0)), 0);
        end = start;
        bool complete = true;
        int firstClue = 0;
        if (n >= 1) {
            // The route begins facing the mast, which stands next to the start. Each round places
            // a landmark at p, steps back to the cell in front of it and walks on from there.
            Vector3 p = start + aDir[a];
            int32_t v = mast;
            for (int k = n; k >= 1; --k) {
                SetMap(p, v);
                const int r = Random::Range(0, 4);
                // One clue in four shows the direction instead of the landmark. It must be stored
                // before a is redrawn below, while a is still the direction that led to this
                // landmark.
                clues[static_cast<size_t>(k - 1)] = r != 0 ? v : directionClue + a;
                p = p - aDir[a];
                if (k == 1) {
                    end = p;
                    break;
                }
                a = Random::Range(0, 4);
                int m = Random::Range(firstWalkMin, firstWalkMax);
                bool found = false;
                // Going straight on hits the landmark just placed, and turning back hits the last
                // walk's blocked cells, so such draws fail and cost a trial.
                for (int trial = 0; trial < walkTrials; ++trial) {
                    if (IsValidPath(p, aDir[a], m)) {
                        found = true;
                        break;
                    }
                    a = Random::Range(0, 4);
                    m = Random::Range(laterWalkMin, laterWalkMax);
                }
                if (!found) {
                    complete = false;
                    end = p;
                    // Clues are filled from the back, so those below k - 1 have no landmark yet.
                    // With n = 8 and a dead end at k = 3, entries 0 and 1 are dropped and six
                    // remain.
                    firstClue = k - 1;
                    break;
                }
                FillPath(p, aDir[a], m);
                p = p + aDir[a] * static_cast<float>(m);
                v = Random::Range(0, landmarkKinds);
            }
        }
        if (complete) return true;
        if (attempt + 1 >= maxRestarts) {
            // Keep this layout: its route is whole up to the landmark in front of which the
            // treasure now lies; the clues before that landmark are dropped.
            clues.erase(clues.begin(), clues.begin() + firstClue);
            Log::Warning("TreasureIsland: no layout of " + std::to_string(n) + " clues after " +
                         std::to_string(maxRestarts) + " tries; keeping one of " + std::to_string(clues.size()));
            return false;
        }
    }
}

// ---- Scene -----------------------------------------------------------------------------

void TreasureIsland::ShowUI(bool show) {
    if (!instance) return;
    for (const auto& o : instance->ui)
        if (o) o->SetActive(show);
}

void TreasureIsland::Awake() {
    QuestsManager::CheckInitPreAwake(gameObject());
    SideQuestsManager::CheckInitPreAwake(gameObject());
    instance = this;
    ShowUI(false);

    // Saved before the seed is drawn, so the restore below rewinds that draw too and the scene
    // leaves the global sequence as it found it.
    const Random::State saved = Random::GetState();
    seed = Random::Range(0, seedRange);
    if (testSeed >= 0) seed = testSeed;
    Random::InitState(seed);
    size = Random::Range(sizeMin, sizeMax);

    int n;
    // The main quest's difficulty goes before a side quest's, and a negative value means none.
    // Only without either is a count drawn, so the same seed can give another layout during a
    // quest.
    if (const int d = QuestsManager::GetTreasureIslandDifficulty(); d >= 0) {
        n = std::clamp(d, cluesMin, cluesMax);
    } else if (const int side = SideQuestsManager::GetTreasureIslandDifficulty(); side >= 0) {
        n = std::clamp(side, cluesMin, cluesMax);
    } else {
        n = Random::Range(cluesDrawMin, cluesDrawMax);
    }
    // Replaces the count without clamping it; 0 gives no clues and puts the treasure on the start
    // cell.
    if (testNumIcons >= 0) n = testNumIcons;
    const std::string questText = QuestsManager::GetTreasureIslandStartText();
    if (!questText.empty() && startText) startText->SetText(questText);

    // Centres the grid on the world origin: at size 17 and scale 5 the offset is -40, so cell 8
    // lies at 0.
    offset = Vector3{-static_cast<float>(size / 2) * scale, 0, -static_cast<float>(size / 2) * scale};
    Initialize(n);
    Random::SetState(saved);

    if (testModeInfo) {
        if (QuestsManager::testSettings) {
            if (testModeInfoText) testModeInfoText->SetText(std::to_string(n) + " " + std::to_string(seed));
        } else {
            Object::Destroy(testModeInfo.get());
        }
    }
}

void TreasureIsland::OnDestroy() {
    // A controller that is no longer the registered one must not clear its successor's entry.
    if (instance.get() == this) instance = nullptr;
}

void TreasureIsland::Initialize(int n) {
    Generate(n, clues);
    // The clue row: the mast's clue (the last) is not shown.
    if (iconStart) {
        const Vector3 q = iconStart->transform()->position();
        float x = q.x + iconFirst;
        // Runs backwards to show the clues in walking order. With no clue or only the mast's, i
        // starts below 0 and no icon is made.
        for (int i = static_cast<int>(clues.size()) - 2; i >= 0; --i) {
            const int32_t v = clues[static_cast<size_t>(i)];
            const auto& list = v < directionClue ? icon : iconC;
            const size_t at = static_cast<size_t>(v < directionClue ? v : v - directionClue);
            if (at < list.size() && list[at]) {
                GameObject* c = Object::Instantiate(*list[at], Vector3{x, q.y, q.z}, Quaternion::identity);
                c->SetActive(true);
                c->transform()->SetParent(iconStart->transform(), true);
            }
            // Advances even when a picture is missing, so the gap shows that a clue belongs there.
            x += iconStep;
        }
        if (iconEnd) iconEnd->transform()->SetPosition(Vector3{x - iconEndBack, q.y, q.z});
    }
    // Both marks must precede the scattering: with fewer than two clues no walk has blocked the
    // start cell, and an obstacle could land on it. If start and end coincide, the end mark wins.
    SetMap(start, start_);
    SetMap(end, end_);

    for (int i = 0; i < size * size / 4; ++i) {
        const int x = Random::Range(0, size);
        const int z = Random::Range(0, size);
        const Vector3 c{static_cast<float>(x), 0, static_cast<float>(z)};
        // Filling only untouched cells keeps the route walkable. Repeated or occupied picks are
        // skipped, so at size 16 the 64 tries place at most 64 obstacles.
        if (GetMap(c) == none) SetMap(c, Random::Range(0, scatterKinds));
    }
    Log::Info(MapText());
    LayOutScene();
}

void TreasureIsland::LayOutScene() {
    for (int x = 0; x < size; ++x) {
        for (int z = 0; z < size; ++z) {
            const Vector3 c{static_cast<float>(x), 0, static_cast<float>(z)};
            const int32_t v = GetMap(c);
            if (v > palmC || static_cast<size_t>(v) >= obstacleTemplates.size() || !obstacleTemplates[static_cast<size_t>(v)])
                continue;
            Vector3 at = Map2World(c);
            at.y = GetH(at);
            GameObject* o = Object::Instantiate(*obstacleTemplates[static_cast<size_t>(v)], at, Quaternion::identity);
            // The copy is switched on explicitly, so it shows even if its template is inactive.
            o->SetActive(true);
            o->transform()->Rotate(Vector3::up, static_cast<float>(Random::Range(0, 360)));
        }
    }
    for (const auto& t : obstacleTemplates)
        if (t) t->SetActive(false);
}

// ---- Dig and return --------------------------------------------------------------------

Routine TreasureIsland::Dig(Vector3 cell) {
    if ((cell - end).sqrMagnitude() > 1e-6f) {
        if (windowNotFound) windowNotFound->SetActive(true);
        ShowUI(false);
        SoundManager::Play(eSoundFX::treasure_fail);
        co_return;
    }
    SoundManager::Play(eSoundFX::treasure_found);
    // The map is used up by any find, including one that a quest takes over; a failed dig keeps
    // it.
    Player::RemoveTreasureMap(Player::currTreasureIslandArea);
    ShowUI(false);
    // The side quests are asked only if the main quest does not claim the find. A claimed find
    // pays no gold here.
    if (QuestsManager::OnFoundTreasureOnTreasureIsland() || SideQuestsManager::OnFoundTreasureOnTreasureIsland()) {
        // At least one frame passes before the quest window is checked; the island closes once
        // that window is missing or inactive.
        co_await NextFrame{};
        while (windowQuest && windowQuest->gameObject()->activeSelf()) co_await NextFrame{};
        CallCloseIsland();
        co_return;
    }
    if (windowFound) windowFound->SetActive(true);
    const int g = Random::Range(goldMin, goldMax);
    foundGold = g;
    Player::AddGold(g);
    std::string text = Trl::Get("tTreasureIslandFound") + "\n" + std::to_string(g) + " " + Trl::Get("tCoins");
    // Values 31 to 99 pass, a 69 in 100 chance; the text grows only if plans were really returned.
    if (Random::Range(0, 100) > plansChanceAbove) {
        const std::string plans = Player::FoundShipPlans();
        if (!plans.empty()) text += ",\n" + plans;
    }
    if (Player::FoundNextTreasureMap_FromTreasureIslandChest()) text += ",\n" + Player::GetNextTreasureMapFoundText();
    Log::Info("TreasureIsland: found " + std::to_string(g) + " gold");
    if (foundText) {
        foundText->SetText(text);
        foundText->gameObject()->SendMessage("BreakNow", {}, SendMessageOptions::DontRequireReceiver);
    }
    if (ChallangeOfTheDay* challenge = ChallangeOfTheDay::Instance()) challenge->OnTreasureFound();
}

void TreasureIsland::CallCloseIsland() { StartCoroutine(CloseIsland()); }

Routine TreasureIsland::CloseIsland() {
    MUI_Fade::Out(fadeSeconds);
    // Waits as long as the fade lasts, so the level change starts only after the fade has had its
    // full time.
    co_await WaitForSeconds{fadeSeconds};
    LoadingLevel::LoadLevel(LoadingLevel::levelGame, false);
}
