#pragma once
// The port window in which the player hires sailors for the active ship or sends sailors
// ashore. The pool of sailors for hire and their price depend on the town's size and on
// whether the town is the player's; the pool is drawn again in another area, on another
// day or when the town changed hands. Pool and price live for the process, not the save.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Location;
class Ship;
class TextMesh;
template <class T> class TypeBuilder;

class Window_Crew : public Component {
public:
    // The sailors and price a location offers when drawn: [minCrew, maxCrew] inclusive,
    // price (0: the price stays as it was).
    struct Pool {
        int minCrew, maxCrew, price;
    };
    // By town size (index 1 to 4); any other location or size gets entry 0.
    static Pool PoolFor(const Location* location);
    // Draws the pool when the area, the day or the location's party changed since the
    // last draw; then makes room for the crew an undermanned ship lacks.
    static void DrawPoolIfNeeded();

    void UpdateTextStart();
    void UpdateText();
    // Hires i sailors (i > 0) or sends -i ashore (i < 0) for the window's ship.
    void AddCrew(int i);

    void OnEnable() override;
    void OnDisable() override;

    static void ResetForTests();
    static void Describe(TypeBuilder<Window_Crew>& type);

    Ref<TextMesh> text;
    Ref<TextMesh> textCrew;
    Ref<TextMesh> textMin;
    Ref<Ship> ship;
    // Labels of hire 1, 10, 100 and, when six, of send ashore 1, 10, 100.
    std::vector<Ref<TextMesh>> textB;

    static inline int area = -1;
    static inline int party = -1;
    static inline int day = -1;
    static inline int crew = 20;
    static inline int hirePrice = 5;
    int sum = 0;
};
