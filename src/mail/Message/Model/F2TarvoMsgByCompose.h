#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <json/value.h>

// The body of a "compose" request of the mail service: the message to send, as the service's
// record names it ("duplicateToken", "sender", "recipients", "subject", "html" or "text",
// "isRecipSettingFromMsg9", "attachments", "fileAttachments", "fileUploadAttachments",
// "composeOptions"). Mutable; its readers return a member as it is held (a member of another JSON
// type than declared, or null, reads as absent through the typed accessors).
//
// `cleanCopy` keeps only the declared members of the record and of the records it holds (address,
// attachment, file and upload attachment, compose options with their delay): a draft's own
// members never reach the wire. Two bodies are equal when their declared members are; the hash is
// the hash of "duplicateToken".
class F2TarvoMsgByCompose {
public:
    F2TarvoMsgByCompose() : json_(Json::objectValue) {}
    // fromJSONObject: an object is wrapped as it is; anything else gives an empty body.
    explicit F2TarvoMsgByCompose(Json::Value json);

    const Json::Value& json() const { return json_; }
    Json::Value& mutableJSON() { return json_; }

    // 0 unless a whole number.
    std::int64_t duplicateToken() const;
    void setDuplicateToken(std::int64_t token) { json_["duplicateToken"] = static_cast<Json::Int64>(token); }
    std::int64_t sender() const;
    void setSender(std::int64_t owner) { json_["sender"] = static_cast<Json::Int64>(owner); }
    std::optional<std::string> subject() const { return text("subject"); }
    void setSubject(const std::string& subject) { json_["subject"] = subject; }
    std::optional<std::string> html() const { return text("html"); }
    void setHtml(const std::string& html) { json_["html"] = html; }
    std::optional<std::string> plainText() const { return text("text"); }
    void setText(const std::string& text) { json_["text"] = text; }
    void setIsRecipSettingFromMsg9(bool on) { json_["isRecipSettingFromMsg9"] = on; }
    // The record arrays and the options record; appending to an absent array makes it.
    void addRecipients(Json::Value address) { json_["recipients"].append(std::move(address)); }
    void addAttachment(Json::Value attachment) { json_["attachments"].append(std::move(attachment)); }
    void setFileAttachments(Json::Value files) { json_["fileAttachments"] = std::move(files); }
    void setFileUploadAttachments(Json::Value uploads) { json_["fileUploadAttachments"] = std::move(uploads); }
    void setComposeOptions(Json::Value options) { json_["composeOptions"] = std::move(options); }

    F2TarvoMsgByCompose cleanCopy() const;
    bool isEqualToByCompose(const F2TarvoMsgByCompose& other) const;
    bool operator==(const F2TarvoMsgByCompose& other) const { return isEqualToByCompose(other); }
    std::size_t hash() const;

private:
    std::optional<std::string> text(const char* member) const;

    Json::Value json_;
};
