#pragma once
// What the host's join refusal needs to know of the match, handed across threads: the
// networking library asks for each join request on the session's socket thread, while the
// match's teams change on the game thread. The match object publishes its clans-only
// state here whenever it changes; the refusal reads only this copy. Shared by the
// session's refusal callback and the match object; its own lock guards it.
#include <cstdint>
#include <mutex>

class JoinRefusalSnapshot {
public:
    // The clans-only rules of the match: the two team clans, 0 while a team has none.
    struct Clans {
        bool clansOnlyGame = false;
        uint32_t teamAClanId = 0, teamBClanId = 0;
    };

    // Game thread: the match's state as it is now.
    void Publish(const Clans& clans);
    // Game thread: the match is gone; every clan may join again.
    void Clear() { Publish(Clans{}); }
    // Any thread: whether a player of `clanId` may join (false only when the match is
    // clans-only and both team clans are fixed and differ from it).
    bool CanPlayerJoinClansOnlyGame(uint32_t clanId) const;

private:
    mutable std::mutex lock;
    Clans clans;
};
