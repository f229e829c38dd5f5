#pragma once

#include <memory>
#include <string>

#include "src/transport/Communication/Responses/MSG9/Msg9SettingResponse.h"

class MessageUser;

// The out-copy setting as the mail service holds it (reply to setting codes 64 and 65): whether a
// copy of the user's mail goes to one recipient, and whether it includes messages from the internet.
class GetMsg9OutCopyResponse : public Msg9SettingResponse {
public:
    static std::shared_ptr<GetMsg9OutCopyResponse> create(std::shared_ptr<const Request> request);

    explicit GetMsg9OutCopyResponse(std::shared_ptr<const Request> request);
    ~GetMsg9OutCopyResponse() override;

    bool includeInternetMessages = false;
    std::shared_ptr<MessageUser> recipient;

protected:
    // "internet|kind|recipient fields" after the flag; a kind below 1 leaves no recipient, an
    // unknown one is -2 "Unsupported user type".
    void readSetting(ByteArrayTokenizer& reader) override;
};
