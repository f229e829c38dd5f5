#pragma once

#include <cstdint>
#include <string>

#include "src/mail/MSGManager/MSGTypes.h"

// Which message: a server id, or "token_<n>" for a draft or unsent message. Two ids are equal when
// their texts are; the folder type takes no part.
class KXAMessageID {
public:
    static KXAMessageID initWithID(const std::string& messageId, int folderType);
    static KXAMessageID initWithToken(std::int32_t token, int folderType);

    int folderType() const { return folderType_; }
    const std::string& messageID() const { return messageId_; }
    std::int32_t token() const { return token_; }
    std::uint32_t hash() const { return hash_; }
    std::string description() const;

    bool operator==(const KXAMessageID& other) const { return messageId_ == other.messageId_; }

private:
    KXAMessageID(std::string messageId, int folderType, std::int32_t token);

    int folderType_;
    std::string messageId_;
    std::uint32_t hash_;
    std::int32_t token_;
};
