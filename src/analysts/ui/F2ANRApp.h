#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

class F2ANRIsAvailableHelper;

// The analyst-recommendation app ("ANR"): no command, launch screen or widget of its own; its
// screens live in a security's quote. It answers whether the quote may show them. Every user
// gets it. Main thread only.
class F2ANRApp : public F2App {
public:
    static constexpr const char* kClassName = "F2ANRApp";
    static constexpr const char* kUserDescription = "ANR";

    explicit F2ANRApp(const std::shared_ptr<F2UserContext>& userContext);
    ~F2ANRApp() override;

    static std::int32_t appId() { return 348; }

    bool isEnabled() const override { return true; }
    std::string name() const override { return kF2AppNameANR; }
    std::string userDescription() const override { return kUserDescription; }

    // The quote's questions: NO when the app is disabled, else the availability test's answer.
    bool isAvailable(bool force, const std::string& security, std::int32_t type);
    bool isAvailable(bool force, const std::string& security);

    const std::shared_ptr<F2ANRIsAvailableHelper>& availability() const { return anrIsAvailable_; }

private:
    std::shared_ptr<F2ANRIsAvailableHelper> anrIsAvailable_;
};
