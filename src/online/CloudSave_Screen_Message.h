#pragma once
// The message box of the cloud scene: a text with OK and Cancel, or Close alone, and a
// warning mark; a button shows the screen to go back to and then passes the answer on.
#include <functional>
#include <string>

#include "online/CloudSave_Screen.h"

class CloudSave_Screen_Message : public CloudSave_Screen {
public:
    void Init(const std::string& text, bool okCancel, bool warning, CloudSave_Screen* backToScreen,
              std::function<void(bool)> resultCallback);
    void OnClickOK() { Close(true); }
    void OnClickCancel() { Close(false); }
    void OnClickClose() { Close(true); }

    Ref<TextMesh> messageText;
    Ref<GameObject> textWarning;
    Ref<GameObject> buttonOK;
    Ref<GameObject> buttonCancel;
    Ref<GameObject> buttonClose;
    Ref<CloudSave_Screen> backToScreen;
    std::function<void(bool)> resultCallback;

    static void Describe(TypeBuilder<CloudSave_Screen_Message>& type);

private:
    void Close(bool result);
};
