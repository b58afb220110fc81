#include "state/Special.h"

void Special::Init() { u.assign(count, 0); }

bool Special::Has(int i) {
    if (u.empty()) Init();
    return i >= 0 && i < count && u[static_cast<std::size_t>(i)] > 0;
}
