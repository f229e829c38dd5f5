/*
 * Checks the uuid for the concrete descriptions and turns a held user back into a description,
 * choosing its type by whether the user has a name.
 */
#include "src/chat/core/users/ChatUserInfo.h"

#include "src/chat/core/Requires.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/core/users/ChatUserNameInfo.h"
#include "src/chat/core/users/ChatUserSpdlInfo.h"

ChatUserInfo::ChatUserInfo(int uuid, ChatUserStatus::Value status, bool inRoom)
    : uuid_(uuid), status_(status), inRoom_(inRoom) {
    Requires::notEqual(uuid, 0, "uuid");
}

std::shared_ptr<const IChatUserInfo> ChatUserInfo::describe(const ChatUser& user, bool inRoom) {
    if (!user.name().empty()) {
        return std::make_shared<ChatUserNameInfo>(user.uuid(), user.name(), user.customerName(), user.status(), inRoom);
    }
    // A user with neither name nor entry also lands here and is rejected for its empty "spdl".
    return std::make_shared<ChatUserSpdlInfo>(user.uuid(), user.spdl(), user.status(), inRoom);
}
