/*
 * Supplies the rows that drive the ship generator: main walks them in table order, hands each to
 * BuildShip and writes one .gltf per resulting model. Since a row's name also becomes its model's
 * file name, it has to be unique, or two rows would write to the same file.
 */
#include "ShipClass.h"

// Sizes are ours (the catalogue gives none); the guns are the largest of each class's
// types in assets/ships/ShipData.prefab.json, so every type of a class finds a gun place
// for each of its cannons. Mortars go to the classes of ten and more guns a side.
const std::vector<ShipClass>& ShipClasses() {
    // Built once, on the first call, and kept until the program ends. The values fill ShipClass by
    // position, so the columns must keep the order of its members: two swapped counts still
    // compile, and a row cut short gets zero or false for the rest. Draft is a share of the depth,
    // not a length: the galeon's 0.35 of 8.0 puts 2.8 units under water and leaves 5.2 above. No
    // gun decks does not mean no guns, as the submarine has 0 decks but 6 guns a side, so code
    // that spreads guns over decks must allow for zero.
    static const std::vector<ShipClass> classes = {
        //  name            L     B     D    draft masts decks side front back rig           bow   castle mortar funnel
        {"cargo",          14,   5.0f, 3.0f, 0.40f, 1, 0,  0, 0, 0, Rig::ForeAft, 1.6f, 0.00f, false, false},
        {"sloop",          18,   5.5f, 3.5f, 0.40f, 1, 1,  2, 1, 0, Rig::ForeAft, 2.2f, 0.05f, false, false},
        {"cutter",         20,   6.0f, 3.8f, 0.42f, 1, 1,  5, 1, 0, Rig::ForeAft, 2.4f, 0.05f, false, false},
        {"ketch",          22,   6.5f, 4.0f, 0.42f, 2, 1,  5, 1, 1, Rig::ForeAft, 2.0f, 0.08f, false, false},
        {"schooner",       26,   7.0f, 4.2f, 0.40f, 2, 1,  6, 1, 1, Rig::ForeAft, 2.6f, 0.05f, false, false},
        {"brigantine",     28,   7.5f, 4.5f, 0.40f, 2, 1,  6, 1, 1, Rig::Mixed,   2.4f, 0.10f, false, false},
        {"brig",           30,   8.0f, 5.0f, 0.40f, 2, 1,  8, 2, 1, Rig::Square,  2.2f, 0.10f, false, false},
        {"snow",           32,   8.5f, 5.2f, 0.40f, 2, 1, 10, 2, 2, Rig::Square,  2.2f, 0.12f, true,  false},
        {"galeon",         44,  12.0f, 8.0f, 0.35f, 3, 2, 18, 2, 2, Rig::Square,  1.6f, 0.35f, true,  false},
        {"frigate",        46,  11.0f, 7.0f, 0.38f, 3, 2, 20, 3, 2, Rig::Square,  2.4f, 0.15f, true,  false},
        {"manowar",        54,  14.0f, 9.0f, 0.36f, 3, 2, 28, 3, 3, Rig::Square,  2.0f, 0.20f, true,  false},
        {"duble",          56,  14.5f, 9.5f, 0.36f, 3, 2, 28, 3, 3, Rig::Square,  2.0f, 0.22f, true,  false},
        {"triple",         62,  16.0f, 11.0f, 0.34f, 3, 3, 36, 4, 3, Rig::Square, 1.8f, 0.25f, true,  false},
        {"barque",         40,  10.0f, 6.5f, 0.40f, 3, 1,  8, 2, 2, Rig::Mixed,   2.0f, 0.10f, false, false},
        {"barquentine",    38,   9.5f, 6.0f, 0.40f, 3, 1,  6, 2, 2, Rig::Mixed,   2.2f, 0.08f, false, false},
        {"caravel",        26,   8.0f, 5.0f, 0.40f, 3, 1,  6, 2, 1, Rig::Lateen,  1.8f, 0.25f, false, false},
        {"xebec",          36,   8.0f, 5.0f, 0.40f, 3, 1, 18, 3, 2, Rig::Lateen,  3.0f, 0.10f, true,  false},
        {"flute",          40,  10.0f, 7.0f, 0.40f, 3, 1, 13, 3, 2, Rig::Square,  1.4f, 0.20f, true,  false},
        {"carrack",        34,  10.0f, 7.5f, 0.38f, 3, 1,  8, 2, 1, Rig::Square,  1.5f, 0.40f, false, false},
        {"wargalleon",     58,  15.0f, 10.0f, 0.35f, 4, 2, 28, 3, 3, Rig::Square, 1.7f, 0.35f, true,  false},
        {"corvette",       38,   9.0f, 6.0f, 0.40f, 3, 1, 14, 2, 2, Rig::Square,  2.4f, 0.10f, true,  false},
        {"steamCorvette",  50,  12.0f, 8.0f, 0.38f, 3, 2, 28, 3, 3, Rig::Square,  2.6f, 0.10f, true,  true},
        {"sloopOfWar",     34,   8.5f, 5.5f, 0.40f, 3, 1, 10, 2, 2, Rig::Square,  2.4f, 0.10f, true,  false},
        {"whaler",         32,   9.0f, 6.0f, 0.42f, 3, 1,  4, 2, 2, Rig::Mixed,   1.5f, 0.10f, false, false},
        {"galley",         48,   9.0f, 5.0f, 0.40f, 2, 1, 22, 3, 2, Rig::Lateen,  3.2f, 0.15f, true,  false},
        {"submarine",      40,   7.0f, 6.0f, 0.55f, 0, 0,  6, 2, 2, Rig::None,    1.8f, 0.00f, false, false},
        {"bigjunk",        56,  16.0f, 10.0f, 0.36f, 3, 2, 36, 4, 3, Rig::Junk,   1.2f, 0.30f, true,  false},
    };
    // Hands out the static table itself, not a copy, so references to its rows stay valid after
    // the call.
    return classes;
}
