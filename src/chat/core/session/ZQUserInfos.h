#pragma once

#include <memory>
#include <vector>

#include "src/chat/core/parsing/MzqRT_ChatRoomUser.h"
#include "src/shell/core/ChatUserStatus.h"

class IChatUserInfo;

// Room-service users as the model's user descriptions: the low 32 bits of the number, the name,
// the firm name (empty when absent). Refuses a user without number or name, as the model does.
namespace ZQUserInfos {

std::shared_ptr<const IChatUserInfo> describe(const MzqRT::ChatRoomUser& user, bool inRoom,
                                              ChatUserStatus::Value status = ChatUserStatus::Unknown);
// In-room users (in room) and the others (not in room), each in the reply's order.
void split(const std::vector<MzqRT::ChatRoomUser>& users, std::vector<std::shared_ptr<const IChatUserInfo>>& inRoom,
           std::vector<std::shared_ptr<const IChatUserInfo>>& others);

}  // namespace ZQUserInfos
