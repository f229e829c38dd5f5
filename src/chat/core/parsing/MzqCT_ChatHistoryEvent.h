#pragma once

#include "src/chat/core/parsing/MzqCT_BasicEvent.h"
#include "src/chat/core/parsing/MzqCT_InviteUserEvent.h"
#include "src/chat/core/parsing/MzqCT_NewsAttachmentEvent.h"
#include "src/chat/core/parsing/MzqCT_RemoveUserEvent.h"
#include "src/chat/core/parsing/MzqCT_TextEvent.h"
#include "src/foundation/WqsGen/Entity.h"

namespace MzqCT {

// One history event: one of six alternatives. Reading takes the first key present in the order
// leave, inviteUser, removeUser, enter, newsAttachment, text; an event with none reads as empty
// (type 0) and cannot be written.
class ChatHistoryEvent : public WqsGen::Entity {
public:
    Json::Value toJson() const override;
    void fromJson(const Json::Value& value) override;
    // 1 leave, 2 invite user, 3 remove user, 4 enter, 5 news attachment, 6 text, 0 none.
    int type() const;
    void clear();

    const WqsGen::NullableValue<BasicEvent>& getLeave() const { return mLeave; }
    const WqsGen::NullableValue<InviteUserEvent>& getInviteUser() const { return mInviteUser; }
    const WqsGen::NullableValue<RemoveUserEvent>& getRemoveUser() const { return mRemoveUser; }
    const WqsGen::NullableValue<BasicEvent>& getEnter() const { return mEnter; }
    const WqsGen::NullableValue<NewsAttachmentEvent>& getNewsAttachment() const { return mNewsAttachment; }
    const WqsGen::NullableValue<TextEvent>& getText() const { return mText; }
    void setLeave(const BasicEvent& value) { mLeave = value; }
    void setInviteUser(const InviteUserEvent& value) { mInviteUser = value; }
    void setRemoveUser(const RemoveUserEvent& value) { mRemoveUser = value; }
    void setEnter(const BasicEvent& value) { mEnter = value; }
    void setNewsAttachment(const NewsAttachmentEvent& value) { mNewsAttachment = value; }
    void setText(const TextEvent& value) { mText = value; }

private:
    WqsGen::NullableValue<BasicEvent> mLeave;
    WqsGen::NullableValue<InviteUserEvent> mInviteUser;
    WqsGen::NullableValue<RemoveUserEvent> mRemoveUser;
    WqsGen::NullableValue<BasicEvent> mEnter;
    WqsGen::NullableValue<NewsAttachmentEvent> mNewsAttachment;
    WqsGen::NullableValue<TextEvent> mText;
};

}  // namespace MzqCT
