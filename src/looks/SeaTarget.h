#pragma once
// What the sea's layers follow: the town the camera shows, else the player's active ship,
// else nothing.
class Transform;

class SeaTarget {
public:
    static const Transform* Get();
};
