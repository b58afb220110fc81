#pragma once
// The lobby's match set-up form: the player's ship, players count, game type, time limit
// and the on/off options of the match, in quick-play mode (search, else host) or
// create-session mode (host and open the session room), as the lobby controller's
// quick-play flag says. It owns one match configuration for the life of the lobby scene,
// fills it from the stored "NetConfig_..." preferences on its first showing, stores the
// choices again on start and hands the configuration to the controller, which asks it
// about the chosen ship while the fleet list is open from it.
#include <memory>
#include <string>

#include "multiplayer/LobbyShipChoice.h"
#include "multiplayer/MultiplayerGameConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CloudSave_Checkbox;
class GameObject;
class Manifest;
class MultiplayerSession;
class TextMesh;
template <class T> class TypeBuilder;

class MultiplayerStartGameScreen : public Component, public LobbyShipChoice {
public:
    // Preference keys of the form's choices (integers; on/off as 1 and 0).
    static constexpr const char* keyPlayersCount = "NetConfig_PlayersCount";
    static constexpr const char* keyGameType = "NetConfig_GameType";
    static constexpr const char* keyTimeLimit = "NetConfig_TimeLimit";
    static constexpr const char* keyOnlyLANSession = "NetConfig_OnlyLANSession";
    static constexpr const char* keyReservedGame = "NetConfig_ReservedGame";
    static constexpr const char* keyClansOnlyGame = "NetConfig_ClansOnlyGame";
    static constexpr const char* keyUseMortars = "NetConfig_UseMortars";
    static constexpr const char* keySelectedShip = "NetConfig_SelectedShip";

    // ---- Controls (the arrows pass +1 or -1; the boxes their new state) ----
    void OnScrollPlayersCount(int dir);
    void OnScrollGameType(int dir);
    void OnScrollTimeLimit(int dir);
    void OnSwitchLanOnlyGame(bool on);
    void OnSwitchReservedGame(bool on);
    void OnSwitchClansOnlyGame(bool on);
    void OnSwitchUseMortars(bool on);
    void OnSelectShip();
    void OnSelectCargoShop();
    // Stores the choices, then the controller starts the search or hosts.
    void OnStartGame();
    // Back to the lobby's start screen, networking stopped.
    void OnBack();

    // ---- The ship list's questions while it is open from the form ----
    bool IsShipSelected(int id, int localIndex) const override;
    void SetSelectedShip(bool selected, const std::shared_ptr<Manifest>& record, int idx) override;
    // The player's record of the configuration's ship, or none.
    std::shared_ptr<Manifest> GetSelectedShipManifestForShop() const override;

    // Builds the configuration (new from the preferences, or the kept one with the other
    // mode's options cleared) and draws a new hour and weather.
    void InitGameConfig();
    void UpdateItemsFromGameConfig();
    const MultiplayerGameConfig* GetGameConfig() const { return gameConfig.get(); }

    void OnEnable() override;
    void Start() override;

    static void Describe(TypeBuilder<MultiplayerStartGameScreen>& type);

    Ref<MultiplayerSession> session;
    Ref<GameObject> selectedShipButton;
    Ref<TextMesh> selectedShipName;
    Ref<GameObject> playersCntPrev, playersCntNext;
    Ref<TextMesh> playersCntValue;
    Ref<GameObject> gameTypePrev, gameTypeNext;
    Ref<TextMesh> gameTypeValue;
    Ref<GameObject> timeLimitPrev, timeLimitNext;
    Ref<TextMesh> timeLimitValue;
    Ref<CloudSave_Checkbox> lanOnlyCheckbox, reservedCheckbox, clansOnlyGameCheckbox, useMortarsCheckbox;
    Ref<TextMesh> startButtonText;
    std::unique_ptr<MultiplayerGameConfig> gameConfig;
    bool lastClansOnlyGame = false;
    std::string shipName;

private:
    bool QuickMode() const;
    // Create-session mode, game type PvP and an account with a clan.
    bool ClansOnlyOffered() const;
    void NewGameConfig();
    void ChooseStoredShip();
    void InitGameConfigHour();
    // Shows the form's mode: the start text and which per-mode boxes are offered.
    void ShowMode();
    void StoreSelectedShip();
    void SetText(TextMesh* text, const std::string& value, bool fit) const;
};
