#include "quests/Mission_Smuggler.h"

void Mission_Smuggler::Clear() {
    area = -1;
    cargo = eCargo::num;
}
