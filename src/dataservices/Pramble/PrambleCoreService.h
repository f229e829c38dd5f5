#pragma once

#include <memory>
#include <string>

class F2DataRequester;
class PrambleCoreServiceDelegate;

// Reads the security-list service (sources, and the list headers of a source) through a JSON data
// requester of its own, made for the user of the one it is given, and tells its delegate on the
// requester's callback thread. A request equal to one this service has in flight is dropped
// (logged, no callback). An offline copy may come before the live reply.
class PrambleCoreService : public std::enable_shared_from_this<PrambleCoreService> {
public:
    static std::shared_ptr<PrambleCoreService> create(std::shared_ptr<F2DataRequester> requester,
                                                      std::weak_ptr<PrambleCoreServiceDelegate> delegate, std::string appName);

    void requestSources(bool allowCached);
    void requestHeadersForSource(const std::string& source, bool allowCached);
    void deliverSourcesError(const std::string& error, int failCode);
    void deliverHeadersError(const std::string& error, int failCode, const std::string& source);

    static constexpr const char* kSourcesError = "Could not obtain sources";
    static constexpr const char* kHeadersError = "Could not obtain Headers";

private:
    PrambleCoreService() = default;

    std::shared_ptr<F2DataRequester> m_requester;
    std::weak_ptr<PrambleCoreServiceDelegate> m_delegate;
    std::string m_appName;
};
