#pragma once

#include <memory>
#include <string>
#include <vector>

class F2DataRequester;
class PrambleWriterCoreServiceDelegate;

// Asks the security-list service which sources accept additions, and adds securities to a list,
// through a JSON data requester of its own (made for the user of the one it is given); tells its
// delegate on the requester's callback thread. A request equal to one this service has in flight
// is dropped (logged, no callback).
class PrambleWriterCoreService : public std::enable_shared_from_this<PrambleWriterCoreService> {
public:
    static std::shared_ptr<PrambleWriterCoreService> create(std::shared_ptr<F2DataRequester> requester,
                                                            std::weak_ptr<PrambleWriterCoreServiceDelegate> delegate, std::string appName);

    void requestPutSecuritiesFilter();
    void putSecurities(const std::vector<std::string>& securities, const std::string& lid);
    void deliverFiltersError(const std::string& error, int failCode);
    void deliverError(const std::string& error, int failCode);

    static constexpr const char* kFilterError = "Could not get PutSecuritiesFilter";
    static constexpr const char* kPutError = "Could not add security to list";

private:
    PrambleWriterCoreService() = default;

    std::shared_ptr<F2DataRequester> m_requester;
    std::weak_ptr<PrambleWriterCoreServiceDelegate> m_delegate;
    std::string m_appName;
};
