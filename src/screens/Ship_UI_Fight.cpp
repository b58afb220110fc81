/*
 * Runs the boarding fight between the player's active ship and a ship near it, from the offer of a
 * fight to its result. While no fight is on, timed checks in Update either show the fight button
 * for a target or let a much stronger enemy crew attack unasked. Both ways meet in StartFightMode,
 * which settles crewless ships through GhostShip and otherwise sets up weapons, screen and ships.
 * During the fight the player's weapons and the enemy's timer take crew from the two ships while
 * LateUpdate draws them together. CloseWindow is the common way out and puts back what the start
 * changed. The field `time` serves both phases: the next search outside a fight, the next enemy
 * blow within one.
 */
#include "screens/Ship_UI_Fight.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/SoundManager.h"
#include "frame/Trl.h"
#include "multiplayer/MultiplayerGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/ToInt.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/render/TextMesh.h"
#include "quests/QuestsManager.h"
#include "quests/Window_Quest.h"
#include "screens/Mission_UI.h"
#include "screens/ScreenWidgets.h"
#include "ships/Ship.h"
#include "ships/ShipAI.h"
#include "ships/ShipControl.h"
#include "ships/ShipEffects.h"
#include "ships/ShipsManager.h"
#include "state/CargoHold.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/ShipData.h"
#include "state/TimeManager.h"
#include "state/Upgrade.h"
#include "state/eCaptain.h"
#include "state/eParty.h"
#include "state/eUpgrade.h"
#include "ui/game/IngameUI.h"

using ScreenWidgets::Print;
using ScreenWidgets::Show;

namespace {

// Seconds: the first search and AI check after creation, between searches, between AI
// checks, and the block on AI fights after a fight.
constexpr float firstSearchDelay = 5.0f;
constexpr float searchInterval = 0.5f;
constexpr float aiCheckInterval = 1.3f;
constexpr float aiFightBlock = 15.0f;
// Cooldown after a use: index × 1.37 + 1.5 s; at the fight's start the table below.
constexpr float cooldownPerIndex = 1.37f;
constexpr float cooldownBase = 1.5f;
// This table, weaponText and weaponSound share the weapon index, so a reordering must be made in
// all of them. weaponUpgrade is one entry shorter because weapon 0 needs no upgrade: weapon i
// looks up entry i - 1.
constexpr std::array<float, Ship_UI_Fight::weaponCount> startCooldown{0.8f, 1.5f, 3.0f, 2.0f, 2.0f};
constexpr std::array<eUpgrade, Ship_UI_Fight::weaponCount - 1> weaponUpgrade{
    eUpgrade::weapon1, eUpgrade::weapon2, eUpgrade::falconet1, eUpgrade::falconet2};
constexpr std::array<const char*, Ship_UI_Fight::weaponCount> weaponText{"tWeFight", "tWeFire", "tWeFire",
                                                                           "tFireFalconet", "tFireFalconet"};
constexpr std::array<eSoundFX, Ship_UI_Fight::weaponCount> weaponSound{
    eSoundFX::boarding_saber, eSoundFX::boarding_pistols, eSoundFX::boarding_muskets, eSoundFX::boarding_falconets,
    eSoundFX::boarding_falconets};
// Crew divisors of the strength; the AI's crew ratio for starting a fight.
constexpr int crewPerStrength = 15;
constexpr int playerExtraCrewPerStrength = 30;
constexpr int enemyExtraCrewPerStrength = 20;
constexpr float aiCrewRatio = 1.9f;
// The enemy's timer: after a falconet shot, and the range otherwise.
constexpr float enemyFalconetDelay = 0.8f;
constexpr float enemyDelayMin = 0.7f, enemyDelayMax = 1.6f;
// The ships are pulled within (widths) × 0.7, turned by 10 degrees per second per unit of
// misalignment, moved by 1/14 of their distance per second.
constexpr float fightDistPerWidth = 0.7f;
constexpr float turnRate = 10.0f;
constexpr float pullPerSecond = 1.0f / 14.0f;
// Ghost ships: gold found, the fire of a diseased ship (seconds), its hull damage and the crew lost.
constexpr int ghostGold = 200;
constexpr float ghostFireSeconds = 300.0f;
constexpr float ghostDiseaseHull = 5000.0f;
constexpr float ghostDiseaseCrew = 5.0f;

bool HasUpgrade(const Ship& s, eUpgrade u) {
    return s.manifest && s.manifest->upgrade && s.manifest->upgrade->Has(ToInt(u));
}

// Accepts null. Code that has passed this test reads the ship's manifest without checking it
// again.
bool Afloat(const Ship* s) { return s && s->manifest && s->IsAlive(); }

}  // namespace

void Ship_UI_Fight::Describe(TypeBuilder<Ship_UI_Fight>& type) {
    type.Field("name1", &Ship_UI_Fight::name1)
        .Field("name2", &Ship_UI_Fight::name2)
        .Field("crew1", &Ship_UI_Fight::crew1)
        .Field("crew2", &Ship_UI_Fight::crew2)
        .Field("state", &Ship_UI_Fight::state)
        .Field("fightButton", &Ship_UI_Fight::fightButton)
        .Field("mainScreen", &Ship_UI_Fight::mainScreen)
        .Field("fightScreen", &Ship_UI_Fight::fightScreen)
        .Field("fireButton", &Ship_UI_Fight::fireButton)
        .Message("StartFight", &Ship_UI_Fight::StartFight)
        .Message("Fight", &Ship_UI_Fight::Fight);
}
REGISTER_COMPONENT(Ship_UI_Fight, Component)
REGISTER_TEST_RESET(Ship_UI_Fight)

void Ship_UI_Fight::ResetForTests() {
    // These are statics, so they would carry over from one test to the next, including the cached
    // fire template.
    instance = nullptr;
    fight = false;
    fireOnWater = nullptr;
}

// ---- Rules ---------------------------------------------------------------------------------

int Ship_UI_Fight::PlayerStrength(int mine, int enemy) {
    // Each full 15 men of the smaller crew add one point to a base of 1, and the larger crew's
    // surplus adds less. With 100 men against 40 this is 40 / 15 + 1 = 3, plus 60 / 30 = 2, so 5.
    int c = std::min(mine, enemy) / crewPerStrength + 1;
    if (mine > enemy) c += (mine - enemy) / playerExtraCrewPerStrength;
    return c;
}

// Mirrors PlayerStrength, but the enemy's surplus counts for more: 100 enemies against 40 men give
// 3 + 60 / 20 = 6, where the player would get 5 with the same odds.
int Ship_UI_Fight::EnemyStrength(int mine, int enemy) {
    int c = std::min(mine, enemy) / crewPerStrength + 1;
    if (enemy > mine) c += (enemy - mine) / enemyExtraCrewPerStrength;
    return c;
}

// Weapon 0 is ready again after 1.5 s, weapon 4 after 4 × 1.37 + 1.5 = 6.98 s.
float Ship_UI_Fight::CooldownAfterUse(int i) { return static_cast<float>(i) * cooldownPerIndex + cooldownBase; }
float Ship_UI_Fight::CooldownAtStart(int i) { return startCooldown[static_cast<size_t>(i)]; }

// The outcome is drawn from the ship's x position, not from a random number, so the same whole x
// gives the same outcome. The fraction is cut off and the sign dropped: x = -123.7 gives 123 % 5 =
// 3. With a treasure map already held the divisor is 4, so outcome 4 cannot occur.
Ship_UI_Fight::eGhost Ship_UI_Fight::GhostOutcome(float x, bool haveTreasureMap) {
    const int n = std::abs(static_cast<int>(x)) % (haveTreasureMap ? 4 : 5);
    return static_cast<eGhost>(n);
}

// Keeps a blow from taking the crew below the share at which the quest stops the fight. With 30
// percent of a full crew of 50 the limit is 15: at 20 men a damage of 3 passes unchanged, while 8
// is cut to 5 and sets `breaks`. A crew already at or under the limit still loses 1. A percent of
// 0 or less means no such limit.
int Ship_UI_Fight::QuestBreakDamage(int damage, int enemyCrew, int enemyFullCrew, int percent, bool& breaks) {
    breaks = false;
    if (percent <= 0) return damage;
    const int limit = static_cast<int>(static_cast<float>(percent) * static_cast<float>(enemyFullCrew) / 100.0f);
    if (enemyCrew - damage > limit) return damage;
    breaks = true;
    return std::max(1, enemyCrew - limit);
}

bool Ship_UI_Fight::AIStartsFight(int myCrew, int enemyCrew) {
    // With 20 men on the player's ship the threshold is 38, so a crew of 40 attacks and one of 35
    // does not.
    return static_cast<float>(myCrew) * aiCrewRatio < static_cast<float>(enemyCrew);
}

// ---- Life ----------------------------------------------------------------------------------

void Ship_UI_Fight::Awake() {
    // In a match the component removes itself before `instance` is set, so the static never points
    // to it.
    if (MultiplayerGame::instance) {
        Object::Destroy(this);
        return;
    }
    instance = this;
    time = AIFightTime = Time::time() + firstSearchDelay;
}

void Ship_UI_Fight::OnDestroy() {
    // Only the registered object clears the static; one destroyed in Awake leaves another's
    // registration alone.
    if (instance.get() == this) instance = nullptr;
}

void Ship_UI_Fight::Update() {
    if (!fight) {
        if (Time::time() >= time) {
            time = Time::time() + searchInterval;
            Search();
        }
        CheckAIFight();
        return;
    }
    FightFrame();
}

void Ship_UI_Fight::Search() {
    if (Player::IsInTown()) return;
    // Hidden first, so that the returns below leave no button standing for a target that is gone.
    Show(fightButton.get(), false);
    Ship* s = ShipControl::GetShip();
    if (!Afloat(s)) return;
    // The target is stored even when quests disable boarding; only the button is withheld.
    // StartFight later works on this stored ship.
    aShip = ShipsManager::FindShipToFight(s);
    if (aShip && !QuestsManager::IsDisabledBoarding()) Show(fightButton.get(), true);
}

void Ship_UI_Fight::CheckAIFight() {
    if (Time::time() < AIFightTime) return;
    // The timer moves on before the conditions are tested, so a refused check also waits 1.3 s.
    // CloseWindow pushes the same timer 15 s ahead, which keeps the AI from attacking again right
    // after a fight.
    AIFightTime = Time::time() + aiCheckInterval;
    Ship* s = ShipControl::GetShip();
    if (Player::IsInTown() || !IngameUI::IsVisible() || !Afloat(s) || QuestsManager::IsDisabledBoarding()) return;
    Ship* enemy = ShipsManager::FindShipToAIFight(s);
    if (!enemy || !enemy->manifest || !AIStartsFight(s->GetCrewCount(), enemy->GetCrewCount())) return;
    // Replaces the ship found by Search only once the attack is certain, because StartFightMode
    // takes its opponent from aShip.
    aShip = enemy;
    StartFightMode(true);
}

void Ship_UI_Fight::StartFight() { StartFightMode(false); }

// Expects the opponent in aShip. `fromAI` affects only the sound and the log; the rules are the
// same whoever starts.
void Ship_UI_Fight::StartFightMode(bool fromAI) {
    if (TimeManager* tm = TimeManager::Instance()) tm->ChangeTimeScale(1);
    Ship* mine = ShipControl::GetShip();
    if (!Afloat(mine) || !Afloat(aShip.get())) {
        CloseWindow();
        return;
    }
    // Must be set before GhostShip, whose disease outcome hits the crew of myShip.
    myShip = mine;
    if (ShipControl::instance) ShipControl::instance->UpdateIsPirate();
    // A ship without crew is settled by GhostShip. When that returns false it has already closed
    // the window, so there is nothing to undo here; when it returns true the enemy has been given
    // a crew to fight with.
    if (aShip->GetCrewCount() == 0 && !GhostShip()) return;
    Ship* enemy = aShip.get();
    if (TimeManager* tm = TimeManager::Instance()) tm->ChangeTimeScale(1);
    Show(fightButton.get(), false);
    Show(mainScreen.get(), false);
    Show(fightScreen.get(), true);
    ShipAI::holdFire = true;
    mine->Stop();
    enemy->Stop();
    for (int i = 0; i < weaponCount; ++i) delay[static_cast<size_t>(i)] = CooldownAtStart(i);
    // Half-widths are not used: widths of 6 and 4 give (6 + 4) × 0.7 = 7 as the distance between
    // the ships' positions at which the pull stops.
    fightDist = (enemy->sizeV.x + mine->sizeV.x) * fightDistPerWidth;
    showButton[0] = true;
    // Upgrades are read once here, so the set of weapons stays fixed for the whole fight.
    for (size_t i = 1; i < weaponCount; ++i) showButton[i] = HasUpgrade(*mine, weaponUpgrade[i - 1]);
    enemy->gameObject()->SendMessage("StartFight", {}, SendMessageOptions::DontRequireReceiver);
    Print(state.get(), Trl::Get("tAbordage"));
    // A stock of 0 to 2 shots, one for each falconet upgrade. EnemyBlow uses it up before turning
    // to ordinary blows.
    falconetEnemy = (HasUpgrade(*enemy, eUpgrade::falconet1) ? 1 : 0) + (HasUpgrade(*enemy, eUpgrade::falconet2) ? 1 : 0);
    // Set before Noise is started, since its loop runs only while this flag is true.
    fight = true;
    PrintTexts();
    SoundManager::Play(fromAI ? eSoundFX::hooks_incoming : eSoundFX::throw_hooks);
    Log::Info(std::string("Ship_UI_Fight: boarding fight started by the ") + (fromAI ? "enemy" : "player") +
              ", crews " + std::to_string(mine->GetCrewCount()) + " and " + std::to_string(enemy->GetCrewCount()));
    StartCoroutine(Noise());
}

// True when the fight goes on (the pirates' outcome).
bool Ship_UI_Fight::GhostShip() {
    Ship* enemy = aShip.get();
    const eGhost outcome = GhostOutcome(enemy->transform()->position().x, Player::HaveTreasureMap());
    Log::Info("Ship_UI_Fight: ghost ship, outcome " + std::to_string(ToInt(outcome)));
    switch (outcome) {
        case eGhost::empty:
            enemy->SetParty(whiteFlagParty);
            enemy->dontCreateCargo = true;
            if (enemy->manifest->hold) enemy->manifest->hold->Clear();
            CloseWindow();
            Mission_UI::MessageBox("tGhostShipEmpty", eCaptain::Bosun);
            SoundManager::Play(eSoundFX::boarding_win);
            return false;
        case eGhost::gold:
            enemy->SetParty(whiteFlagParty);
            CloseWindow();
            Mission_UI::MessageBox("tGhostShipGold", eCaptain::Bosun);
            Player::AddGold(ghostGold);
            SoundManager::Play(eSoundFX::boarding_win);
            return false;
        case eGhost::disease: {
            enemy->dontCreateCargo = true;
            CloseWindow();
            // The template is looked up on first need and kept. If it is not found, only the fire
            // is left out and the rest of the outcome still happens.
            if (!fireOnWater) fireOnWater = Templates::Get("FireOnWater");
            if (fireOnWater)
                ShipEffects::Place(fireOnWater.get(), enemy->transform()->position(), Quaternion::identity,
                                   ghostFireSeconds);
            enemy->HitHull(ghostDiseaseHull, playerParty);
            Mission_UI::MessageBox("tGhostShipDisease", eCaptain::Bosun);
            if (Ship* mine = myShip.get()) mine->HitCrew(ghostDiseaseCrew, false, playerParty, false);
            SoundManager::Play(eSoundFX::boarding_fail);
            return false;
        }
        case eGhost::treasure:
            enemy->SetParty(whiteFlagParty);
            CloseWindow();
            Mission_UI::MessageBox("tGhostShipTreasure", eCaptain::Bosun);
            Player::FoundNextTreasureMap();
            SoundManager::Play(eSoundFX::boarding_win);
            return false;
        case eGhost::pirates:
            // Fills the empty ship with the crew ShipData gives for its manifest, the same figure
            // Fight later passes as the full crew for the quest limit.
            enemy->manifest->crew = ShipData::GetCrew(*enemy->manifest);
            Mission_UI::MessageBox("tGhostShipPirates", eCaptain::Bosun);
            return true;
    }
    return true;
}

// ---- The fight -----------------------------------------------------------------------------

bool Ship_UI_Fight::ShipsGone() const { return !Afloat(aShip.get()) || !Afloat(myShip.get()); }

void Ship_UI_Fight::FightFrame() {
    // Comes first because the enemy's blow below uses both ships without a null check.
    if (ShipsGone()) {
        EndFightNow();
        return;
    }
    for (size_t i = 0; i < weaponCount; ++i) {
        // Cooldowns run on below zero; any value of 0 or less means ready.
        delay[i] -= Time::deltaTime();
        if (i < fireButton.size()) Show(fireButton[i].get(), delay[i] <= 0 && showButton[i]);
    }
    if (Time::time() >= time) EnemyBlow();
    // EnemyBlow may already have ended the fight, so `fight` is tested again to avoid closing it
    // twice.
    if (fight && fightScreen && fightScreen->activeSelf() && ShipsGone()) EndFightNow();
}

void Ship_UI_Fight::Fight(int i) {
    if (!fight || i < 0 || i >= weaponCount) return;
    const size_t w = static_cast<size_t>(i);
    // Repeats the conditions under which the button is shown, so a call that arrives while the
    // weapon is cooling down or not owned has no effect.
    if (delay[w] > 0 || !showButton[w] || ShipsGone()) return;
    delay[w] = CooldownAfterUse(i);
    Ship* mine = myShip.get();
    Ship* enemy = aShip.get();
    const int c = PlayerStrength(mine->GetCrewCount(), enemy->GetCrewCount());
    int damage = Random::Range(PlayerMinDamage(c), c + 1);
    // Doubled before the quest limit is applied, so the limit has the last word on the damage.
    if (mine->HaveCaptain(ToInt(eCaptain::Duskmar))) damage *= 2;
    bool breaks = false;
    damage = QuestBreakDamage(damage, enemy->GetCrewCount(), ShipData::GetCrew(*enemy->manifest),
                              QuestsManager::GetWaitingToCaptureShipBreakBoardingCrewPercent(enemy), breaks);
    enemy->HitCrew(static_cast<float>(damage), false, mine->party, true);
    Print(state.get(), Trl::Get(weaponText[w]) + " " + std::to_string(damage));
    PrintTexts();
    SoundManager::Play(weaponSound[w]);
    if (breaks) {
        Log::Info("Ship_UI_Fight: the quest line stops the fight at crew " + std::to_string(enemy->GetCrewCount()));
        // Closes directly instead of through EndFightNow, so no win or failure sound is played.
        // The fight is already over when the quest code takes control.
        CloseWindow();
        QuestsManager::OnBreakBoardingByCrewPercent(enemy);
        return;
    }
    StartCoroutine(PlayerAttackSoundLater(Random::Range(1.0f, 1.5f)));
}

// Sets its own next turn through `time`: 0.8 s after a falconet shot, otherwise a random 0.7 to
// 1.6 s. The weapon upgrades add up to 2 damage to ordinary blows only.
void Ship_UI_Fight::EnemyBlow() {
    Ship* mine = myShip.get();
    Ship* enemy = aShip.get();
    const int c = EnemyStrength(mine->GetCrewCount(), enemy->GetCrewCount());
    int damage = Random::Range(EnemyMinDamage(c), c + 1);
    if (falconetEnemy > 0) {
        --falconetEnemy;
        time = Time::time() + enemyFalconetDelay;
        Print(state.get(), Trl::Get("tEnemyFireFalconet") + " " + std::to_string(damage));
    } else {
        time = Time::time() + Random::Range(enemyDelayMin, enemyDelayMax);
        damage += (HasUpgrade(*enemy, eUpgrade::weapon1) ? 1 : 0) + (HasUpgrade(*enemy, eUpgrade::weapon2) ? 1 : 0);
        Print(state.get(), Trl::Get("tEnemyFire") + " " + std::to_string(damage));
    }
    mine->HitCrew(static_cast<float>(damage), false, mine->OwnParty(), true);
    SoundManager::Play(eSoundFX::boarding_enemy_attack);
    PrintTexts();
    // Striking the colours ends the fight even if both ships are still afloat, which ShipsGone
    // alone would not notice from the party.
    if (IsWhiteFlag(mine->party) || IsWhiteFlag(enemy->party)) EndFightNow();
}

void Ship_UI_Fight::LateUpdate() {
    if (fight && !ShipsGone()) PullTogether();
}

void Ship_UI_Fight::PullTogether() {
    Transform* me = myShip->transform();
    Transform* en = aShip->transform();
    const float dt = Time::deltaTime();
    // This is the sine of the angle between the headings: 0 when the ships are parallel, whether
    // they point the same or opposite ways, and largest when they are at right angles.
    const float k = Vector3::Dot(en->forward(), me->right());
    // The sign picks the nearer parallel position. Headings less than 90 degrees apart close to
    // the same direction, others open to opposite directions. At 30 degrees k is 0.5, so each ship
    // turns 5 degrees per second.
    const float s = Vector3::Dot(en->forward(), me->forward()) > 0 ? -turnRate * dt : turnRate * dt;
    const float a = k * s;
    me->Rotate(Vector3::up, -a, Space::World);
    en->Rotate(Vector3::up, a, Space::World);
    const Vector3 d = en->position() - me->position();
    if (d.magnitude() > fightDist) {
        // Both ships get equal and opposite pulls, with no vertical part. Ships 28 apart along x
        // get 2 and -2.
        const Vector3 pull{d.x * pullPerSecond, 0, d.z * pullPerSecond};
        myShip->PushTo(pull);
        aShip->PushTo(Vector3{-pull.x, 0, -pull.z});
    }
}

void Ship_UI_Fight::PrintTexts() {
    Print(name1.get(), Trl::Get("tYourShip"));
    Print(name2.get(), Trl::Get("tEnemyShip"));
    auto crewText = [](const Ship* s) {
        if (!s || !s->manifest) return std::string();
        // Shows the men above the ship type's minimum crew, not the whole crew: 35 men with a
        // minimum of 10 print as 25, and a crew below the minimum prints as 0. The strength
        // formulas use the whole crew.
        return Trl::Get("tCrew") + " " + std::to_string(std::max(0, s->GetCrewCount() - ShipData::GetMinCrew(s->manifest->typeID)));
    };
    Print(crew1.get(), crewText(myShip.get()));
    Print(crew2.get(), crewText(aShip.get()));
}

void Ship_UI_Fight::EndFightNow() {
    const Ship* mine = myShip.get();
    const Ship* enemy = aShip.get();
    const bool won = enemy && IsWhiteFlag(enemy->party);
    const bool lost = mine && IsWhiteFlag(mine->party);
    if (won) SoundManager::Play(eSoundFX::boarding_win);
    else if (lost || (Afloat(mine) && Afloat(enemy))) SoundManager::Play(eSoundFX::boarding_fail);
    Log::Info(std::string("Ship_UI_Fight: boarding fight ") + (won ? "won" : lost ? "lost" : "ended"));
    CloseWindow();
    // The closing message appears only if the player lost and has no ship left; it comes after
    // CloseWindow has brought the main screen back.
    if (!lost || ShipControl::HasShips()) return;
    Log::Info("Ship_UI_Fight: the boarding fight took the player's last ship");
    if (Mission_UI::inst && Mission_UI::inst->windowQuest)
        Mission_UI::inst->windowQuest->ShowText(Trl::Get("tBoardingFailedMessage"), false, true, nullptr);
}

// Also called when a start is refused or a ghost ship is settled, so it must work with no fight
// running and with aShip empty. aShip itself is kept for callers that still use it afterwards.
void Ship_UI_Fight::CloseWindow() {
    AIFightTime = Time::time() + aiFightBlock;
    ShipAI::holdFire = false;
    if (Ship* enemy = aShip.get())
        enemy->gameObject()->SendMessage("EndFight", {}, SendMessageOptions::DontRequireReceiver);
    Show(fightButton.get(), false);
    Show(fightScreen.get(), false);
    Show(mainScreen.get(), true);
    fight = false;
}

Routine Ship_UI_Fight::Noise() {
    while (fight) {
        co_await WaitForSeconds{Random::Range(1.5f, 3.0f)};
        // The fight may have ended during the wait, so the flag is read again before the sound.
        if (fight) SoundManager::Play(eSoundFX::boarding_player_attack);
    }
}

Routine Ship_UI_Fight::PlayerAttackSoundLater(float seconds) {
    co_await WaitForSeconds{seconds};
    SoundManager::Play(eSoundFX::boarding_player_attack);
}
