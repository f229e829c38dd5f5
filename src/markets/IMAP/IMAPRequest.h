#pragma once

#include <memory>
#include <string>

#include "src/transport/appframe/Request.h"

class Security;

// The index market map of one index (application 153): the body is "SECURITY|<ticker> Index",
// the reply lists every member with its name, sector, group, last price and net change
// (IMAPResponse). A stored reply is stale after 5 s. docs/markets.md.
class IMAPRequest : public Request, public std::enable_shared_from_this<IMAPRequest> {
public:
    static constexpr int kAppId = 153;

    // The ticker is the first piece of the security's parse key split at blanks, tabs and ':'.
    // None when that ticker holds '|' or a control character, which would add fields of its own
    // to the body (logged at WARN): such a request is never sent.
    static std::shared_ptr<IMAPRequest> createRequest(const Security* security);
    static std::shared_ptr<IMAPRequest> create(std::string ticker);
    static std::string tickerFromParseKey(const std::string& parseKey);
    static bool isSendableTicker(const std::string& ticker);

    const std::string& ticker() const { return m_ticker; }
    std::string body() const;

    std::shared_ptr<Response> createResponse() const override;
    // None for a ticker that is not sendable.
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    int cacheRefreshTime() const override { return 5; }

private:
    explicit IMAPRequest(std::string ticker) : m_ticker(std::move(ticker)) {}
    std::string m_ticker;
};
