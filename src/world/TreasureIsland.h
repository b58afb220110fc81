#pragma once
// The treasure-digging scene's controller, `instance` while that scene runs: lays out the
// island's square grid from a seeded block of the random generator (a route of straight
// walks from the landing cell, each ending in front of a landmark, the clue row that tells
// it, and scattered obstacles), digs for the treasure and returns to the sea. The grid is
// class-wide, so the sailor and the tests read it; the two test statics, set from the
// developer console, fix the next island's clue count and seed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

class GameObject;
class TextMesh;
class Window_Quest;
template <class T> class TypeBuilder;

class TreasureIsland : public Component {
public:
    // Cell values: 0..10 block a walk (landmarks and obstacles), 11 and above do not.
    enum eObstacle : int32_t {
        stones = 0, palm, palms2, rock, palms3, palmA, palmB, barrel, crate, mast, palmC,
        num, start_, end_, blocked, none,
    };
    // A clue of this value or more shows only the direction of a walk (100 + its index).
    static constexpr int32_t directionClue = 100;
    // Generation restarts at most this many times; then the last layout is kept.
    static constexpr int maxRestarts = 64;

    void Awake() override;
    void OnDestroy() override;

    static void ShowUI(bool show);
    static Vector3 Map2World(const Vector3& cell);
    static Vector3 World2Map(const Vector3& position);
    static bool IsValid(const Vector3& cell);
    static int Index(const Vector3& cell);
    static void SetMap(const Vector3& cell, int32_t value);
    static int32_t GetMap(const Vector3& cell);
    static int MoveTime(const Vector3& cell, const Vector3& direction);
    static bool IsValidPath(const Vector3& cell, const Vector3& direction, int n);
    static void FillPath(const Vector3& cell, const Vector3& direction, int n);
    static float GetH(const Vector3& position);
    // The four walking directions: +z, -z, +x, -x.
    static const Vector3 aDir[4];

    // Lays out the grid with n clues from the current random sequence; false when the
    // restarts ran out and the last (shorter) layout was kept.
    static bool Generate(int n, std::vector<int32_t>& clues);
    // The grid as the log shows it, one letter a cell, a line a row of x.
    static std::string MapText();

    // The dig on a cell (a routine on the sailor), the return to the sea.
    Routine Dig(Vector3 cell);
    void CallCloseIsland();

    static void Describe(TypeBuilder<TreasureIsland>& type);
    static void ResetForTests();

    // The controller while the treasure-island scene runs, else none.
    static inline Ref<TreasureIsland> instance;
    static inline float scale = 5;
    static inline Vector3 offset;
    static inline std::vector<int32_t> map;
    static inline int32_t size = 1;
    static inline Vector3 start, end;
    // When 0 or more, used by the next treasure-island scene instead of its own choice.
    static inline int32_t testNumIcons = -1;
    static inline int32_t testSeed = -1;

    int32_t seed = 0;
    // The clues of the last layout, by route order from the treasure back to the mast.
    std::vector<int32_t> clues;
    std::vector<Ref<GameObject>> obstacleTemplates, icon, iconC;
    Ref<GameObject> iconStart, iconEnd;
    Ref<GameObject> windowStart, windowNotFound, windowFound;
    Ref<TextMesh> foundText, startText, testModeInfoText;
    Ref<GameObject> testModeInfo;
    std::vector<Ref<GameObject>> ui;
    // That scene's dialogue window.
    Ref<Window_Quest> windowQuest;
    // The gold of the last find (0 before one).
    int32_t foundGold = 0;

private:
    void Initialize(int n);
    void LayOutScene();
    Routine CloseIsland();
    void ShowUIMessage(bool show) { ShowUI(show); }
};
