#pragma once
// A ship's flag. When `updateFlags` is set every flag in the scene refreshes its material
// on its next update and the refresh clears it again.
class Flag {
public:
    static inline bool updateFlags = false;
};
