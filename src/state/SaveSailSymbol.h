#pragma once
// The stored symbol choice for one paintable sail of a ship: the sail's uid, the symbol's
// uid and the symbol's two colours. Kept in Manifest::sailSymbols and saved in its line.
#include "platform/math/Color.h"

class SaveSailSymbol {
public:
    int sailUID = -1;
    int symbolUID = -1;
    Color color1;
    Color color2;
};
