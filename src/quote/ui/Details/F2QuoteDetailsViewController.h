#pragma once

#include "src/datagrid/viewlib/F2ViewLibViewController.h"

// The security's "QUOTE" details view as a grid, unsorted; only cells with links highlight when
// touched. Openers pass the title "Details" and "quote_security_parameter" = the parse key.
class F2QuoteDetailsViewController : public F2ViewLibViewController {
public:
    static constexpr const char* kViewKey = "QUOTE";
    static constexpr std::int32_t kApplicationId = 149;
    static constexpr const char* kSecurityParameter = "quote_security_parameter";
    static constexpr const char* kTitle = "Details";

    static std::shared_ptr<F2QuoteDetailsViewController> initWithTitle(const std::string& title, Parameters parms,
                                                                       const std::shared_ptr<F2UserContext>& userContext);
    static std::shared_ptr<F2QuoteDetailsViewController> initWithTitle(const std::string& title, const std::string& viewKey,
                                                                       std::int32_t appId, Parameters parms,
                                                                       const std::shared_ptr<F2UserContext>& userContext);
    // The screen every opener makes for a security's parse key.
    static std::shared_ptr<F2QuoteDetailsViewController> detailsForParseKey(const std::string& parseKey,
                                                                            const std::shared_ptr<F2UserContext>& userContext);
    explicit F2QuoteDetailsViewController(const std::shared_ptr<F2UserContext>& userContext);

    bool willHighlightCellAtIndexPath(F2GridView& grid, const platform::ui::IndexPath& path) override;
};
