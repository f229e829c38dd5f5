#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/shell/F2App/F2App.h"

class F2CFDocumentListFetcher;
class F2CFProvider;

// The company-filings app "Company Filings": no launcher icon (the security quote and its filings
// widget lead into it); its setup builds the user's fetching chain once, which every filings list,
// widget and quote of the user shares through `provider`. Main thread only.
class F2CFApp : public F2App {
public:
    static constexpr const char* kClassName = "F2CFApp";
    static constexpr std::uint32_t kNumberOfDocumentsInWidget = 50;
    static constexpr std::uint32_t kNumberOfDocumentsInList = 50;

    explicit F2CFApp(const std::shared_ptr<F2UserContext>& userContext);
    ~F2CFApp() override;

    static bool shouldRegister(F2UserContext&) { return true; }
    bool shouldRegisterWithUserContext(F2UserContext& context) const override { return shouldRegister(context); }
    std::string name() const override { return kF2AppNameCF; }
    std::string userDescription() const override { return kF2AppNameCF; }
    std::string menuIconName() const override { return ""; }
    bool isEnabled() const override { return false; }
    std::shared_ptr<F2Segue> launchSegue() override;
    std::shared_ptr<F2AppStackController> createAppStack() override;
    void setup() override;

    // Ticker text whose yellow key is Equity.
    static bool isSecuritySupported(const std::string& ticker);
    // The quote's security type 1 (equity).
    static bool isSecurityTypeSupported(std::int64_t securityType) { return securityType == 1; }
    static std::uint32_t numberOfDocumentsInWidget() { return kNumberOfDocumentsInWidget; }
    static std::uint32_t numberOfDocumentsInList() { return kNumberOfDocumentsInList; }

    const std::shared_ptr<F2CFDocumentListFetcher>& documentListFetcher() const { return documentListFetcher_; }
    const std::shared_ptr<F2CFProvider>& provider() const { return provider_; }
    // The provider of the user's filings app, none without one.
    static std::shared_ptr<F2CFProvider> providerOf(const F2UserContext& context);

private:
    std::shared_ptr<F2CFDocumentListFetcher> documentListFetcher_;
    std::shared_ptr<F2CFProvider> provider_;
};
