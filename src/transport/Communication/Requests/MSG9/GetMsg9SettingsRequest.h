#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

// Reads one of the mail account's copy settings (application 155): the out-copy (code 65) or the
// auto-forward list (code 67). The code also selects the reply class.
class GetMsg9SettingsRequest : public Request, public std::enable_shared_from_this<GetMsg9SettingsRequest> {
public:
    static constexpr int APP_ID = 155;
    enum SettingType : int { OUT_COPY = 65, AUTO_FWD = 67 };

    static std::shared_ptr<GetMsg9SettingsRequest> create(SettingType settingType);

    explicit GetMsg9SettingsRequest(int settingType);
    ~GetMsg9SettingsRequest() override;

    // GetMsg9OutCopyResponse for 65, GetMsg9AutoFwdResponse for 67, none for any other code.
    std::shared_ptr<Response> createResponse() const override;
    // Served for "TrSv" only.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    int getAppVersion() const override { return 1; }
    int cacheRefreshTime() const override { return 0; }

    int settingType() const { return settingType_; }

private:
    int settingType_;
};
