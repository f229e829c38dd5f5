/*
 * Stores a recipient of any kind in one set of fields, which the create functions fill according
 * to the kind, passing 0 or an empty string for what that kind lacks. getSupportedType later
 * reduces the kind to one that can be sent.
 */
#include "src/transport/msg/MessageUser.h"

// With address "Team" and no display name, displayName() gives "Team"; with both empty it stays
// empty, as for a UUID user created without a name.
MessageUser::MessageUser(int type, int number1, int uuid, int number3, const std::string& address,
                         const std::string& displayName, const std::string& extraText, int flags)
    : type_(type),
      number1_(number1),
      uuid_(uuid),
      number3_(number3),
      address_(address),
      extraText_(extraText),
      displayName_(displayName.empty() ? address : displayName),
      flags_(flags) {}

MessageUser::~MessageUser() = default;

std::shared_ptr<MessageUser> MessageUser::createUUIDUser(int uuid, const std::string& displayName, int flags) {
    return std::make_shared<MessageUser>(UUID, 0, uuid, 0, std::string(), displayName, std::string(), flags);
}

std::shared_ptr<MessageUser> MessageUser::createSPDLUser(int listNumber, const std::string& listName, int flags) {
    return std::make_shared<MessageUser>(SPDL, 0, listNumber, 0, listName, std::string(), std::string(), flags);
}

std::shared_ptr<MessageUser> MessageUser::createEmailUser(const std::string& address, const std::string& displayName,
                                                          int flags) {
    return std::make_shared<MessageUser>(EMAIL, 0, 0, 0, address, displayName, std::string(), flags);
}

std::shared_ptr<MessageUser> MessageUser::createKXUser(int number1, int uuid, int number3, const std::string& address,
                                                       const std::string& displayName, const std::string& extraText,
                                                       int flags) {
    return std::make_shared<MessageUser>(USER, number1, uuid, number3, address, displayName, extraText, flags);
}

// USER is never returned: a USER with uuid 42 gives UUID (1), one with uuid 0 or below gives EMAIL
// (3), and an SPDL stays 2.
int MessageUser::getSupportedType() const {
    if (type_ != USER) return type_;
    return uuid_ > 0 ? UUID : EMAIL;
}
