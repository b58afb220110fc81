#pragma once
// The colour kinds of interface texts that MUI_color_text sets.
#include <cstdint>

enum class eColorText : int32_t { button = 0, checkbox = 1, onPaper = 2, Onwindow = 3 };
