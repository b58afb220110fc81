#pragma once
// The gift window: gives gold or one of the fleet's ships to another player's account,
// named by e-mail or by 7-letter player code, with a message. The gift goes out through
// the online service; only once the service took it is the gold or the ship taken from
// the giver, and the game saved. Errors show in the window for 5 or 10 seconds.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class GameObject;
class Manifest;
class MUI_InputText;
class TextMesh;
enum class MultiplayerWWWErrorCode : int32_t;
template <class T> class TypeBuilder;

class Window_GiftGiver : public Component {
public:
    enum Mode : int32_t { nothing = 0, gold = 2, ship = 3 };

    void SetGivingGold(int32_t amount);
    void SetGivingShip(const std::shared_ptr<Manifest>& record);
    void OnGive();
    void CallbackAddPlayerGiftResult(bool ok);
    void CallbackAddPlayerGiftError(MultiplayerWWWErrorCode error);

    void OnEnable() override;
    void Update() override;

    Ref<TextMesh> infoText;
    Ref<MUI_InputText> inputEmail;
    Ref<MUI_InputText> inputMessage;
    Ref<GameObject> buttonGive;
    Ref<TextMesh> buttonGiveText;
    Ref<GameObject> buttonClose1;
    Ref<GameObject> buttonClose2;

    int32_t mode = nothing;
    int32_t goldValue = 0;
    std::shared_ptr<Manifest> manifest;
    std::string shipSave;
    std::string shipName;
    std::string shipTypeName;
    bool sending = false;
    float errorMessageEndTime = 0.0f;

    static void Describe(TypeBuilder<Window_GiftGiver>& type);

private:
    void UpdateMode();
    void ShowError(const std::string& key, float seconds);
    void EnableCloseButtons(bool enabled);
    void SetInfo(const std::string& text);
};
