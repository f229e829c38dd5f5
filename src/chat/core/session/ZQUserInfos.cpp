#include "src/chat/core/session/ZQUserInfos.h"

#include "src/chat/core/users/ChatUserNameInfo.h"

namespace ZQUserInfos {

std::shared_ptr<const IChatUserInfo> describe(const MzqRT::ChatRoomUser& user, bool inRoom,
                                              ChatUserStatus::Value status) {
    const auto& customer = user.getCustomerName();
    return std::make_shared<ChatUserNameInfo>(static_cast<int>(static_cast<std::uint32_t>(user.getUuid())),
                                              user.getName(), customer.isNull() ? std::string() : customer.get(),
                                              status, inRoom);
}

void split(const std::vector<MzqRT::ChatRoomUser>& users, std::vector<std::shared_ptr<const IChatUserInfo>>& inRoom,
           std::vector<std::shared_ptr<const IChatUserInfo>>& others) {
    for (const auto& user : users) (user.getIsInRoom() ? inRoom : others).push_back(describe(user, user.getIsInRoom()));
}

}  // namespace ZQUserInfos
