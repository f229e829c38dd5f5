#pragma once

#include <memory>
#include <string>

// A mail recipient as the copy settings send and receive it: a user known by uuid, a distribution
// list, an e-mail address, or a full user record of the service, with a display name.
class MessageUser {
public:
    // Kinds (the value of type()).
    static constexpr int UUID = 1;
    static constexpr int SPDL = 2;
    static constexpr int EMAIL = 3;
    static constexpr int USER = 4;

    // An empty display name becomes a copy of the address.
    MessageUser(int type, int number1, int uuid, int number3, const std::string& address,
                const std::string& displayName, const std::string& extraText, int flags);
    virtual ~MessageUser();

    static std::shared_ptr<MessageUser> createUUIDUser(int uuid, const std::string& displayName, int flags);
    // The list number is kept as the uuid, the list name as the address (and so as the display name).
    static std::shared_ptr<MessageUser> createSPDLUser(int listNumber, const std::string& listName, int flags);
    static std::shared_ptr<MessageUser> createEmailUser(const std::string& address, const std::string& displayName,
                                                        int flags);
    static std::shared_ptr<MessageUser> createKXUser(int number1, int uuid, int number3, const std::string& address,
                                                     const std::string& displayName, const std::string& extraText,
                                                     int flags);

    int type() const { return type_; }
    int uuid() const { return uuid_; }
    const std::string& displayName() const { return displayName_; }
    const std::string& email() const { return address_; }
    const std::string& spdl() const { return address_; }
    int flags() const { return flags_; }
    // The kind under which the recipient is sent: the kind itself, except that a USER goes as a
    // UUID when it has a uuid above 0 and as an EMAIL otherwise.
    int getSupportedType() const;

private:
    int type_;
    int number1_;  // stored for the record; read by no operation
    int uuid_;
    int number3_;  // stored for the record; read by no operation
    std::string address_;
    std::string extraText_;  // stored for the record; read by no operation
    std::string displayName_;
    int flags_;
};
