#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testgateway {

class TestGateway;

// Demo services of the mail account settings, each user's settings kept apart (by the session's
// user name), so that a change followed by a read gives the change back:
//
// - Greetings (application kGreetingApplicationId), binary: the request is the function code 11,
//   a count of uuids and the uuids, a count of names and the names (16-bit length, bytes), all
//   big-endian; the reply is a 32-bit status (0), a 64-bit count, and per known member asked for
//   its uuid (64-bit), its user name and its greeting (16-bit length, bytes). A malformed request
//   gets status 1 and a message.
// - Account settings (application kMailSettingsApplicationId), '|' text: 63 sets the greeting
//   ("0|"), 64/65 set/read the out-copy, 66/67 set/read the auto-forward list; the set forms
//   answer the setting as it now stands. A read answers "0|0|<flag>|..." with the recipients'
//   display names filled in from the member directory. Known members are returned as full user
//   records (kind 4) in the out-copy. An unknown code or a malformed body answers
//   "<code>|<message>|".
// - Compose settings (application kComposeSettingsApplicationId), JSON: the request must be an
//   object holding "msgComposeSettings"; the reply is {"msgComposeSettings":{...}} with the
//   user's flags (all address fields shown, Bcc not the default, nothing restricted at first).
class MailSettingsServices : public std::enable_shared_from_this<MailSettingsServices> {
public:
    static constexpr std::int32_t kGreetingApplicationId = 120;
    static constexpr std::int32_t kMailSettingsApplicationId = 155;
    static constexpr std::int32_t kComposeSettingsApplicationId = 350;

    // Status codes of the account-settings service's refusals.
    static constexpr int kUnknownRequestStatus = 11;
    static constexpr int kBadRecipientStatus = 12;

    struct ComposeSettings {
        bool showTo = true;
        bool showCc = true;
        bool showBcc = true;
        bool defaultBcc = false;
        bool autoForwardRestricted = false;
        bool expnBlocked = false;
    };

    // Installs the three handlers on `gateway`; they hold the services weakly (a handler of
    // services that are gone answers nothing).
    static std::shared_ptr<MailSettingsServices> install(TestGateway& gateway);

    // A member of the directory: greetings are found by uuid or by the local part of the e-mail
    // address, and recipients get their display names from here.
    void addMember(const std::string& user, std::int32_t uuid, const std::string& email,
                   const std::string& displayName);
    void setGreeting(const std::string& user, const std::string& greeting);
    void setComposeSettings(const std::string& user, const ComposeSettings& settings);

    // Scripted faults of the account-settings service (every request, reads and updates alike) and
    // of the compose settings: a refusal ("99|Service unavailable|", {"error":...}) or no answer.
    enum class Fault { None, Fail, Silence };
    void scriptSettingsFault(Fault fault);
    void scriptComposeFault(Fault fault);
    Fault settingsFault() const;
    Fault composeFault() const;

    // Bodies received by the account-settings service, in order of arrival.
    std::vector<std::string> settingsRequests() const;

    struct Passkey;
    explicit MailSettingsServices(const Passkey&);

    // One recipient as the service keeps it: its kind (1 uuid, 2 list, 3 address) and value.
    struct Recipient {
        int kind = 0;
        std::string value;
    };
    struct Member {
        std::string user;
        std::int32_t uuid = 0;
        std::string email;
        std::string displayName;
    };
    struct UserState {
        std::string greeting;
        bool outCopyEnabled = false;
        bool outCopyInternet = false;
        Recipient outCopyRecipient;
        bool autoFwdEnabled = false;
        std::vector<Recipient> autoFwdRecipients;
        ComposeSettings compose;
    };

private:
    std::vector<std::uint8_t> answerGreetings(const std::vector<std::uint8_t>& body);
    std::string answerSettings(const std::string& user, const std::string& body);
    std::string answerCompose(const std::string& user, const std::string& body);
    std::string outCopyText(const UserState& state) const;
    std::string autoFwdText(const UserState& state) const;
    std::string displayNameOf(const Recipient& recipient) const;
    const Member* memberByUuid(std::int32_t uuid) const;

    mutable std::mutex mMailMutex;  // guards every field below
    std::vector<Member> mMembers;
    std::map<std::string, UserState> mUsers;
    std::vector<std::string> mSettingsRequests;
    Fault mSettingsFault = Fault::None;
    Fault mComposeFault = Fault::None;
};

}  // namespace testgateway
