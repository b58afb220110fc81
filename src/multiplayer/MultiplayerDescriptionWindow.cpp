/*
 * Picks, each time the window is enabled, between the scene's own description and the log-in
 * notice, and shows the buttons to match. The scene text is captured once, on the first enabling,
 * because the notice is later printed over the same text mesh; that captured copy is what a later
 * log-in brings back.
 */
#include "multiplayer/MultiplayerDescriptionWindow.h"

#include "frame/Trl.h"
#include "online/CloudSave_UserSession.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/TextMesh.h"
#include "screens/ScreenWidgets.h"

void MultiplayerDescriptionWindow::Describe(TypeBuilder<MultiplayerDescriptionWindow>& type) {
    type.Field("description", &MultiplayerDescriptionWindow::description)
        .Field("buttonClose", &MultiplayerDescriptionWindow::buttonClose)
        .Field("buttonEnter", &MultiplayerDescriptionWindow::buttonEnter)
        .Field("buttonCloseNotAvailable", &MultiplayerDescriptionWindow::buttonCloseNotAvailable);
}
REGISTER_COMPONENT(MultiplayerDescriptionWindow, Component)

void MultiplayerDescriptionWindow::OnEnable() {
    const bool loggedIn = CloudSave_UserSession::IsLoggedIn();
    // The scene gives the description as its translation key, or as the text itself.
    if (description && !sceneText)
        sceneText = Trl::Has(description->text()) ? Trl::Get(description->text()) : description->text();
    // After a log-in the scene's description comes back.
    if (description && sceneText)
        ScreenWidgets::Print(description.get(),
                             loggedIn ? *sceneText : Trl::Get("tNetInfoMustBeLoggedInToEnterMultiplayer"));
    // All three calls hang on one flag: logged in asks for close and enter, logged out for the
    // not-available button alone.
    ScreenWidgets::Show(buttonClose.get(), loggedIn);
    ScreenWidgets::Show(buttonEnter.get(), loggedIn);
    ScreenWidgets::Show(buttonCloseNotAvailable.get(), !loggedIn);
}
