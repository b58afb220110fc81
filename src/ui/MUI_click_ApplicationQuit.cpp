/*
 * Ties the message "Click" to a bare Application::Quit call: nothing is asked, saved or closed
 * here first.
 */
#include "ui/MUI_click_ApplicationQuit.h"

#include "platform/core/Application.h"
#include "platform/core/TypeBuilder.h"

void MUI_click_ApplicationQuit::Describe(TypeBuilder<MUI_click_ApplicationQuit>& type) {
    type.Message("Click", &MUI_click_ApplicationQuit::Click);
}
REGISTER_COMPONENT(MUI_click_ApplicationQuit, Component)

void MUI_click_ApplicationQuit::Click() { Application::Quit(); }
