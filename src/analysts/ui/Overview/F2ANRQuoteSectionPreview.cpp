#include "src/analysts/ui/Overview/F2ANRQuoteSectionPreview.h"

#include "src/analysts/F2ANRIsAvailableHelper.h"
#include "src/analysts/ui/F2ANRApp.h"
#include "src/analysts/ui/Overview/F2ANROverviewTableCell.h"
#include "src/foundation/Utility/Security.h"
#include "src/quote/Model/F2QuoteLineDataModel.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/User/F2UserContext.h"

F2ANRQuoteSectionPreview::~F2ANRQuoteSectionPreview() = default;

void F2ANRQuoteSectionPreview::load(const QuoteSecurityModel& model, const std::string&, std::function<void()> changed) {
    take(model, std::move(changed));
    update(true, true);
}

void F2ANRQuoteSectionPreview::quoteLineDataLoadCompleted(const QuoteSecurityModel& model, const std::string&,
                                                          std::function<void()> changed) {
    take(model, std::move(changed));
    update(true, false);
}

void F2ANRQuoteSectionPreview::take(const QuoteSecurityModel& model, std::function<void()> changed) {
    ticker_ = model.tickerWithoutYellowKey();
    security_ = model.securityTickerString();
    parseKey_ = model.security() ? model.security()->parsekeyable() : std::string();
    const auto& line = model.quoteLineDataModel();
    type_ = static_cast<std::int32_t>(line ? line->quotelineSecurityType() : 0);
    changed_ = std::move(changed);
}

void F2ANRQuoteSectionPreview::update(bool force, bool mayClear) {
    const auto owner = owner_.lock();
    const auto context = owner ? owner->userContext() : nullptr;
    const auto app = context ? std::dynamic_pointer_cast<F2ANRApp>(context->appWithName(kF2AppNameANR)) : nullptr;
    // Forced: each question sends the service's components request again.
    const bool available = app && !parseKey_.empty() && app->isAvailable(force, parseKey_, type_);
    // Read after the question: a stored answer is heard (below) inside it.
    const bool was = available_;
    available_ = available || (was && !mayClear);
    // An answer that comes after the last load is heard here. It only reads the answer: asking
    // again would bring another answer, and so on for as long as it is NO. The handle is this
    // preview's own, so the observer never outlives it.
    if (!available_ && app && !observation_)
        observation_ = app->availability()->addAnswerObserver([this] { update(false, false); });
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
