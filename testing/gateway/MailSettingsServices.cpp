#include "testing/gateway/MailSettingsServices.h"
#include "testing/gateway/GatewayJson.h"

#include <json/json.h>

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "testing/gateway/TestGateway.h"

namespace testgateway {

struct MailSettingsServices::Passkey {};

namespace {

// A failure of the request's own form; answered as a refusal.
struct MailServicesBadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the '|' text of an account-settings request: plain fields up to the next '|', and counted
// fields "<length>|<bytes>|".
class MailServicesTextReader {
public:
    explicit MailServicesTextReader(std::string_view text) : text_(text) {}

    std::string field() {
        if (at_ >= text_.size()) throw MailServicesBadRequest("missing field");
        const auto bar = text_.find('|', at_);
        if (bar == std::string_view::npos) throw MailServicesBadRequest("unterminated field");
        std::string value(text_.substr(at_, bar - at_));
        at_ = bar + 1;
        return value;
    }
    long number() {
        const std::string text = field();
        if (text.empty() || text.size() > 10) throw MailServicesBadRequest("bad number");
        std::size_t used = 0;
        long value = 0;
        try {
            value = std::stol(text, &used);
        } catch (const std::exception&) {
            throw MailServicesBadRequest("bad number");
        }
        if (used != text.size()) throw MailServicesBadRequest("bad number");
        return value;
    }
    std::string counted() {
        const long length = number();
        if (length < 0 || static_cast<std::size_t>(length) + 1 > text_.size() - at_)
            throw MailServicesBadRequest("bad counted field");
        std::string value(text_.substr(at_, static_cast<std::size_t>(length)));
        at_ += static_cast<std::size_t>(length);
        if (text_[at_] != '|') throw MailServicesBadRequest("counted field not closed");
        ++at_;
        return value;
    }
    bool atEnd() const { return at_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t at_ = 0;
};

std::string mailServicesCounted(const std::string& text) {
    return std::to_string(text.size()) + "|" + text + "|";
}

// Big-endian reading and writing of the greeting service's binary form.
class MailServicesBinaryReader {
public:
    explicit MailServicesBinaryReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::int64_t integer(std::size_t width) {
        if (bytes_.size() - at_ < width) throw MailServicesBadRequest("request cut short");
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes_[at_++];
        if (width == 4) return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
        if (width == 2) return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
        return static_cast<std::int64_t>(value);
    }
    std::string text() {
        const auto length = integer(2);
        if (length < 0 || bytes_.size() - at_ < static_cast<std::size_t>(length))
            throw MailServicesBadRequest("bad name");
        std::string value(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                          bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + static_cast<std::size_t>(length)));
        at_ += static_cast<std::size_t>(length);
        return value;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

void mailServicesPutInteger(std::vector<std::uint8_t>& out, std::int64_t value, std::size_t width) {
    for (std::size_t i = width; i-- > 0;) out.push_back(static_cast<std::uint8_t>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
}

void mailServicesPutText(std::vector<std::uint8_t>& out, const std::string& text) {
    const std::size_t length = text.size() > 0x7FFF ? 0x7FFF : text.size();
    mailServicesPutInteger(out, static_cast<std::int64_t>(length), 2);
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

std::vector<std::uint8_t> mailServicesBytes(std::string_view text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::optional<Reply> mailServicesReply(std::vector<std::uint8_t> payload) {
    Reply reply;
    reply.payload = std::move(payload);
    return reply;
}

}  // namespace

MailSettingsServices::MailSettingsServices(const Passkey&) {}

std::shared_ptr<MailSettingsServices> MailSettingsServices::install(TestGateway& gateway) {
    auto services = std::make_shared<MailSettingsServices>(Passkey{});

    gateway.setServiceHandler(
        kGreetingApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo&) -> std::optional<Reply> {
            return mailServicesReply(self.answerGreetings(request.body));
        });
    gateway.setServiceHandler(
        kMailSettingsApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
            std::string answer = self.answerSettings(session.user, request.bodyText());
            switch (self.settingsFault()) {
                case Fault::Silence: return std::nullopt;
                case Fault::Fail: answer = "99|Service unavailable|"; break;
                case Fault::None: break;
            }
            return mailServicesReply(mailServicesBytes(answer));
        });
    gateway.setServiceHandler(
        kComposeSettingsApplicationId, services,
        [](auto& self, const GatewayFrame& request, const SessionInfo& session) -> std::optional<Reply> {
            std::string answer = self.answerCompose(session.user, request.bodyText());
            switch (self.composeFault()) {
                case Fault::Silence: return std::nullopt;
                case Fault::Fail: answer = R"({"error":"Service unavailable"})"; break;
                case Fault::None: break;
            }
            return mailServicesReply(mailServicesBytes(answer));
        });
    return services;
}

void MailSettingsServices::scriptSettingsFault(Fault fault) {
    std::lock_guard lock(mMailMutex);
    mSettingsFault = fault;
}

void MailSettingsServices::scriptComposeFault(Fault fault) {
    std::lock_guard lock(mMailMutex);
    mComposeFault = fault;
}

MailSettingsServices::Fault MailSettingsServices::settingsFault() const {
    std::lock_guard lock(mMailMutex);
    return mSettingsFault;
}

MailSettingsServices::Fault MailSettingsServices::composeFault() const {
    std::lock_guard lock(mMailMutex);
    return mComposeFault;
}

void MailSettingsServices::addMember(const std::string& user, std::int32_t uuid, const std::string& email,
                                     const std::string& displayName) {
    std::lock_guard lock(mMailMutex);
    mMembers.push_back({user, uuid, email, displayName});
}

void MailSettingsServices::setGreeting(const std::string& user, const std::string& greeting) {
    std::lock_guard lock(mMailMutex);
    mUsers[user].greeting = greeting;
}

void MailSettingsServices::setComposeSettings(const std::string& user, const ComposeSettings& settings) {
    std::lock_guard lock(mMailMutex);
    mUsers[user].compose = settings;
}

std::vector<std::string> MailSettingsServices::settingsRequests() const {
    std::lock_guard lock(mMailMutex);
    return mSettingsRequests;
}

const MailSettingsServices::Member* MailSettingsServices::memberByUuid(std::int32_t uuid) const {
    for (const auto& member : mMembers) {
        if (member.uuid == uuid) return &member;
    }
    return nullptr;
}

std::vector<std::uint8_t> MailSettingsServices::answerGreetings(const std::vector<std::uint8_t>& body) {
    std::lock_guard lock(mMailMutex);
    std::vector<const Member*> found;
    try {
        MailServicesBinaryReader reader(body);
        if (reader.integer(4) != 11) throw MailServicesBadRequest("unknown function");
        const auto uuidCount = reader.integer(4);
        if (uuidCount < 0) throw MailServicesBadRequest("bad count");
        for (std::int64_t i = 0; i < uuidCount; ++i) {
            if (const Member* member = memberByUuid(static_cast<std::int32_t>(reader.integer(4)))) found.push_back(member);
        }
        const auto nameCount = reader.integer(4);
        if (nameCount < 0) throw MailServicesBadRequest("bad count");
        for (std::int64_t i = 0; i < nameCount; ++i) {
            const std::string name = reader.text();
            for (const auto& member : mMembers) {
                if (member.email.substr(0, member.email.rfind('@')) == name) found.push_back(&member);
            }
        }
        if (!reader.atEnd()) throw MailServicesBadRequest("trailing bytes");
    } catch (const MailServicesBadRequest& e) {
        std::vector<std::uint8_t> refusal;
        mailServicesPutInteger(refusal, 1, 4);
        mailServicesPutText(refusal, std::string("Bad request: ") + e.what());
        return refusal;
    }
    std::vector<std::uint8_t> reply;
    mailServicesPutInteger(reply, 0, 4);
    mailServicesPutInteger(reply, static_cast<std::int64_t>(found.size()), 8);
    for (const Member* member : found) {
        mailServicesPutInteger(reply, member->uuid, 8);
        mailServicesPutText(reply, member->user);
        const auto state = mUsers.find(member->user);
        mailServicesPutText(reply, state == mUsers.end() ? std::string() : state->second.greeting);
    }
    return reply;
}

std::string MailSettingsServices::displayNameOf(const Recipient& recipient) const {
    for (const auto& member : mMembers) {
        if (recipient.kind == 1 && std::to_string(member.uuid) == recipient.value) return member.displayName;
        if (recipient.kind == 3 && member.email == recipient.value) return member.displayName;
    }
    return recipient.value;
}

std::string MailSettingsServices::outCopyText(const UserState& state) const {
    if (!state.outCopyEnabled) return "0|0|0|";
    std::string text = "0|0|1|" + std::string(state.outCopyInternet ? "1|" : "0|");
    const Recipient& recipient = state.outCopyRecipient;
    const Member* member = nullptr;
    if (recipient.kind == 1) member = memberByUuid(static_cast<std::int32_t>(std::stol(recipient.value)));
    if (member) {
        // A member of the directory comes back as a full user record.
        text += "4|0|" + std::to_string(member->uuid) + "|0|" + mailServicesCounted(member->email) +
                mailServicesCounted(member->displayName) + mailServicesCounted("");
    } else if (recipient.kind == 1) {
        text += "1|" + recipient.value + "|" + mailServicesCounted(displayNameOf(recipient));
    } else {
        text += "3|" + mailServicesCounted(recipient.value) + mailServicesCounted(displayNameOf(recipient));
    }
    return text;
}

std::string MailSettingsServices::autoFwdText(const UserState& state) const {
    if (!state.autoFwdEnabled) return "0|0|0|";
    std::string text = "0|0|1|" + std::to_string(state.autoFwdRecipients.size()) + "|";
    for (const auto& recipient : state.autoFwdRecipients) {
        // The uuid, address or list name as a plain field, then a counted display name.
        text += std::to_string(recipient.kind) + "|" + recipient.value + "|" +
                mailServicesCounted(displayNameOf(recipient));
    }
    return text + "0|";
}

std::string MailSettingsServices::answerSettings(const std::string& user, const std::string& body) {
    std::lock_guard lock(mMailMutex);
    mSettingsRequests.push_back(body);
    UserState& state = mUsers[user];
    try {
        MailServicesTextReader reader(body);
        const long code = reader.number();
        // Reads one recipient of a change; plain-field values must not hold the separator.
        auto readRecipient = [&reader]() {
            Recipient recipient;
            recipient.kind = static_cast<int>(reader.number());
            if (recipient.kind < 1 || recipient.kind > 3) throw MailServicesBadRequest("unknown recipient kind");
            recipient.value = reader.counted();
            if (recipient.value.empty() || recipient.value.find('|') != std::string::npos)
                throw MailServicesBadRequest("bad recipient");
            if (recipient.kind == 1) {
                if (recipient.value.size() > 10 || recipient.value.find_first_not_of("0123456789") != std::string::npos)
                    throw MailServicesBadRequest("bad uuid");
            }
            return recipient;
        };
        std::string answer;
        switch (code) {
            case 63: {
                std::string greeting = reader.counted();
                if (!reader.atEnd()) throw MailServicesBadRequest("trailing fields");
                state.greeting = std::move(greeting);
                answer = "0|";
                break;
            }
            case 64: {
                UserState changed = state;
                changed.outCopyEnabled = reader.number() == 1;
                if (changed.outCopyEnabled) {
                    changed.outCopyInternet = reader.number() == 1;
                    changed.outCopyRecipient = readRecipient();
                    if (changed.outCopyRecipient.kind == 2)
                        return std::to_string(kBadRecipientStatus) + "|Lists cannot receive out-copies|";
                } else {
                    changed.outCopyInternet = false;
                    changed.outCopyRecipient = {};
                }
                if (!reader.atEnd()) throw MailServicesBadRequest("trailing fields");
                state = changed;
                answer = outCopyText(state);
                break;
            }
            case 65:
                answer = outCopyText(state);
                break;
            case 66: {
                UserState changed = state;
                changed.autoFwdEnabled = reader.number() == 1;
                changed.autoFwdRecipients.clear();
                if (changed.autoFwdEnabled) {
                    const long count = reader.number();
                    if (count < 1 || count > 100) throw MailServicesBadRequest("bad count");
                    for (long i = 0; i < count; ++i) changed.autoFwdRecipients.push_back(readRecipient());
                }
                if (!reader.atEnd()) throw MailServicesBadRequest("trailing fields");
                state = changed;
                answer = autoFwdText(state);
                break;
            }
            case 67:
                answer = autoFwdText(state);
                break;
            default:
                return std::to_string(kUnknownRequestStatus) + "|Unknown request|";
        }
        if (!reader.atEnd()) throw MailServicesBadRequest("trailing fields");
        return answer;
    } catch (const MailServicesBadRequest& e) {
        return std::to_string(kUnknownRequestStatus) + "|Bad request: " + e.what() + "|";
    }
}

std::string MailSettingsServices::answerCompose(const std::string& user, const std::string& body) {
    const Json::Value request = GatewayJson::parse(body).value_or(Json::Value());
    if (!request.isObject() || !request.isMember("msgComposeSettings")) {
        return "{\"error\":\"Bad request\"}";
    }
    ComposeSettings settings;
    {
        std::lock_guard lock(mMailMutex);
        settings = mUsers[user].compose;
    }
    Json::Value compose(Json::objectValue);
    compose["composeUiShowTo"] = settings.showTo;
    compose["composeUiShowCc"] = settings.showCc;
    compose["composeUiShowBcc"] = settings.showBcc;
    compose["composeEmailModeDefaultBcc"] = settings.defaultBcc;
    compose["autoForwardRestricted"] = settings.autoForwardRestricted;
    compose["expnMsgBlocked"] = settings.expnBlocked;
    Json::Value reply(Json::objectValue);
    reply["msgComposeSettings"] = compose;
    return GatewayJson::write(reply);
}

}  // namespace testgateway
