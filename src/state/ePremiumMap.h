#pragma once
// The premium maps the player can own (Player::premiumMap); a town location names the map
// that uncovers it (Location::premiumMap). 0 and values from num on are always "owned".
enum class ePremiumMap : int {
    none = 0,
    Florida = 1,
    Yukatan = 2,
    PuertoRico = 3,
    WinwardIslands = 4,
    SouthAmerica = 5,
    Cuba = 6,
    num = 7,
};
