#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/transport/appframe/Request.h"

class MessageUser;

// Changes one of the mail account's copy settings (application 155): the out-copy (code 64: one
// recipient, optionally with messages from the internet) or the auto-forward list (code 66). The
// server answers with the setting as it now stands.
class SetMsg9SettingsRequest : public Request, public std::enable_shared_from_this<SetMsg9SettingsRequest> {
public:
    static constexpr int APP_ID = 155;
    enum SettingType : int { OUT_COPY = 64, AUTO_FWD = 66 };
    using Recipients = std::vector<std::shared_ptr<MessageUser>>;

    // `recipient` may be empty (no out-copy).
    static std::shared_ptr<SetMsg9SettingsRequest> createOutCopyRequest(std::shared_ptr<MessageUser> recipient);
    static std::shared_ptr<SetMsg9SettingsRequest> createAutoFwdRequest(std::shared_ptr<Recipients> recipients);

    SetMsg9SettingsRequest(int settingType, std::shared_ptr<Recipients> recipients);
    ~SetMsg9SettingsRequest() override;

    // GetMsg9OutCopyResponse for 64, GetMsg9AutoFwdResponse for 66, none for any other code.
    std::shared_ptr<Response> createResponse() const override;
    // Served for "TrSv" only. The body reflects the fields as they are when it is built.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    bool isCachable() const override { return false; }

    int settingType() const { return settingType_; }
    std::shared_ptr<const Recipients> recipients() const { return recipients_; }

    // Set by the caller before the request is started: for out-copy, whether a recipient is given
    // and the user's choice about internet messages; for auto-forward, whether the list is not empty.
    bool enabled = false;
    bool includeInternetMessages = false;

private:
    std::shared_ptr<Recipients> recipients_;
    int settingType_;
};
