#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "src/transport/appframe/Response.h"

// The compose settings of the user's mail account, from the JSON reply of application 350.
class MSGSettingsResponse : public Response {
public:
    static std::shared_ptr<MSGSettingsResponse> create(std::shared_ptr<const Request> request);

    explicit MSGSettingsResponse(std::shared_ptr<const Request> request);
    ~MSGSettingsResponse() override;

    // Raises BackendErrorException: -1 "No response from server" for an empty payload; -2
    // "Unexpected response!" unless the payload is a JSON object whose "msgComposeSettings" is a
    // non-empty object with the five Boolean members the settings are made of.
    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) override;

    // Whether the compose screen shows the To or Cc field.
    bool emailModeEnabled() const { return emailModeEnabled_; }
    bool defaultsToBcc() const { return defaultsToBcc_; }
    bool expnTortureEnabled() const { return expnTortureEnabled_; }
    bool autoFwdRestricted() const { return autoFwdRestricted_; }

private:
    bool emailModeEnabled_ = false;
    bool defaultsToBcc_ = true;
    bool expnTortureEnabled_ = false;
    bool autoFwdRestricted_ = false;
};
