#pragma once

#include <memory>

#include "src/salesstats/API/F2ZI21PrivilegeRequest.h"
#include "src/shell/Privileges/F2PrivilegeChecker.h"

class F2ZI21App;

// Whether the service grants this user the sales statistics ("F2ZI21" in the key-value store,
// asked again after 12 hours). Only the firm 9001 can ever have it. A grant sets the app up.
// Make it with F2PrivilegeChecker::make.
class F2ZI21PrivilegeChecker final : public F2PrivilegeChecker, public F2ZI21PrivilegeRequestDelegate {
public:
    static constexpr const char* kPrefix = "F2ZI21";

    F2ZI21PrivilegeChecker(const std::shared_ptr<F2ZI21App>& app, const std::shared_ptr<F2UserContext>& userContext);

    bool enabled();
    void startPrivCheckRequest() override;
    void success() override;
    void connectionError() override { onError(); }
    void error(std::int32_t code, const std::string& message) override;

private:
    std::weak_ptr<F2ZI21App> m_app;
};
