#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/transport/Communication/Responses/MSG9/Msg9SettingResponse.h"

class MessageUser;

// The auto-forward setting as the mail service holds it (reply to setting codes 66 and 67):
// whether a copy of all mail goes to a list of recipients, and the list.
class GetMsg9AutoFwdResponse : public Msg9SettingResponse {
public:
    static std::shared_ptr<GetMsg9AutoFwdResponse> create(std::shared_ptr<const Request> request);

    explicit GetMsg9AutoFwdResponse(std::shared_ptr<const Request> request);
    ~GetMsg9AutoFwdResponse() override;

    // The reply's last field was 0 (its meaning is not known; nothing reads it).
    bool lastFieldZero = false;
    std::shared_ptr<std::vector<std::shared_ptr<MessageUser>>> recipients;

protected:
    // "count|entries...|last" after the flag. An entry of a kind this reader does not know (below 1,
    // 4 and up) is -2 "Unsupported user type", since its fields could not be told from the next
    // entry's.
    void readSetting(ByteArrayTokenizer& reader) override;
};
