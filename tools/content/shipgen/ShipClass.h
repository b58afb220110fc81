#pragma once
// The few numbers from which the ship model generator builds one ship class: its hull's
// size, its rig and its guns. The table of the catalogue's 27 classes is in
// ShipClasses.cpp; the generator (ShipGen.cpp) owns the rest.
#include <string>
#include <vector>

enum class Rig { ForeAft, Square, Mixed, Lateen, Junk, None };

struct ShipClass {
    std::string name;     // the eShipType member, and the model's file name
    float length;         // bow tip to stern, scene units (z)
    float beam;           // widest, side to side (x)
    float depth;          // keel to the highest point of the hull (y)
    float draft;          // of the depth, below the water line
    int masts;
    int gunDecks;
    int gunsPerSide;      // the most a type of the class mounts on one side
    int gunsFront;
    int gunsBack;
    Rig rig;
    float bowSharpness;   // exponent of the bow's narrowing; higher is blunter
    float castle;         // 0..1: how much of the depth the stern castle rises above the waist
    bool mortar;
    bool funnel;          // a steam engine's funnel
};

const std::vector<ShipClass>& ShipClasses();
