#pragma once
// The engine's key numbering (KeyCode.h, the numbering the keyboard shortcuts store) for
// SDL's keys: printable keys by their character, the others by table.
#include "platform/input/KeyCode.h"

// KeyCode::None for a key the numbering has no code for.
KeyCode KeyCodeFromSdl(int sdlKeycode);
