#include "src/chat/core/parsing/MzqCT_ChatHistoryEvent.h"

#include <stdexcept>

namespace MzqCT {

namespace {

template <typename T>
bool readAlternative(const Json::Value& value, const char* key, WqsGen::NullableValue<T>& into) {
    if (!value.isObject() || !value.isMember(key)) return false;
    T read;
    read.fromJson(value[key]);
    into = std::move(read);
    return true;
}

}  // namespace

Json::Value ChatHistoryEvent::toJson() const {
    Json::Value json(Json::objectValue);
    if (!mLeave.isNull()) json["leave"] = mLeave.get().toJson();
    else if (!mInviteUser.isNull()) json["inviteUser"] = mInviteUser.get().toJson();
    else if (!mRemoveUser.isNull()) json["removeUser"] = mRemoveUser.get().toJson();
    else if (!mEnter.isNull()) json["enter"] = mEnter.get().toJson();
    else if (!mNewsAttachment.isNull()) json["newsAttachment"] = mNewsAttachment.get().toJson();
    else if (!mText.isNull()) json["text"] = mText.get().toJson();
    else throw std::runtime_error("Choice ChatHistoryEvent has not data!");
    return json;
}

void ChatHistoryEvent::fromJson(const Json::Value& value) {
    clear();
    readAlternative(value, "leave", mLeave) || readAlternative(value, "inviteUser", mInviteUser) ||
        readAlternative(value, "removeUser", mRemoveUser) || readAlternative(value, "enter", mEnter) ||
        readAlternative(value, "newsAttachment", mNewsAttachment) || readAlternative(value, "text", mText);
}

int ChatHistoryEvent::type() const {
    if (!mLeave.isNull()) return 1;
    if (!mInviteUser.isNull()) return 2;
    if (!mRemoveUser.isNull()) return 3;
    if (!mEnter.isNull()) return 4;
    if (!mNewsAttachment.isNull()) return 5;
    if (!mText.isNull()) return 6;
    return 0;
}

void ChatHistoryEvent::clear() {
    mLeave.clear();
    mInviteUser.clear();
    mRemoveUser.clear();
    mEnter.clear();
    mNewsAttachment.clear();
    mText.clear();
}

}  // namespace MzqCT
