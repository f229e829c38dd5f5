#pragma once

#include "src/home/ui/Search/F2HomeAutoCompleteSearchController.h"

class F2RecentAutoCompleteModel;

// The security search of the quote widget picker: offers securities only, and remembers a chosen
// security in the app "Security"'s recent securities, the list the quote search and that app's
// ready-made widgets show. Without that app nothing is remembered.
class F2HomeQuoteWidgetSearchController : public F2HomeAutoCompleteSearchController {
public:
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
