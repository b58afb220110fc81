#pragma once
// The lobby controller's navigation operations that the lobby screens call and that the
// controller does not offer yet, each doing the least the screens rely on. They take the
// controller's names; once MultiplayerSession has them, the screens call those and this
// file goes.
class MultiplayerSession;

namespace MultiplayerSessionScreensGlue {

// Stops the networking, sets the quick-play flag and shows the set-up form.
void SwitchToStartGameScreen(MultiplayerSession& lobby, bool quickMode);
// Optionally stops the networking, then shows the start screen.
void SwitchToStartScreen(MultiplayerSession& lobby, bool stopNetwork);
// A lobby screen that this lobby scene does not lay out: logged, the current screen stays.
void ScreenNotInThisLobby(const char* operation);

}  // namespace MultiplayerSessionScreensGlue
