/*
 * Fills the quote's events section and answers its table. load fetches the security's events,
 * keeps the nearest dated ones in events_ and calls changed; the row methods then read events_ by
 * index. ticker_ says which security the rows belong to and is what a late reply is checked
 * against. Taps and "See More" log a metric and perform a segue on the owning screen.
 */
#include "src/events/ui/App/F2EVTSQuoteSectionPreview.h"

#include "platform/ui/TableView.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/diagnostics/metrics/F2Metrics.h"
#include "src/events/App/F2EVTSConstants.h"
#include "src/events/Model/F2EVTSEvent.h"
#include "src/events/Model/F2EVTSEventList.h"
#include "src/events/Model/F2EVTSEventListParameters.h"
#include "src/events/Model/F2EVTSProvider.h"
#include "src/events/ui/App/F2EVTSSegue.h"
#include "src/events/ui/ViewControllers/EventList/F2EVTSEventCell.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/shell/F2Segue/F2Segue.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/GlobalUI/F2StyledLabel.h"

F2EVTSQuoteSectionPreview::F2EVTSQuoteSectionPreview(const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2EVTSProvider> provider)
    : userContext_(userContext), provider_(std::move(provider)) {}

F2EVTSQuoteSectionPreview::~F2EVTSQuoteSectionPreview() = default;

// changed is called only after a reply has replaced the rows, even by none; a failed fetch stays
// silent.
void F2EVTSQuoteSectionPreview::load(const QuoteSecurityModel& model, const std::string&, std::function<void()> changed) {
    const std::string ticker = model.normalisedTicker();
    // Without a ticker or provider the earlier rows and ticker stay as they are.
    if (ticker.empty() || !provider_) return;
    // Another security: its rows only, whatever is still on the way for the last one.
    if (ticker != ticker_) {
        ticker_ = ticker;
        events_.clear();
        if (refreshTask_) refreshTask_->cancel();
        // Dropping the handle lets the pending test below pass, so the new security's fetch starts
        // at once.
        refreshTask_.reset();
    }
    // A repeated load for the same security joins the fetch under way; its own changed is not
    // kept, and the first caller's announces the rows.
    if (refreshTask_ && refreshTask_->isPending()) return;
    F2EVTSEventListParameters parameters;
    parameters.setSingleTicker(ticker);
    parameters.backGoesTo = F2EVTSEventListParameters::kBackToQuote;
    // Held weakly so that a fetch under way does not keep a closed section alive. The section must
    // be owned by a shared_ptr, or the lock in the reply fails and the rows stay empty.
    std::weak_ptr<F2EVTSQuoteSectionPreview> weak = weak_from_this();
    refreshTask_ = provider_->getEventListForParameters(
        parameters, false,
        [weak, ticker, changed](const std::shared_ptr<F2EVTSEventList>& list, bool, platform::Date) {
            auto self = weak.lock();
            // Backs up the cancel above: if A was asked for and then B, a reply for A finds B in
            // ticker_ and is dropped.
            if (!self || self->ticker_ != ticker) return;
            // The nearest among the dated events.
            std::vector<std::shared_ptr<const F2EVTSEvent>> dated;
            // Runs parallel to dated: both grow together, so an index chosen from the dates names
            // the right event. With events dated, undated, dated, index 1 is the third event.
            std::vector<platform::Date> dates;
            if (list)
                for (const auto& event : list->eventList())
                    if (event && event->dateTime) {
                        dated.push_back(event);
                        dates.push_back(*event->dateTime);
                    }
            self->events_.clear();
            for (const std::size_t index : F2QuoteNewsSectionController::nearestEvents(dates, platform::Date::now()))
                self->events_.push_back(dated[index]);
            if (changed) changed();
        },
        [](const platform::Error&) {});
}

// Each field is set even when the event lacks it, because a reused cell would otherwise show the
// previous event's value.
void F2EVTSQuoteSectionPreview::configure(F2EVTSEventCellModuleStyle& cell, const F2EVTSEvent& event) const {
    cell.subjectLabel()->setText(event.eventDescription.desc.value_or(""));
    cell.setDate(event.dateTime, event.marketTimeSpecified, false);
    cell.setEarningsRelease(event.eventDescription.earningsRelease);
    cell.setTranscriptStatus(event.transcriptStatus);
    cell.setPressReleaseIsAvailable(event.hasPressRelease);
}

std::shared_ptr<platform::ui::TableViewCell> F2EVTSQuoteSectionPreview::cellForRow(platform::ui::TableView& table, std::size_t row) {
    auto cell = std::dynamic_pointer_cast<F2EVTSEventCellModuleStyle>(table.dequeueReusableCell(F2EVTSEventCellModuleStyle::kReuseIdentifier));
    if (!cell) cell = F2EVTSEventCellModuleStyle::create();
    // The table must get a cell for any row it asks for, so a row past the end gets one that is
    // not filled.
    if (row < events_.size()) {
        configure(*cell, *events_[row]);
        cell->setConfirmationStatus(events_[row]->confirmationStatus);
    }
    return cell;
}

double F2EVTSQuoteSectionPreview::heightForRow(platform::ui::TableView& table, std::size_t row) {
    if (row >= events_.size()) return F2EVTSEventCell::kMinimumHeight;
    // One cell, made on first need and kept, measures all rows.
    if (!measurementCell_) measurementCell_ = F2EVTSEventCellModuleStyle::create("EventCell");
    // The width comes from the table on each call and is set before measuring, so the height
    // follows the table's present width.
    measurementCell_->setFrame({0, 0, table.bounds().width(), F2EVTSEventCell::kMinimumHeight});
    configure(*measurementCell_, *events_[row]);
    return measurementCell_->desiredHeight();
}

void F2EVTSQuoteSectionPreview::logMetric(const char* name) const {
    // The context is held weakly and may be gone; the metric is then skipped and the tap still
    // works.
    const auto context = userContext_.lock();
    if (!context || !context->metrics()) return;
    context->metrics()->logEvent(name);
    context->metrics()->logUsageEventWithType(F2EVTSConstants::kUsageEventType, std::string(name), std::nullopt);
}

void F2EVTSQuoteSectionPreview::selectRow(std::size_t row, const std::shared_ptr<F2ViewController>& owner) {
    // Checked before logging, so a tap on a row that no longer exists counts as nothing opened.
    if (!owner || row >= events_.size()) return;
    logMetric(F2EVTSConstants::metricsDidOpenEvent());
    F2ViewControllerSegue::performSegue(owner, F2EVTSSegue::segueForEvent(events_[row], false), true);
}

void F2EVTSQuoteSectionPreview::seeMore(const std::shared_ptr<F2ViewController>& owner) {
    if (!owner || ticker_.empty()) return;
    logMetric(F2EVTSConstants::metricsSeeMoreFromQuote());
    // The same query as in load, so the full list covers the security whose rows are shown; the
    // ticker also serves as title.
    F2EVTSEventListParameters parameters;
    parameters.setSingleTicker(ticker_);
    parameters.backGoesTo = F2EVTSEventListParameters::kBackToQuote;
    F2ViewControllerSegue::performSegue(owner, F2EVTSSegue::eventListWithParameters(parameters, ticker_), true);
}
