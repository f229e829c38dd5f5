#pragma once

#include "src/home/ui/Search/F2HomeAutoCompleteSearchController.h"

class F2RecentAutoCompleteModel;

// The security search of the quote widget picker: offers securities only, and remembers a chosen
// security among the user's recent security searches.
class F2HomeQuoteWidgetSearchController : public F2HomeAutoCompleteSearchController {
public:
    // The recent security searches are kept under this name in the user's key-value store, which
    // the other security searches share.
    static constexpr const char* kRecentModelName = "Security";

    static std::shared_ptr<F2HomeQuoteWidgetSearchController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext);

    const std::shared_ptr<F2RecentAutoCompleteModel>& recentModel() const { return m_recentModel; }

    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

    std::string className() const override { return "F2HomeQuoteWidgetSearchController"; }

protected:
    friend class F2HomeAutoCompleteSearchController;
    F2HomeQuoteWidgetSearchController() = default;
    void setUp(const std::shared_ptr<F2UserContext>& userContext) override;

private:
    std::shared_ptr<F2RecentAutoCompleteModel> m_recentModel;
};
