#include "src/analysts/ui/Overview/F2ANRQuoteSectionPreview.h"

#include "src/analysts/F2ANRIsAvailableHelper.h"
#include "src/analysts/ui/F2ANRApp.h"
#include "src/analysts/ui/Overview/F2ANROverviewTableCell.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"

F2ANRQuoteSectionPreview::~F2ANRQuoteSectionPreview() = default;

void F2ANRQuoteSectionPreview::load(const QuoteSecurityModel& model, const std::string&, std::function<void()> changed) {
    ticker_ = model.tickerWithoutYellowKey();
    security_ = model.normalisedTicker();
    const auto& line = model.quoteLineDataModel();
    type_ = static_cast<std::int32_t>(line ? line->quotelineSecurityType() : 0);
    changed_ = std::move(changed);
    update();
}

void F2ANRQuoteSectionPreview::update() {
    const auto owner = owner_.lock();
    const auto context = owner ? owner->userContext() : nullptr;
    const auto app = context ? std::dynamic_pointer_cast<F2ANRApp>(context->appWithName(kF2AppNameANR)) : nullptr;
    const bool was = available_;
    available_ = app && !security_.empty() && app->isAvailable(false, security_, type_);
    // An answer that comes after the last load is heard here. The handle is this preview's own,
    // so the observer never outlives it.
    if (!available_ && app && !observation_)
        observation_ = app->availability()->addAnswerObserver([this] { update(); });
    if (available_) observation_.reset();
    if (was != available_ && changed_) changed_();
}

std::shared_ptr<platform::ui::TableViewCell> F2ANRQuoteSectionPreview::cellForRow(platform::ui::TableView&, std::size_t) {
    const auto owner = owner_.lock();
    if (!cell_) cell_ = F2ANROverviewTableCell::initWithOwner(owner);
    if (shownSecurity_ != security_) {
        shownSecurity_ = security_;
        cell_->reloadWithUserContext(owner ? owner->userContext() : nullptr, ticker_, security_);
    }
    return cell_;
}

double F2ANRQuoteSectionPreview::heightForRow(platform::ui::TableView&, std::size_t) {
    return F2QuoteNewsSectionController::kRecommendationsHeight;
}

void F2ANRQuoteSectionPreview::seeMore(const std::shared_ptr<F2ViewController>&) {
    if (cell_) cell_->launchANR();
}
