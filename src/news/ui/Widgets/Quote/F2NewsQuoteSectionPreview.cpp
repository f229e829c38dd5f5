/*
 * Fetches a security's company headlines and serves the first few as table rows. A load sends the
 * request, and success and failure both end in updateHeadlineList, which swaps the stored list,
 * moves the article observer to it and then calls the owner's callback. The row methods read that
 * stored list, so before the first answer there are no rows. Callbacks reach the object through
 * weak pointers, so it must be owned by a shared_ptr. Separately, installQuoteSlots registers
 * makers for the phone section and the pad panel, and only the phone one builds an object of this
 * class.
 */
#include "src/news/ui/Widgets/Quote/F2NewsQuoteSectionPreview.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/Utility/Security.h"
#include "src/foundation/kxlib/KXTimeAgo.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Headlines/F2NewsArticleInfoListObserver.h"
#include "src/news/Model/Headlines/F2NewsCommandParameters.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/news/ui/App/Segue/F2NewsStorySegue.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListSectionFactory.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListStoryTap.h"
#include "src/news/ui/HeadlineList/Views/F2NewsHeadlinesCellView.h"
#include "src/news/ui/Loaders/F2NewsHeadlineListModelLoaders.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidget.h"
#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidgetCellFactory.h"
#include "src/quote/Model/QuoteSecurityModel.h"
#include "src/quote/app/F2QuoteViewControllerPad.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

namespace {

// Prefers the key of the attached security and falls back to the model's ticker string when there
// is none. The result can be empty, which load and seeMore test before using it.
std::string parsekeyableOf(const QuoteSecurityModel& model) {
    return model.security() ? model.security()->parsekeyable() : model.securityTickerString();
}

// Gives null for a missing list, a row past its end or an empty entry, so callers need a single
// test. With two articles, rows 0 and 1 are looked up and row 2 gives null. The limit is the
// list's full length, not kRows.
std::shared_ptr<F2NewsStoryHeaderProtocol> headerAt(const std::shared_ptr<F2NewsHeadlineList>& list, std::size_t row) {
    if (!list || row >= list->articleInfoList().size()) return nullptr;
    const auto& info = list->articleInfoList()[row];
    return info ? info->header() : nullptr;
}

}  // namespace

F2NewsQuoteSectionPreview::F2NewsQuoteSectionPreview(std::shared_ptr<F2NewsProvider> provider) : provider_(std::move(provider)) {}

// Cancels a request that is still out and detaches the relay while both it and the observer still
// exist, since members are destroyed only after this body has run.
F2NewsQuoteSectionPreview::~F2NewsQuoteSectionPreview() {
    if (refreshTask_) refreshTask_->cancel();
    if (observer_ && relay_) observer_->removeObserver(relay_.get());
}

std::shared_ptr<F2NewsCommandParameters> F2NewsQuoteSectionPreview::companyNewsCommand(const std::string& parsekeyable) {
    return F2NewsCommandParameters::create("CN", std::nullopt, std::vector<std::string>{parsekeyable}, parsekeyable + " CN");
}

void F2NewsQuoteSectionPreview::load(const QuoteSecurityModel& model, const std::string&, std::function<void()> changed) {
    // Stored before the early returns, so a load that sends nothing because a request is pending
    // still directs the coming answer to the newest callback.
    changed_ = std::move(changed);
    parsekeyable_ = parsekeyableOf(model);
    if (!provider_ || parsekeyable_.empty()) return;
    if (refreshTask_ && refreshTask_->isPending()) return;
    auto command = companyNewsCommand(parsekeyable_);
    // Set on this request alone: seeMore and the pad panel build their own commands and leave the
    // setting as companyNewsCommand made it.
    command->setIncludeBestStories(0);
    // Both callbacks lock this pointer, so an answer that comes after the preview is gone is
    // dropped. Without a shared_ptr owner it would be empty from the start and no answer would
    // arrive.
    std::weak_ptr<F2NewsQuoteSectionPreview> weak = weak_from_this();
    refreshTask_ = provider_->getHeadlineListForCommandParameters(
        command, kRows, true,
        [weak](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date>) {
            if (const auto self = weak.lock()) self->updateHeadlineList(list);
        },
        [weak](const platform::Error&) {
            // A failure is handled as an empty result: rows from an earlier load disappear and the
            // owner is still told.
            if (const auto self = weak.lock()) self->updateHeadlineList(nullptr);
        });
}

void F2NewsQuoteSectionPreview::updateHeadlineList(std::shared_ptr<F2NewsHeadlineList> list) {
    // The relay leaves the old observer before a new one is made, so it hangs on one list at a
    // time.
    if (observer_ && relay_) observer_->removeObserver(relay_.get());
    observer_.reset();
    // An empty list is stored as null, so elsewhere a null test alone means there is nothing to
    // show.
    headlineList_ = list && !list->articleInfoList().empty() ? std::move(list) : nullptr;
    if (headlineList_) {
        // A story read or downloaded elsewhere changes its row's looks.
        observer_ = F2NewsArticleInfoListObserver::create(headlineList_);
        if (!relay_) {
            relay_ = std::make_shared<F2NewsHeadlineListBlockObserver>();
            // The relay is made once and reused for later lists. Its block must hold the preview
            // weakly: the preview owns the relay and the relay owns the block, so a strong pointer
            // would close a cycle and the destructor would never run.
            std::weak_ptr<F2NewsQuoteSectionPreview> weak = weak_from_this();
            relay_->block = [weak](const std::shared_ptr<F2NewsArticleListArticleInfo>&, int) {
                if (const auto self = weak.lock())
                    if (self->changed_) self->changed_();
            };
        }
        observer_->addObserver(relay_);
    }
    // Comes last so that a callback which asks for rowCount at once sees the new list. It also
    // runs when the list is empty or the request failed.
    if (changed_) changed_();
}

std::size_t F2NewsQuoteSectionPreview::rowCount() const {
    // Eight headlines give 3 rows, two give 2, and no list gives 0.
    return headlineList_ ? std::min<std::size_t>(headlineList_->articleInfoList().size(), kRows) : 0;
}

std::shared_ptr<platform::ui::TableViewCell> F2NewsQuoteSectionPreview::cellForRow(platform::ui::TableView& table, std::size_t row) {
    auto cell = std::dynamic_pointer_cast<F2NewsHeadlinesCellView>(table.dequeueReusableCell(F2NewsHeadlinesCellView::kReuseIdentifier));
    if (!cell) cell = F2NewsHeadlinesCellView::loadFromLayout();
    const auto header = headerAt(headlineList_, row);
    // A row without a header still gets a cell, just not a filled one, so the table is never
    // handed null.
    if (!header) return cell;
    cell->setArticleLink(header->link());
    cell->headlineLabel()->setText(header->headline());
    cell->headlineLabel()->setTextColor(header->isRead() ? UIColorF2Theme::F2gray3() : UIColorF2Theme::F2gray5());
    const std::string wire = header->wire();
    cell->wireLabel()->setText(wire);
    // Set in both directions, because a reused cell may have had its label hidden for an earlier
    // story without a wire.
    cell->wireLabel()->setHidden(wire.empty());
    cell->wireLabel()->setTextColor(header->isWebWire() ? UIColorF2Theme::F2green() : UIColorF2Theme::F2gray2());
    cell->setArticleDownloaded(header->isDownloaded());
    cell->setIsKestrolanExclusive(header->isKestrolanNewsExclusive());
    cell->setIsMarketMover(header->isMarketMover());
    if (const auto date = header->publicationDate()) {
        cell->setTimeStampWithDate(*date);
        cell->timeAgoLabel()->setText(KXTimeAgo::create(*date)->stringValue());
    } else {
        // Both labels are cleared, otherwise a reused cell would go on showing the times of its
        // previous story.
        cell->timeStampLabel()->setText({});
        cell->timeAgoLabel()->setText({});
    }
    cell->contentView()->setBackgroundColor(UIColorF2Theme::F2gray11());
    F2NewsHeadlineListStoryTap::setCellEtchedColor(*cell, UIColorF2Theme::colorWithHex(0x2C2C2C));
    cell->setNeedsLayout();
    return cell;
}

double F2NewsQuoteSectionPreview::heightForRow(platform::ui::TableView&, std::size_t) {
    return F2QuoteNewsSectionController::kHeadlineHeight;
}

void F2NewsQuoteSectionPreview::selectRow(std::size_t row, const std::shared_ptr<F2ViewController>& owner) {
    // If the list has shrunk and no longer reaches the tapped row, no header is found and the tap
    // does nothing.
    const auto header = headerAt(headlineList_, row);
    if (!owner || !header) return;
    F2ViewControllerSegue::performSegue(owner, F2NewsStorySegue::segueWithSuid(header->link(), headlineList_, false), true);
}

void F2NewsQuoteSectionPreview::seeMore(const std::shared_ptr<F2ViewController>& owner) {
    // Needs an earlier load, which sets the key. It does not need headlines: the command is built
    // afresh, so it works after a failed or empty answer too.
    if (!owner || parsekeyable_.empty()) return;
    F2ViewControllerSegue::performSegue(owner, F2NewsSegue::segueForCommandParameters(companyNewsCommand(parsekeyable_), std::nullopt),
                                        true);
}

void F2NewsQuoteSectionPreview::installQuoteSlots() {
    // Starts from a copy of the present slots because setSlots hands back the whole set; a blank
    // one would wipe the other entries. The panels below follow the same pattern.
    auto sections = F2QuoteNewsSectionController::slots();
    sections.news = [](const std::shared_ptr<F2ViewController>& owner) -> std::shared_ptr<F2QuoteSectionPreview> {
        // The app is looked up when a section is made, not at installation, so the slot follows
        // the user context of the asking screen. Without an owner, a News app or a provider there
        // is no section.
        const auto app = F2NewsApp::newsAppOfUserContext(owner ? owner->userContext() : nullptr);
        const auto provider = app ? app->provider() : nullptr;
        if (!provider) return nullptr;
        return std::make_shared<F2NewsQuoteSectionPreview>(provider);
    };
    F2QuoteNewsSectionController::setSlots(std::move(sections));

    auto panels = F2QuoteViewControllerPad::panelSlots();
    panels.news = [](const std::shared_ptr<F2UserContext>& context, const QuoteSecurityModel& model) -> std::shared_ptr<F2WidgetController> {
        const auto app = F2NewsApp::newsAppOfUserContext(context);
        const auto provider = app ? app->provider() : nullptr;
        // The panel goes by the ticker string alone, whereas load prefers the key of the attached
        // security. The same string serves the command and the article list id.
        const std::string ticker = model.securityTickerString();
        if (!provider || ticker.empty()) return nullptr;
        auto loader = std::make_shared<F2NewsCommandHeadlineListLoader>(provider, companyNewsCommand(ticker));
        auto widget = F2NewsHeadlineWidget::make<F2NewsHeadlineWidget>(
            F2NewsHeadlineWidget::widgetDataWithArticleListId(F2NewsArticleListId::F2ArticleListIdForSecurity(ticker), ticker), context, 1, loader,
            std::make_shared<F2NewsHeadlineListSectionFactory>(), F2NewsHeadlineWidgetCellFactory::create(1, false));
        widget->setPresentModallyInPlace(true);
        return widget;
    };
    F2QuoteViewControllerPad::setPanelSlots(std::move(panels));
}
