/*
 * Feeds a few management rows into a quote table that belongs to someone else. load builds a
 * controller for the company and watches its list, rowCount and cellForRow read from it, and
 * selectRow sends the tap through the table controller, to come back in onExecutiveSelected. The
 * object has to be held by a shared pointer, as it registers itself as the delegate.
 */
#include "src/company/ui/MGMT/F2MGMTQuoteSectionPreview.h"

#include "platform/ui/TableView.h"
#include "src/company/ui/MGMT/F2MGMTApp.h"
#include "src/company/ui/MGMT/F2MGMTTableViewController.h"
#include "src/company/ui/MGMT/F2MGMTViewController.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"

// An empty id changes nothing. For the company already loaded, the controller, its observation and
// the first callback stay, and only the two tickers and an unforced refresh follow.
void F2MGMTQuoteSectionPreview::load(const QuoteSecurityModel& model, const std::string& companyId, std::function<void()> changed) {
    if (companyId.empty()) return;
    parseKey_ = model.normalisedTicker();
    securityTicker_ = model.securityTickerString();
    if (!controller_ || controller_->kxid() != companyId) {
        controller_ = F2MGMTApp::controllerWithCompany(companyId, parseKey_, userContext_.lock());
        controller_->setDelegate(std::static_pointer_cast<F2MGMTControllerDelegate>(shared_from_this()));
        tableController_ = F2MGMTTableViewController::create(controller_, nullptr, kSectionOffset);
        const platform::Value current = controller_->valueForKeyPath("executivesListModel");
        listObservation_ = controller_->keyValueObservable().observe(
            "executivesListModel",
            [changed](const platform::KeyValueChange& change) {
                if (!change.newValue.isNull() && changed) changed();
            },
            &current);
    }
    controller_->refresh(false);
}

std::size_t F2MGMTQuoteSectionPreview::rowCount() const {
    if (!controller_ || !controller_->executivesListModel()) return 0;
    // Five executives give three rows, two give two.
    return std::min<std::size_t>(kRows, controller_->executivesListModel()->executives().size());
}

std::shared_ptr<platform::ui::TableViewCell> F2MGMTQuoteSectionPreview::cellForRow(platform::ui::TableView& table, std::size_t row) {
    // Before the first load there is no table controller, so a plain cell is returned.
    if (!tableController_) return platform::ui::TableViewCell::create();
    tableController_->setTableView(std::static_pointer_cast<platform::ui::TableView>(table.shared_from_this()));
    // Row 1 becomes row 1 of section 3, matching the offset the table controller was created with.
    return tableController_->cellForRow(table, platform::ui::IndexPath::forRow(row, kSectionOffset));
}

double F2MGMTQuoteSectionPreview::heightForRow(platform::ui::TableView&, std::size_t) {
    return F2QuoteNewsSectionController::kExecutiveHeight;
}

void F2MGMTQuoteSectionPreview::selectRow(std::size_t row, const std::shared_ptr<F2ViewController>& owner) {
    // Stored before the tap is passed on, because onExecutiveSelected needs it to open the card.
    // It is weak, so a closed screen opens nothing.
    owner_ = owner;
    // The management screen opened by "see more" took the controller's taps while it was shown.
    if (controller_) controller_->setDelegate(std::static_pointer_cast<F2MGMTControllerDelegate>(shared_from_this()));
    if (tableController_) tableController_->didSelectRow(platform::ui::IndexPath::forRow(row, kSectionOffset));
}

void F2MGMTQuoteSectionPreview::onExecutiveSelected(const std::shared_ptr<F2MGMTExecutiveWithPhoto>& executive) {
    auto owner = owner_.lock();
    auto context = userContext_.lock();
    if (owner && context && executive) F2MGMTViewController::openContactFor(owner, *context, *executive);
}

void F2MGMTQuoteSectionPreview::seeMore(const std::shared_ptr<F2ViewController>& owner) {
    if (!owner || !controller_) return;
    // Passes the security's ticker string, not the normalised one the controller was built with.
    F2ViewControllerSegue::performSegue(owner, F2MGMTSegue::segueForController(controller_, securityTicker_), true);
}
