#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <json/value.h>

namespace MSG {
class cColorHandler;
struct Coloring;
}  // namespace MSG

// A person as the mail service names one (the person of a header, the sender of a forwarded
// message, a person a screen hands over). Immutable: it crosses threads. Its readers check each
// member's type: a member of another type reads as absent.
class F2TarvoMsgPersonage {
public:
    F2TarvoMsgPersonage() : json_(Json::objectValue) {}
    explicit F2TarvoMsgPersonage(Json::Value json);

    const Json::Value& json() const { return json_; }
    // 0 unless a whole number.
    std::int64_t uuid() const;
    std::optional<std::string> firstName() const { return text("firstName"); }
    std::optional<std::string> lastName() const { return text("lastName"); }
    std::optional<std::string> firmName() const { return text("firmName"); }
    std::optional<std::string> emailDisplayName() const { return text("emailDisplayName"); }
    std::optional<std::string> email() const { return text("email"); }
    std::optional<std::string> displayAs() const { return text("displayAs"); }
    std::optional<std::string> text(const char* member) const;

    // "displayName" when a non-empty text; else first and last name; else the first present of
    // the e-mail display name, the e-mail, the display form; else nothing.
    std::optional<std::string> displayName() const;
    // The receiver's members choose the comparison: user id, else e-mail (case ignored), else the
    // display form when the other has neither user id nor e-mail.
    bool isSameSenderOrRecipient(const F2TarvoMsgPersonage& other) const;
    // Equal when every declared member is.
    bool isEqualToPersonage(const F2TarvoMsgPersonage& other) const;
    bool operator==(const F2TarvoMsgPersonage& other) const { return isEqualToPersonage(other); }
    std::size_t hash() const;
    // The person's colouring in lists: by user id when there is one (no fall-back to the e-mail),
    // else by e-mail; none (colour -1, style none) otherwise or without a handler.
    MSG::Coloring coloringFromHandler(const std::shared_ptr<MSG::cColorHandler>& handler) const;

private:
    Json::Value json_;
};
