#pragma once
// What the lobby's controller tells the session room (found among the components of its
// `manualLaunchSessionScreen`): the players changed, a chat line arrived, the cargo shop
// closed.
class LobbyRoomEvents {
public:
    virtual ~LobbyRoomEvents() = default;
    virtual void OnGameChangedPlayers() = 0;
    virtual void BlinkChatButton() = 0;
    virtual void OnBackFromCargoShop() = 0;
};
