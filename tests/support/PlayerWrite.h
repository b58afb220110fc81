#pragma once
// The one way a test sets up Player's read-only members, which the game changes only
// through Player's operations: PlayerWrite(Player::day) = 3. Each of them refers into
// one of Player's value groups, which is writable, so the write lands there.
template <class T>
T& PlayerWrite(const T& member) {
    return const_cast<T&>(member);
}
