#pragma once
// The boarding fight of the sea HUD: it finds an enemy lying alongside the active ship and
// offers the fight (or lets an AI ship with a much larger crew start it), stops both ships
// and pulls them side by side, and trades blows of up to five weapons with their own
// cooldowns against the enemy's timed blows until a crew falls to its minimum and strikes
// its colours. A ship found without crew is a ghost ship with one of five outcomes. One
// instance on the sea HUD; none during a match.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class GameObject;
class Ship;
class TextMesh;
template <class T> class TypeBuilder;

class Ship_UI_Fight : public Component {
public:
    static constexpr int weaponCount = 5;
    // The outcomes of a ghost ship by |whole x| mod 5 (mod 4 with a treasure map held).
    enum class eGhost : int { empty = 0, gold = 1, disease = 2, pirates = 3, treasure = 4 };

    // Handlers of the HUD's widgets.
    void StartFight();
    void Fight(int i);

    void StartFightMode(bool fromAI);
    void EndFightNow();
    void CloseWindow();

    // The rules of a blow, a weapon and a ghost ship.
    // The player's strength: min(crews) / 15 + 1, plus (mine - enemy's) / 30 when mine is larger.
    static int PlayerStrength(int myCrew, int enemyCrew);
    // The enemy's: min(crews) / 15 + 1, plus (enemy's - mine) / 20 when the enemy's is larger.
    static int EnemyStrength(int myCrew, int enemyCrew);
    // The smallest damage of a blow of strength c: max(1, c / 5) for the player, c / 4 for the enemy.
    static int PlayerMinDamage(int c) { return c / 5 > 1 ? c / 5 : 1; }
    static int EnemyMinDamage(int c) { return c / 4 > 1 ? c / 4 : 1; }
    static float CooldownAfterUse(int i);
    static float CooldownAtStart(int i);
    static eGhost GhostOutcome(float x, bool haveTreasureMap);
    // The damage after the quest line's stop at `percent` of the full crew: cut to what
    // leaves the enemy at the limit (at least 1) when it would fall to it; `breaks` is set then.
    static int QuestBreakDamage(int damage, int enemyCrew, int enemyFullCrew, int percent, bool& breaks);
    // An AI ship starts the fight when the active ship's crew × 1.9 is below its own.
    static bool AIStartsFight(int myCrew, int enemyCrew);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<Ship_UI_Fight>& type);
    static void ResetForTests();

    static inline Ref<Ship_UI_Fight> instance;
    static inline bool fight = false;
    static inline Ref<GameObject> fireOnWater;

    Ref<TextMesh> name1, name2, crew1, crew2, state;
    Ref<GameObject> fightButton, mainScreen, fightScreen;
    int falconetEnemy = 0;
    Ref<Ship> aShip, myShip;
    float time = 0;
    float AIFightTime = 0;
    // The weapon controls by index (the scene sets five; a missing one is left alone).
    std::vector<Ref<GameObject>> fireButton;
    std::array<float, weaponCount> delay{};
    std::array<bool, weaponCount> showButton{true, true, true, true, true};
    float fightDist = 10;

private:
    void Search();
    void CheckAIFight();
    void FightFrame();
    void EnemyBlow();
    bool GhostShip();
    void PullTogether();
    void PrintTexts();
    bool ShipsGone() const;
    Routine Noise();
    Routine PlayerAttackSoundLater(float seconds);
};
