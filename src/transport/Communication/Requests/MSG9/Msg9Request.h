#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/transport/appframe/Request.h"

// Asks the mail service (application 120) for the MSG9 greetings of some users, given by uuid or
// by the local part of their internal e-mail address. The body is binary; the identity text used
// for merging and caching is a '|' form of the same content.
class Msg9Request : public Request, public std::enable_shared_from_this<Msg9Request> {
public:
    static constexpr int APP_ID = 120;

    // The greeting of one user; no names.
    static std::shared_ptr<Msg9Request> create(long uuid);
    static std::shared_ptr<Msg9Request> create(std::shared_ptr<std::vector<long>> uuids,
                                               std::shared_ptr<std::vector<std::string>> addresses);

    // `uuids` is kept as given (may be empty). Of `addresses`, only those of the internal e-mail
    // domain are kept, as their local part (the text before the last "@<domain>").
    Msg9Request(std::shared_ptr<std::vector<long>> uuids, std::shared_ptr<std::vector<std::string>> addresses);
    ~Msg9Request() override;

    // The domain of the service's own addresses (a setting of the system; one per process).
    static void setInternalEmailDomain(const std::string& domain);
    static std::string internalEmailDomain();

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    int getAppVersion() const override { return 1; }
    int cacheRefreshTime() const override { return 3600; }
    std::string getCachedRequestString(const std::string& serverType) const override;

    std::shared_ptr<const std::vector<long>> uuids() const { return uuids_; }
    std::shared_ptr<const std::vector<std::string>> names() const { return names_; }

private:
    std::shared_ptr<std::vector<long>> uuids_;
    std::shared_ptr<std::vector<std::string>> names_;
};
