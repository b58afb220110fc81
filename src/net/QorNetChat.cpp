// QorNet: the chat rooms, each a task of the tasks thread.
#include "net/NetChatRoomTask.h"
#include "net/QorNet.h"

namespace Velmora {

void QorNet::ConnectToChatRoom(
    int32_t port, uint32_t playerID, const std::string& playerName,
    std::function<void(int32_t, int32_t)> changedPlayersCallback,
    std::function<void(int32_t, uint32_t, const std::string&, const std::string&)> chatCallback) {
    // A room already on this port is told to disconnect before its successor joins the list.
    // Nothing here takes the old task out; the tasks thread does that once the task's step returns
    // false.
    if (FindChatRoomTask(port)) DisconnectFromChat(port);
    AddThreadTask(std::make_shared<NetChatRoomTask>(port, playerID, playerName, std::move(changedPlayersCallback),
                                                    std::move(chatCallback)));
}

void QorNet::SendTextToChatRoom(int32_t port, const std::string& chat) {
    if (auto task = FindChatRoomTask(port)) task->Send(chat);
}

void QorNet::DisconnectFromChat(int32_t port) {
    if (auto task = FindChatRoomTask(port)) task->Disconnect();
}

// Walks the shared list under tasksMutex and answers the first chat task on this port. The
// returned shared pointer keeps that task alive after the lock is released, even when the tasks
// thread drops it meanwhile.
std::shared_ptr<NetChatRoomTask> QorNet::FindChatRoomTask(int32_t port) const {
    std::lock_guard lock(tasksMutex);
    for (const auto& task : threadTasks) {
        auto chat = std::dynamic_pointer_cast<NetChatRoomTask>(task);
        if (chat && chat->GetPort() == port) return chat;
    }
    return nullptr;
}

}  // namespace Velmora
