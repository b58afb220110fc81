/*
 * Passes the clans-only state between threads as a whole copy under one lock, so a reader never
 * sees half of an update.
 */
#include "multiplayer/JoinRefusalSnapshot.h"

void JoinRefusalSnapshot::Publish(const Clans& now) {
    const std::lock_guard guard(lock);
    clans = now;
}

bool JoinRefusalSnapshot::CanPlayerJoinClansOnlyGame(uint32_t clanId) const {
    const std::lock_guard guard(lock);
    return !clans.clansOnlyGame || clans.teamAClanId == 0 || clanId == clans.teamAClanId || clans.teamBClanId == 0 ||
           clanId == clans.teamBClanId;
}
