#pragma once
// The toolkit's line-wrapping text under the cloud scene's own name; the same behaviour.
#include "ui/MUI_setup_LineBreak.h"

class CloudSave_setup_LineBreak : public MUI_setup_LineBreak {};
