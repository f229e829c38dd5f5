#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/Parameter.h"
#include "src/transport/appframe/Request.h"

// A request of the view service on the transaction layer (gateway server type only): either the
// parameters of a view, or the view with its data for a list of parameter values. The body is
// made once, at creation, from a copy of the parameters' current values, so a request never
// changes after it was made (it is the response cache's key). Wire format: docs/viewlib.md.
class ViewLibRequest : public Request, public std::enable_shared_from_this<ViewLibRequest> {
public:
    enum class Kind { Parameters, ViewAndData };

    // The leading field of each body.
    static constexpr int kParametersFunctionId = 1;
    static constexpr int kViewAndDataFunctionId = 2;

    static std::shared_ptr<ViewLibRequest> createParametersRequest(const std::string& viewKey, std::int32_t appId,
                                                                   const std::string& deviceModel);
    // Sends every parameter's key and currentValueString, in list order.
    static std::shared_ptr<ViewLibRequest> createViewAndDataRequest(const std::string& viewKey,
                                                                    const ParameterList& parameters,
                                                                    std::int32_t parameterVersion, std::int32_t appId,
                                                                    const std::string& deviceModel);

    struct Passkey;
    ViewLibRequest(const Passkey&, Kind kind, std::string viewKey, std::int32_t appId, std::string deviceModel,
                   std::int32_t parameterVersion, std::string body);
    ~ViewLibRequest() override;

    Kind kind() const { return kind_; }
    const std::string& viewKey() const { return viewKey_; }
    std::int32_t appId() const { return appId_; }
    const std::string& deviceModel() const { return deviceModel_; }
    std::int32_t parameterVersion() const { return parameterVersion_; }
    const std::string& body() const { return body_; }

    std::shared_ptr<Response> createResponse() const override;
    std::shared_ptr<const ServerRequest> getServerRequest(const std::string& serverType) const override;
    // Replies are kept in the response cache; their age is judged by the data provider against
    // the age each start asks for, never by the transaction manager.
    bool isCachable() const override { return true; }
    int cacheRefreshTime() const override { return -1; }

private:
    const Kind kind_;
    const std::string viewKey_;
    const std::int32_t appId_;
    const std::string deviceModel_;
    const std::int32_t parameterVersion_;
    const std::string body_;
};
