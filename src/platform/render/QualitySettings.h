#pragma once
// The renderer's named quality levels and the one in use: each level sets how many samples
// the window's image takes per pixel (edge smoothing). Static state of the renderer, owned
// by this class; the window follows the level at the start of each frame. Game thread only.
#include <string>
#include <vector>

class QualitySettings {
public:
    struct Level {
        std::string name;
        int antiAliasing = 0;  // samples per pixel; 0: one, no smoothing
    };

    // The levels from the lowest; their names are the keys of their translations.
    static const std::vector<Level>& levels();
    static std::vector<std::string> names();
    static int GetQualityLevel();
    // An index outside the levels is refused with an error (the level stays).
    static void SetQualityLevel(int index);
    // The samples per pixel of the level in use.
    static int antiAliasing();
    // Back to the default level (the highest).
    static void ResetForTests();
};
