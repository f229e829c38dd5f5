/*
 * Builds the review form in code, sends the review and reports the outcome. The caller sets
 * restaurant and vote first; viewDidLoad then lays out a table with one fixed cell that holds the
 * text view. Send starts a request and keeps it in m_request, which both blocks a second send and
 * identifies the answer that belongs to this form. A failure clears it so the user can try again,
 * while success leads through a confirmation to close. The keyboard is followed only between
 * appearing and disappearing.
 */
#include "src/restaurants/ui/ViewControllers/F2ZivuAddReviewViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "src/dataservices/Request/F2TransactionResponse.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/restaurants/Model/F2ZivuRestaurant.h"
#include "src/restaurants/Model/F2ZivuReview.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/Components/F2ModalLoadingView.h"
#include "src/theme/F2ThemedInput/F2ThemeTextView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/Utility/KXKeyboard.h"

using namespace platform::ui;

// The buttons are added here and not in the constructor because their handlers need a weak
// pointer, which exists only once a shared pointer owns the screen. A strong capture would form a
// cycle: the screen owns its navigation item, which holds the button and its handler.
std::shared_ptr<F2ZivuAddReviewViewController> F2ZivuAddReviewViewController::create(const std::shared_ptr<F2UserContext>& userContext) {
    auto screen = std::make_shared<F2ZivuAddReviewViewController>(userContext);
    std::weak_ptr<F2ZivuAddReviewViewController> weak = screen;
    screen->navigationItem()->setRightBarButtonItem(F2BarButtonItem::blueButtonWithTitle("Send", [weak](BarButtonItem&) {
        if (auto s = weak.lock()) s->submitReview();
    }));
    screen->navigationItem()->setLeftBarButtonItem(BarButtonItem::createWithSystemItem(BarButtonSystemItem::Cancel, [weak](BarButtonItem&) {
        if (auto s = weak.lock()) s->cancelButtonPressed();
    }));
    return screen;
}

F2ZivuAddReviewViewController::F2ZivuAddReviewViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext) {
    setTitle("Write a Review");
}

F2ZivuAddReviewViewController::~F2ZivuAddReviewViewController() {
    // The table may be held elsewhere for longer than the screen, so it is cut off from its data
    // source and delegate. It is null if the view was never loaded.
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

void F2ZivuAddReviewViewController::setReviewText(std::optional<std::string> text) {
    // Kept in the field as well, so text set before the view loads is put into the text view by
    // viewDidLoad.
    m_reviewText = std::move(text);
    if (m_reviewTextView) m_reviewTextView->setText(m_reviewText.value_or(""));
}

std::optional<std::string> F2ZivuAddReviewViewController::reviewText() {
    // Once the text view exists it is the authority: what the user typed is copied back into the
    // field before it is returned.
    if (m_reviewTextView) m_reviewText = m_reviewTextView->text();
    return m_reviewText;
}

void F2ZivuAddReviewViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    // The cast is needed to hand out weak pointers of the table's interface types. The table
    // therefore does not keep the screen alive.
    auto self = std::static_pointer_cast<F2ZivuAddReviewViewController>(shared_from_this());
    m_tableView = F2TableView::create(view()->bounds(), TableViewStyle::Plain);
    m_tableView->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    m_tableView->setBackgroundColor(UIColorF2Theme::F2black());
    m_tableView->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    m_tableView->setDelegate(std::weak_ptr<TableViewDelegate>(self));

    const double w = view()->bounds().width();
    m_reviewCell = F2TableViewCell::create(TableViewCellStyle::Default, "m_reviewCell");
    m_reviewCell->setFrame({0, 0, w, 200});
    m_reviewCell->setSelectionStyle(TableViewCellSelectionStyle::None);
    // Attached now: the table's first attachment would otherwise paint it in the table's cell
    // colour over the black.
    m_reviewCell->willAddToTableView(*m_tableView, IndexPath{0, 0}, 0);
    // Both colours are set, the view's own background and the cell background that the table cell
    // class manages.
    m_reviewCell->setBackgroundColor(UIColorF2Theme::F2black());
    m_reviewCell->setCellBackgroundColor(UIColorF2Theme::F2black());
    auto name = Label::create();
    if (auto font = UIFontF2Theme::F2avenirBlack(18)) name->setFont(*font);
    name->setLineBreakMode(LineBreakMode::TruncateTail);
    name->setTextColor(UIColorF2Theme::F2white());
    name->setBackgroundColor(Color::clear());
    // The name is read once here, so the restaurant must be set before the view loads for the
    // title line to show it.
    name->setText(m_restaurant ? m_restaurant->name.value_or("") : std::string());
    name->sizeToFit();
    // sizeToFit supplies just the height; the width is fixed to the view less 15 points on each
    // side, so a long name is cut at its tail.
    name->setFrame({15, 15, w - 30, name->frame().height()});
    auto prompt = Label::create();
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(13)) prompt->setFont(*font);
    prompt->setTextColor(UIColorF2Theme::F2amber());
    prompt->setBackgroundColor(Color::clear());
    prompt->setText("Please add your review below:");
    prompt->sizeToFit();
    prompt->setFrame({15, name->frame().maxY(), prompt->frame().width(), prompt->frame().height()});
    // Starts at 59 and is 126 high, so it ends at 185 and leaves a 15 point margin in the 200
    // point cell.
    m_reviewTextView = F2ThemeTextView::create({15, 59, w - 30, 126});
    m_reviewTextView->layer()->setCornerRadius(5);
    m_reviewTextView->layer()->setBorderWidth(1);
    m_reviewTextView->layer()->setBorderColor(UIColorF2Theme::F2textViewBorderColor());
    m_reviewTextView->setBackgroundColor(UIColorF2Theme::F2textViewBackgroundColor());
    m_reviewTextView->setTextColor(UIColorF2Theme::F2amber());
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) m_reviewTextView->setFont(*font);
    m_reviewTextView->setText(m_reviewText.value_or(""));
    for (const auto& part : std::initializer_list<std::shared_ptr<View>>{name, prompt, m_reviewTextView}) m_reviewCell->contentView()->addSubview(part);
    view()->addSubview(m_tableView);
}

void F2ZivuAddReviewViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    // Undone in viewDidDisappear. The two must stay paired, or the form would go on adjusting its
    // insets for keyboards of other screens.
    KXKeyboard::subscribe(
        std::static_pointer_cast<KXKeyboardEventCallbacks>(std::static_pointer_cast<F2ZivuAddReviewViewController>(shared_from_this())));
    if (m_reviewTextView) m_reviewTextView->becomeFirstResponder();
}

void F2ZivuAddReviewViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    // Once in its window the text view can take the keyboard.
    if (m_reviewTextView && !m_reviewTextView->isFirstResponder()) m_reviewTextView->becomeFirstResponder();
}

void F2ZivuAddReviewViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    // The subscriber is identified by its address, so this takes out just this form.
    KXKeyboard::desubscribe(this);
}

void F2ZivuAddReviewViewController::keyboardWillShow(const platform::Notification& notification) {
    if (m_tableView) KXKeyboard::adjustInsetsOfScrollView(*m_tableView, notification);
}

void F2ZivuAddReviewViewController::keyboardWillHide(const platform::Notification& notification) {
    if (m_tableView) KXKeyboard::adjustInsetsOfScrollView(*m_tableView, notification);
}

std::size_t F2ZivuAddReviewViewController::numberOfRows(TableView&, std::size_t) { return 1; }

// The same cell is returned on each call instead of a reused one, so the typed text survives a
// table reload.
std::shared_ptr<TableViewCell> F2ZivuAddReviewViewController::cellForRow(TableView&, const IndexPath&) { return m_reviewCell; }

std::optional<double> F2ZivuAddReviewViewController::heightForRow(TableView&, const IndexPath& indexPath) {
    // Row 0 must match the 200 points the cell was laid out for; the table has no other row.
    return indexPath.row() == 0 ? 200.0 : 44.0;
}

void F2ZivuAddReviewViewController::didSelect(TableView& table, const IndexPath& indexPath) { table.deselectRow(indexPath, true); }

void F2ZivuAddReviewViewController::submitReview() {
    // A request still held means a review is on its way or was accepted; a second press of Send
    // must not post it twice. Without a restaurant there is nothing to review.
    if (m_request || !m_restaurant) return;
    // Asking for view() would load it, so the loading cover is shown only if the view is there
    // already.
    if (isViewLoaded()) {
        m_loadingView = F2ModalLoadingView::modalLoadingViewFromNib();
        m_loadingView->showLoadingInView(view(), "Sending Review...", 0.7, view()->window() != nullptr, {});
    }
    F2ZivuReview review;
    // The form carries one vote, and it fills all three ratings: a vote of 2 is sent as 2 for
    // business, personal and date.
    review.goBackBusinessRating = review.goBackPersonalRating = review.goBackForADateRating = m_vote;
    review.reviewText = reviewText().value_or("");
    // The request gets a weak delegate, so a form closed while sending can be destroyed; the
    // answer then finds nobody to tell.
    m_request = F2ZivuRequest::addReview(review, m_restaurant->restId.value_or(""),
                                         std::weak_ptr<F2ZivuRequestDelegate>(std::static_pointer_cast<F2ZivuAddReviewViewController>(shared_from_this())));
}

void F2ZivuAddReviewViewController::close() {
    const auto navigation = navigationController();
    // Inside a navigation controller it is that controller that was presented, so its presenter
    // has to do the dismissing. With no presenter at all the call does nothing.
    const auto presenter = navigation ? navigation->presentingViewController() : presentingViewController();
    if (presenter) presenter->dismissViewController(true);
}

void F2ZivuAddReviewViewController::cancelButtonPressed() { close(); }

void F2ZivuAddReviewViewController::responseAddReviewConfirmation(const F2ZivuResponse& response, const std::optional<std::string>&) {
    // Drops an answer without a response, one that comes when nothing is pending, and one to a
    // request other than the current one.
    if (!response || !m_request || response->request() != m_request) return;
    // Taken down before either alert appears. It is null when the review was sent before the view
    // was loaded.
    if (m_loadingView) {
        m_loadingView->hideLoadingAnimated(true);
        m_loadingView.reset();
    }
    if (response->isFinished() && !response->isGood()) {
        // Releasing the request reopens submitReview; the form stays up with its text, ready for
        // another try.
        m_request.reset();
        F2AlertView::showTitle(kFailed, "OK", {});
        return;
    }
    std::weak_ptr<F2ZivuAddReviewViewController> weak = std::static_pointer_cast<F2ZivuAddReviewViewController>(shared_from_this());
    // m_request stays set, so Send has no effect while the confirmation is up. The form closes
    // when the alert's button is pressed, provided it still exists.
    F2AlertView::showTitle("Confirmation", kSubmitted, "Close", [weak] {
        if (auto s = weak.lock()) s->close();
    });
}
