#pragma once

#include <memory>
#include <string>

#include "platform/foundation/KeyValueObserving.h"
#include "src/company/Management/F2MGMTController.h"
#include "src/quote/app/F2QuoteNewsSectionController.h"

class F2MGMTTableViewController;
class F2UserContext;

// The phone quote's "MANAGEMENT" rows: the first three executives of the quote line's company,
// drawn by a management table controller at the quote table's section 3; a row opens the
// person's card, "See More" the management screen.
class F2MGMTQuoteSectionPreview : public F2QuoteSectionPreview,
                                  public F2MGMTControllerDelegate,
                                  public std::enable_shared_from_this<F2MGMTQuoteSectionPreview> {
public:
    static constexpr std::size_t kRows = 3;
    static constexpr std::uint32_t kSectionOffset = 3;

    explicit F2MGMTQuoteSectionPreview(const std::shared_ptr<F2UserContext>& userContext) : userContext_(userContext) {}

    void load(const QuoteSecurityModel& model, const std::string& companyId, std::function<void()> changed) override;
    std::size_t rowCount() const override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, std::size_t row) override;
    double heightForRow(platform::ui::TableView& table, std::size_t row) override;
    void selectRow(std::size_t row, const std::shared_ptr<F2ViewController>& owner) override;
    void seeMore(const std::shared_ptr<F2ViewController>& owner) override;
    void onExecutiveSelected(const std::shared_ptr<F2MGMTExecutiveWithPhoto>& executive) override;

    const std::shared_ptr<F2MGMTController>& controller() const { return controller_; }

private:
    std::weak_ptr<F2UserContext> userContext_;
    std::string parseKey_;
    std::string securityTicker_;
    std::shared_ptr<F2MGMTController> controller_;
    std::shared_ptr<F2MGMTTableViewController> tableController_;
    platform::KeyValueObservation listObservation_;
    std::weak_ptr<F2ViewController> owner_;
};
