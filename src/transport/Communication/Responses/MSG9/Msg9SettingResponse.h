#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "src/transport/appframe/Response.h"

class ByteArrayTokenizer;

// The frame of the mail service's setting replies (out-copy, auto-forward):
// "status|version|flag|" and, when the flag is 1, the setting's own fields. Raises
// BackendErrorException: -1 "No response from server" (empty payload); the status with "Server
// gave an error"; -1 "Unsupported version"; -3 "Bad response" (unreadable); -4 for a reply cut
// short; a setting's own codes (-2 "Unsupported user type"). For a server type other than "TrSv"
// the fields stay as constructed.
class Msg9SettingResponse : public Response {
public:
    ~Msg9SettingResponse() override;

    void initWithPayload(const char* data, std::size_t length, const std::string& serverType) final;

    // The flag was 1.
    bool enabled = false;

protected:
    explicit Msg9SettingResponse(std::shared_ptr<const Request> request);
    // Reads the fields after the flag of an enabled setting. Reader failures pass through.
    virtual void readSetting(ByteArrayTokenizer& reader) = 0;
};
