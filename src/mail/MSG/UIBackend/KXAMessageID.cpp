/*
 * Builds message ids from a server id or a draft token and hashes the text once, at construction.
 */
#include "src/mail/MSG/UIBackend/KXAMessageID.h"

#include <functional>

// Members are initialised in declaration order, so messageId_ must stay declared before hash_,
// which reads the member because the parameter has been moved from.
KXAMessageID::KXAMessageID(std::string messageId, int folderType, std::int32_t token)
    : folderType_(folderType),
      messageId_(std::move(messageId)),
      hash_(static_cast<std::uint32_t>(std::hash<std::string>{}(messageId_))),
      token_(token) {}

KXAMessageID KXAMessageID::initWithID(const std::string& messageId, int folderType) {
    return KXAMessageID(messageId, folderType, 0);
}

KXAMessageID KXAMessageID::initWithToken(std::int32_t token, int folderType) {
    return KXAMessageID("token_" + std::to_string(token), folderType, token);
}

std::string KXAMessageID::description() const {
    return messageId_ + " [folderType: " + std::to_string(folderType_) + "]";
}
