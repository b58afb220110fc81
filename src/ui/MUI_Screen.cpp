/*
 * Both calls go straight to the engine, so no size is cached here.
 */
#include "ui/MUI_Screen.h"

#include "platform/render/Screen.h"

int MUI_Screen::width() { return Screen::width(); }
int MUI_Screen::height() { return Screen::height(); }
