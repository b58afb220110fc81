#include "ui/ShowHint.h"

#include "frame/Trl.h"

std::string ShowHint::GetHintText(int n) {
    for (int i = n; i >= 0; --i) {
        std::string key = "tHint_" + std::to_string(i);
        if (Trl::Has(key)) return Trl::Get(key);
    }
    return "";
}
