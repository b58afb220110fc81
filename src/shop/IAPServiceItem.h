#pragma once
// One product the shop sells through the store: its id (the same in the store's
// catalogue) and whether it can be bought again.
#include <string>

struct IAPServiceItem {
    std::string sku;
    bool consumable = false;
};
