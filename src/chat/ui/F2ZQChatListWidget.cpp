/*
 * Shows the user's chats as a home-screen table widget, with a tap-to-sign-in face in its place
 * while signed out. The widget follows the sign-in tracker's state: signing in creates an
 * aggregator over the session's chat list, and signing out drops it. The aggregator supplies row
 * data to the table callbacks and reports list changes back, which are gathered into one reload.
 * Tapping a row opens its room in a modal pager on the app stack, with a question first if the
 * room is an invitation. The view and cell classes only build, colour and lay out what the widget
 * gives them.
 */
#include "src/chat/ui/F2ZQChatListWidget.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "src/chat/app/F2ZQSessionModel.h"
#include "src/chat/core/rooms/ChatRoomId.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/rooms/TransientChatRoom.h"
#include "src/chat/ui/F2ChatRoomSwipeViewController.h"
#include "src/chat/ui/F2ZQSegueFactory.h"
#include "src/chat/ui/F2ZQSignInController.h"
#include "src/chat/ui/F2ZQSignInTracker.h"
#include "src/contacts/ui/F2UserPresenceImage.h"
#include "src/foundation/kxlib/F2RunOnMainThread.h"
#include "src/foundation/ui/F2AlertView/F2AlertView.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/shell/F2App/F2App.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/bars/F2BarButtonItem.h"
#include "src/shell/navigation/F2ModalNavigationController.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Color;
using platform::ui::Label;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

// A missing font leaves the label with its default one, so a theme font that can't be found
// doesn't stop the view from being built.
std::shared_ptr<Label> widgetLabel(const std::optional<platform::ui::Font>& font, Color colour) {
    auto label = Label::create();
    if (font) label->setFont(*font);
    label->setTextColor(colour);
    label->setBackgroundColor(Color::clear());
    return label;
}

void sizeToFitAt(platform::ui::View& view, double x, double y) {
    view.sizeToFit();
    auto frame = view.frame();
    frame.origin = {x, y};
    view.setFrame(frame);
}

}  // namespace

// --- The view.

std::shared_ptr<F2ZQChatListWidgetView> F2ZQChatListWidgetView::create(std::string reuseIdentifier) {
    // The subviews are added after construction, once the view has its shared owner. buildFace
    // comes last, so layoutSubviews has to cope with a face that isn't there yet.
    auto view = std::make_shared<F2ZQChatListWidgetView>(std::move(reuseIdentifier));
    view->build();
    view->buildFace();
    return view;
}

F2ZQChatListWidgetView::F2ZQChatListWidgetView(std::string reuseIdentifier) : F2TableWidgetView(std::move(reuseIdentifier)) {}

void F2ZQChatListWidgetView::buildFace() {
    signInView_ = platform::ui::Control::create(bounds());
    signInView_->setBackgroundColor(Color::white(0.1));
    contentView_ = platform::ui::View::create();
    // The icon and labels lie on top of the control. With interaction off here, a touch on them
    // goes to signInView_, which carries the sign-in action.
    contentView_->setUserInteractionEnabled(false);
    signInLabel_ = widgetLabel(UIFontF2Theme::F2avenirBlack(15), Color::hex(0xD8D8D8));
    signInLabel_->setText(kSignedOutText);
    unlockLabel_ = widgetLabel(UIFontF2Theme::F2avenirHeavy(14), Color::hex(0xFFFFFF));
    unlockLabel_->setText(kTapToSignInText);
    for (const auto& label : {signInLabel_, unlockLabel_}) {
        label->setNumberOfLines(1);
        label->setTextAlignment(platform::ui::TextAlignment::Center);
    }
    iconView_ = platform::ui::ImageView::create(platform::ui::Image::named("zq_sign_in.png"));
    contentView_->addSubview(iconView_);
    contentView_->addSubview(signInLabel_);
    contentView_->addSubview(unlockLabel_);
    signInView_->addSubview(contentView_);
    addSubview(signInView_);
}

void F2ZQChatListWidgetView::layoutSubviews() {
    F2TableWidgetView::layoutSubviews();
    // Layout can run before buildFace has made the face. The labels, the icon and the content view
    // are created in that same step, so this one check covers them all.
    if (!signInView_) return;
    signInView_->setFrame(bounds());
    signInLabel_->sizeToFit();
    unlockLabel_->sizeToFit();
    iconView_->sizeToFit();
    // The content block is as wide as its widest item, and the others are centred inside it. With
    // widths of 120, 90 and an icon of 40, the block is 120 wide and the icon starts at floor((120
    // - 40) / 2) = 40.
    const double width =
        std::max({signInLabel_->frame().width(), unlockLabel_->frame().width(), iconView_->frame().width()});
    const auto centre = [width](platform::ui::View& view, double y) {
        auto frame = view.frame();
        frame.origin = {std::floor((width - frame.width()) / 2), y};
        view.setFrame(frame);
    };
    // The order matters: each item is placed at the bottom edge of the one before it, so the icon
    // must have its final frame before the title, and the title before the prompt.
    centre(*iconView_, 0);
    centre(*signInLabel_, iconView_->frame().maxY());
    centre(*unlockLabel_, signInLabel_->frame().maxY());
    const double height = unlockLabel_->frame().maxY();
    // The block is centred as a whole in the control. Rounding down keeps its origin on whole
    // points.
    const auto face = signInView_->bounds();
    contentView_->setFrame(
        Rect(std::floor((face.width() - width) / 2), std::floor((face.height() - height) / 2), width, height));
}

// --- The cell.

std::shared_ptr<F2ZQChatListWidgetCell> F2ZQChatListWidgetCell::create(std::string reuseIdentifier) {
    auto cell = make<F2ZQChatListWidgetCell>(platform::ui::TableViewCellStyle::Default, std::move(reuseIdentifier));
    cell->build();
    return cell;
}

F2ZQChatListWidgetCell::F2ZQChatListWidgetCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : F2TableWidgetCell(style, std::move(reuseIdentifier)) {}

void F2ZQChatListWidgetCell::build() {
    titleLabel_ = widgetLabel(UIFontF2Theme::F2kestrolanUnicodeBBold(14), UIColorF2Theme::F2white());
    titleLabel_->setNumberOfLines(1);
    titleLabel_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    detailLabel_ = widgetLabel(UIFontF2Theme::F2kestrolanUnicodeI(13), UIColorF2Theme::F2amber());
    // Zero lines means no limit on wrapping. The height set in layoutSubviews is what cuts the
    // text off, with an ellipsis at the end.
    detailLabel_->setNumberOfLines(0);
    detailLabel_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    dateLabel_ = widgetLabel(UIFontF2Theme::F2kestrolanUnicodeI(13), UIColorF2Theme::F2gray2());
    unreadContainer_ = platform::ui::View::create(Rect(0, 10, 15, 15));
    unreadContainer_->setBackgroundColor(UIColorF2Theme::F2yellow());
    unreadLabel_ = widgetLabel(UIFontF2Theme::F2kestrolanUnicodeBBold(9), UIColorF2Theme::F2black());
    unreadLabel_->setFrame(unreadContainer_->bounds());
    // The label follows its container's size, so layoutSubviews needs to place only the container.
    unreadLabel_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                      platform::ui::AutoresizingMask::FlexibleHeight);
    unreadLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    unreadContainer_->addSubview(unreadLabel_);
    presenceView_ = platform::ui::ImageView::create();
    for (const auto& label : {titleLabel_, dateLabel_, detailLabel_}) label->setHighlightedTextColor(UIColorF2Theme::F2black());
    // Goes with setColorsForHighlighted, which turns the badge black: the count becomes yellow on
    // black while the row is highlighted.
    unreadLabel_->setHighlightedTextColor(UIColorF2Theme::F2yellow());
    const auto content = contentView();
    content->setBackgroundColor(UIColorF2Theme::F2gray1());
    for (const auto& view : std::initializer_list<std::shared_ptr<platform::ui::View>>{
             titleLabel_, detailLabel_, dateLabel_, unreadContainer_, presenceView_}) {
        content->addSubview(view);
    }
}

// Must be called each time a cell is filled, for ordinary chats too, since a reused cell still has
// the colours of the row it showed before. The flag is kept so that the invitation colours can be
// put back after a highlight.
void F2ZQChatListWidgetCell::setInvitation(bool invitation) {
    invitation_ = invitation;
    if (invitation) {
        setInvitationColorScheme();
    } else {
        setDefaultColorScheme();
    }
}

void F2ZQChatListWidgetCell::setDefaultColorScheme() {
    contentView()->setBackgroundColor(UIColorF2Theme::F2gray1());
    titleLabel_->setTextColor(UIColorF2Theme::F2white());
    dateLabel_->setTextColor(UIColorF2Theme::F2gray2());
    detailLabel_->setTextColor(UIColorF2Theme::F2amber());
    unreadContainer_->setBackgroundColor(UIColorF2Theme::F2yellow());
    unreadLabel_->setTextColor(UIColorF2Theme::F2black());
}

// The ordinary colours reversed: black text on yellow, and a black badge with a yellow count, so
// that the badge still stands out from the yellow row.
void F2ZQChatListWidgetCell::setInvitationColorScheme() {
    contentView()->setBackgroundColor(UIColorF2Theme::F2yellow());
    cellEtchedColor = UIColorF2Theme::F2yellow();
    for (const auto& label : {titleLabel_, dateLabel_, detailLabel_}) label->setTextColor(UIColorF2Theme::F2black());
    unreadContainer_->setBackgroundColor(UIColorF2Theme::F2black());
    unreadLabel_->setTextColor(UIColorF2Theme::F2yellow());
}

// Only the badge background needs care while highlighted, because the labels have highlighted text
// colours of their own. On the way back the badge turns yellow first, and for an invitation the
// whole scheme is then applied again, which makes the badge black once more.
void F2ZQChatListWidgetCell::setColorsForHighlighted(bool highlighted) {
    if (highlighted) {
        unreadContainer_->setBackgroundColor(UIColorF2Theme::F2black());
        return;
    }
    unreadContainer_->setBackgroundColor(UIColorF2Theme::F2yellow());
    if (invitation_) setInvitationColorScheme();
}

void F2ZQChatListWidgetCell::setHighlighted(bool highlighted, bool animated) {
    F2TableWidgetCell::setHighlighted(highlighted, animated);
    // Runs after the base class so that the badge colour set here is the one that stays.
    // setSelected keeps the same order.
    setColorsForHighlighted(highlighted);
}

void F2ZQChatListWidgetCell::setSelected(bool selected, bool animated) {
    F2TableWidgetCell::setSelected(selected, animated);
    setColorsForHighlighted(selected);
}

void F2ZQChatListWidgetCell::layoutSubviews() {
    F2TableWidgetCell::layoutSubviews();
    const auto bounds = this->bounds();
    const auto content = contentView();
    // Leaves a margin of 2 points on each side, so the content is 4 points smaller than the cell
    // both ways.
    content->setFrame(Rect(2, 2, bounds.width() - 4, bounds.height() - 4));
    // Text widths come from the row's extent (the content's height): in the home strip the table is
    // turned, and a row is a column of that height.
    const double extent = content->frame().height();
    unreadContainer_->setFrame(Rect(0, 10, 15, 15));
    // Left edge shared by the presence icon, title, detail and date. With the badge showing it is
    // 0 + 15 + 10 = 25; with the badge hidden the texts move left to 10. The badge's hidden state
    // must therefore be set before layout.
    const double x = unreadContainer_->isHidden() ? 10 : std::floor(unreadContainer_->frame().maxX() + 10);
    // The icon is placed before the title because the title's start and width depend on the icon's
    // right edge. Its vertical position is only provisional and is corrected once the title's
    // height is known.
    sizeToFitAt(*presenceView_, x, 10);
    titleLabel_->sizeToFit();
    // Leaves 10 points free at the far end. For a cell 200 high, the extent is 196, so the width
    // is 196 - 25 - 10 = 161 with a badge and 176 without.
    const double width = std::floor(extent - x - 10);
    auto title = titleLabel_->frame();
    title.origin.y = 10;
    if (!presenceView_->isHidden()) {
        // The icon and a gap of 5 points come out of the title's width, so the title ends at the
        // same place with or without an icon. With a width of 161 and an icon 12 wide, the title
        // gets 144.
        title.size.width = width - presenceView_->frame().width() - 5;
        title.origin.x = presenceView_->frame().maxX() + 5;
    } else {
        title.size.width = width;
        title.origin.x = x;
    }
    titleLabel_->setFrame(title);
    auto presence = presenceView_->frame();
    // Centres the icon on the title's line. A title 18 high at 10 and an icon 10 high give 10 +
    // (18 - 10) / 2 = 14.
    presence.origin.y = title.minY() + (title.height() - presence.height()) / 2;
    presenceView_->setFrame(presence);
    dateLabel_->sizeToFit();
    auto date = dateLabel_->frame();
    // The date is fixed 5 points above the end of the extent, whatever the length of the detail
    // text.
    date.origin = {x, extent - 5 - date.height()};
    dateLabel_->setFrame(date);
    // The width is fixed and the height practically unbounded, so this measures how tall the whole
    // wrapped text would be.
    const auto fits = detailLabel_->sizeThatFits(Size{width, 1e6});
    const double top = title.maxY() + 3;
    // Short text takes the height it needs. Long text is capped so that it ends at extent - date
    // height - 8, which is 3 points above the date's top edge.
    detailLabel_->setFrame(Rect(x, top, width, std::min(fits.height, extent - top - date.height() - 8)));
}

// --- The widget.

std::shared_ptr<F2WidgetData> F2ZQChatListWidget::chatListWidgetData() {
    return F2WidgetData::dataWithApp(std::string(kF2AppNameZQ), std::string(kWidgetKey), 1, platform::Value::dictionary({}));
}

std::shared_ptr<F2WidgetPrototype> F2ZQChatListWidget::widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data) {
    return F2WidgetPrototype::prototypeWithData(data, std::string("ZQ"), std::string(kSubtitle));
}

std::shared_ptr<F2ZQChatListWidget> F2ZQChatListWidget::create(const std::shared_ptr<F2WidgetData>& data,
                                                               const std::shared_ptr<F2UserContext>& userContext) {
    auto widget = std::make_shared<F2ZQChatListWidget>(data, userContext);
    // The observation is set up here and not in the constructor, because the callback needs a weak
    // pointer to the widget, and that exists only once make_shared has returned. Holding the
    // widget weakly lets it go away while a change is still on its way to the main thread.
    if (widget->m_signInTracker) {
        std::weak_ptr<F2ZQChatListWidget> weak = widget;
        widget->stateObservation_ = widget->m_signInTracker->keyValueObservable().observe(
            "currentState", [weak](const platform::KeyValueChange& change) {
                const int state = static_cast<int>(change.newValue.intValue(-1));
                // The widget and its views live on the main thread: a change told on another
                // thread is applied there, and the teller waits for it.
                f2RunBlockOnMainThread(
                    [weak, state] {
                        if (auto self = weak.lock()) self->setupWidgetForSignInState(state);
                    },
                    true);
            });
    }
    return widget;
}

// Without a user context there is no tracker and no session, and the widget stays on its
// signed-out face. The session read here may still be missing; setupChatList asks the tracker for
// it again.
F2ZQChatListWidget::F2ZQChatListWidget(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext)
    : F2TableWidgetController(data, userContext) {
    setupWithPrototype(*widgetPrototypeFromData(data));
    setReuseIdentifier(kReuseIdentifier);
    if (userContext) m_signInTracker = userContext->zqSignInTracker();
    if (m_signInTracker) m_session = m_signInTracker->session();
}

F2ZQChatListWidget::~F2ZQChatListWidget() { detachSignInAction(); }

std::shared_ptr<F2WidgetPrototype> F2ZQChatListWidget::prototype() {
    auto prototype = F2TableWidgetController::prototype();
    // The title is copied over on each call, so the prototype carries the widget's present title
    // and not the one it was set up with.
    if (prototype) prototype->setTitle(title());
    return prototype;
}

std::shared_ptr<F2WidgetView> F2ZQChatListWidget::createWidgetView() { return F2ZQChatListWidgetView::create(reuseIdentifier()); }

// Null until the widget has a view of this type, so callers must check the result. State changes
// can arrive before the view does.
std::shared_ptr<F2ZQChatListWidgetView> F2ZQChatListWidget::chatListView() const {
    return std::dynamic_pointer_cast<F2ZQChatListWidgetView>(widgetView());
}

void F2ZQChatListWidget::widgetViewWasAdded() {
    F2TableWidgetController::widgetViewWasAdded();
    const auto view = chatListView();
    if (!view) return;
    if (const auto table = tableView()) {
        table->setSeparatorStyle(platform::ui::TableViewCellSeparatorStyle::None);
        table->cellEtchedColor.reset();
    }
    if (m_signInTracker) m_signInController = F2ZQSignInController::create(m_signInTracker, view);
    // The tracker may have reached its state before this view existed, so the state is read and
    // applied here without waiting for a change. Without a tracker the widget counts as signed
    // out.
    setupWidgetForSignInState(m_signInTracker ? m_signInTracker->currentState() : F2ZQSignInTracker::SignedOut);
    // Removes the action of an earlier face before adding a new one. Otherwise adding the same
    // view twice would leave two actions, and a single tap would start sign-in twice.
    detachSignInAction();
    const auto self = sharedAs<F2ZQChatListWidget>();
    std::weak_ptr<F2ZQChatListWidget> weak = self;
    const auto& face = view->signInView();
    signInAction_ = face->addAction(
        platform::ui::ControlEvents::TouchUpInside,
        [weak](platform::ui::Control&, const platform::ui::Event*) {
            if (auto widget = weak.lock()) widget->signInToZQ();
        },
        {std::weak_ptr<const void>(self), false});
    // Remembers which face the action belongs to, since detachSignInAction must remove it from
    // that very control even if the widget has another view by then.
    signInFace_ = face;
}

// Undoes what widgetViewWasAdded attached to the view. The aggregator and the state observation
// stay, so the chat list keeps up to date while no view is showing.
void F2ZQChatListWidget::widgetViewWillRemove() {
    F2TableWidgetController::widgetViewWillRemove();
    detachSignInAction();
    m_signInController.reset();
}

// May be called at any time and more than once: zero stands for no action, and a face that is
// already gone is skipped. Both fields are cleared so that a second call does nothing.
void F2ZQChatListWidget::detachSignInAction() {
    if (const auto face = signInFace_.lock(); face && signInAction_ != 0) face->removeAction(signInAction_);
    signInFace_.reset();
    signInAction_ = 0;
}

void F2ZQChatListWidget::widgetDidAppear() {
    F2TableWidgetController::widgetDidAppear();
    // A list set up or changed while there was no table could not be shown then, so the rows are
    // read afresh on each appearance.
    if (const auto table = tableView()) table->reloadData();
}

void F2ZQChatListWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>());
    if (stack) stack->performSegue(F2ZQSegueFactory::launchSegue(), true);
}

void F2ZQChatListWidget::signInToZQ() {
    if (m_signInTracker) m_signInTracker->signIn();
}

// Runs on the main thread, both from the observation and from widgetViewWasAdded. Applying the
// same state twice is harmless, since setupChatList and teardownChatList return early when there
// is nothing to do. States not named here leave the widget as it is.
void F2ZQChatListWidget::setupWidgetForSignInState(int state) {
    switch (state) {
        case F2ZQSignInTracker::InitiatingSignIn:
        case F2ZQSignInTracker::AwaitingSignInForLongerThanThreshold:
        case F2ZQSignInTracker::AwaitingSignInIndefinitely:
        // The waiting states hide the sign-in face but don't touch the aggregator. A sign-out in
        // progress therefore keeps its rows until SignedOut arrives, while a first sign-in shows
        // an empty table.
        case F2ZQSignInTracker::AwaitingSignOutForLongerThanThreshold:
            showTapToSignIn(false);
            break;
        case F2ZQSignInTracker::SignedIn:
            showTapToSignIn(false);
            setupChatList();
            break;
        case F2ZQSignInTracker::SignedOut:
            // The list is dropped first, so the table is already empty when it is hidden and no
            // old rows show at the next sign-in.
            teardownChatList();
            showTapToSignIn(true);
            break;
        default:
            break;
    }
}

// The face and the table are always switched together, so exactly one of them is visible. Without
// the widget's own view, neither is changed.
void F2ZQChatListWidget::showTapToSignIn(bool show) {
    const auto view = chatListView();
    if (!view) return;
    view->signInView()->setHidden(!show);
    if (const auto table = tableView()) table->setHidden(show);
}

void F2ZQChatListWidget::setupChatList() {
    // An existing aggregator is kept when SignedIn is applied again, for instance when a view is
    // added after the state change.
    if (m_chatListAggregator) return;
    // The session is fetched again because it may have been replaced or created since the
    // constructor read it. If it or its chat list is missing, no aggregator is made, and the next
    // SignedIn tries again.
    if (m_signInTracker) m_session = m_signInTracker->session();
    if (!m_session || !m_session->chatList()) return;
    m_chatListAggregator = F2ZQChatListAggregator::create(m_session->chatList());
    m_chatListAggregator->setDelegate(std::static_pointer_cast<F2ZQChatListAggregatorDelegate>(sharedAs<F2ZQChatListWidget>()));
    reloadRows();
}

void F2ZQChatListWidget::teardownChatList() {
    if (!m_chatListAggregator) return;
    m_chatListAggregator.reset();
    // The reload must follow the reset: numberOfRows then gives 0 and the table lets go of rows
    // that no longer have a chat behind them.
    reloadRows();
}

// Null when signed out. A tap on a row that outlives its list then finds no chat, and didSelect
// merely deselects it.
std::shared_ptr<F2ZQWidgetChatModel> F2ZQChatListWidget::chatForIndexPath(const platform::ui::IndexPath& indexPath) const {
    return m_chatListAggregator ? m_chatListAggregator->chatAtIndex(indexPath.row()) : nullptr;
}

std::size_t F2ZQChatListWidget::numberOfRows(platform::ui::TableView&, std::size_t) {
    return m_chatListAggregator ? m_chatListAggregator->chatCount() : 0;
}

std::optional<double> F2ZQChatListWidget::heightForRow(platform::ui::TableView&, const platform::ui::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<platform::ui::TableViewCell> F2ZQChatListWidget::cellForRow(platform::ui::TableView& tableView,
                                                                           const platform::ui::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2ZQChatListWidgetCell>(tableView.dequeueReusableCell(kReuseIdentifier));
    if (!cell) cell = F2ZQChatListWidgetCell::create(kReuseIdentifier);
    const auto chat = chatForIndexPath(indexPath);
    if (!chat) return cell;
    // Room texts are plain text.
    cell->titleLabel()->setText(chat->title());
    cell->detailLabel()->setText(chat->detailText());
    cell->dateLabel()->setText(chat->date());
    // The optional carries two things: the text of the count, and by its absence that there is no
    // badge. The hidden state is set both ways because the cell may be a reused one.
    const auto unread = chat->unreadMessages();
    cell->unreadMessagesLabel()->setText(unread.value_or(""));
    cell->unreadMessagesContainer()->setHidden(!unread);
    const auto presence = chat->presenceStatus();
    // A presence of 0 means there is none to show. The old image may then stay in place, since the
    // view is hidden and layoutSubviews gives its space to the title.
    if (presence != 0) cell->presenceView()->setImage(F2UserPresenceImage::imageForPresenceStatus(presence));
    cell->presenceView()->setHidden(presence == 0);
    cell->setInvitation(chat->invitation());
    return cell;
}

void F2ZQChatListWidget::didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) {
    const auto chat = chatForIndexPath(indexPath);
    if (chat) {
        // A chat is treated as persistent only if it has no transient room. Only transient rooms
        // can ask about an invitation; a persistent one opens at once.
        if (const auto room = chat->transientChatRoom()) {
            const auto id = room->roomId().str();
            if (chat->invitation()) {
                std::weak_ptr<F2ZQChatListWidget> weak = sharedAs<F2ZQChatListWidget>();
                auto alert = F2AlertView::alertViewWithTitle(chat->title(), chat->detailText());
                // The buttons capture the room and its id by value, so they act on the room that
                // was tapped even if the rows have moved by the time of the answer. The widget is
                // held weakly: if it is gone, the invitation is still acknowledged but no chat
                // opens.
                alert->addButtonWithTitle("Accept", [weak, room, id] {
                    room->acknowledge();
                    if (auto self = weak.lock()) self->openChatRoom(id, "TRANSIENT");
                });
                alert->addButtonWithTitle("Decline", [weak, room] {
                    room->ignore();
                    // The aggregator is checked again because a sign-out while the alert is up may
                    // have dropped it. In that case there is no list left to remove the room from.
                    if (auto self = weak.lock(); self && self->m_chatListAggregator) {
                        self->m_chatListAggregator->chatList()->removeTransientChatRoom(room);
                    }
                });
                alert->addButtonWithTitle("Cancel", {});
                alert->show();
            } else {
                openChatRoom(id, "TRANSIENT");
            }
        } else if (const auto persistent = chat->persistentChatRoom()) {
            openChatRoom(persistent->roomId().str(), "PERSISTENT");
        }
    }
    tableView.deselectRow(indexPath, true);
}

void F2ZQChatListWidget::openChatRoom(const std::string& roomId, const std::string& type) {
    const auto context = userContext();
    // Asks the tracker for its present session, as m_session is refreshed only when the chat list
    // is set up.
    const auto session = m_signInTracker ? m_signInTracker->session() : m_session;
    auto pager = F2ChatRoomSwipeViewController::create(session, context, F2ChatRoomSwipeViewController::roomText(type, roomId));
    // The chat opened from home is for writing: its entry takes the keyboard.
    pager->setBecomesFirstResponder(true);
    // Both say form sheet, as the panel the app stack shows them in does (on the phone a form
    // sheet covers the screen).
    pager->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
    auto navigation = F2ModalNavigationController::create(pager);
    navigation->setModalPresentationStyle(platform::ui::ModalPresentationStyle::FormSheet);
    navigation->setTitle("Chat");
    std::weak_ptr<F2ZQChatListWidget> weak = sharedAs<F2ZQChatListWidget>();
    // Held weakly so that an open chat doesn't keep the widget alive.
    pager->navigationItem()->setLeftBarButtonItem(F2BarButtonItem::blueButtonWithTitleBlock("Done", [weak](platform::ui::BarButtonItem&) {
        if (auto self = weak.lock()) self->dismissChatPopover();
    }));
    presentedChat_ = navigation;
    const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>());
    if (!stack) return;
    // The pager must know its stack before it is presented, so this comes ahead of the modal call.
    pager->setPresentingAppStack(stack);
    stack->presentModalViewController(navigation, 3, false, 1);
}

void F2ZQChatListWidget::dismissChatPopover() {
    const auto stack = F2ViewControllerAppStack::appStack(sharedAs<platform::ui::ViewController>());
    if (stack) stack->dismissModalViewController();
    presentedChat_.reset();
}

// Gathers bursts of changes: the first one queues a reload on the main run loop, and later ones
// return until it has run. Five updates in one turn give a single reload.
void F2ZQChatListWidget::didUpdateChatList() {
    if (reloadQueued_) return;
    reloadQueued_ = true;
    std::weak_ptr<F2ZQChatListWidget> weak = sharedAs<F2ZQChatListWidget>();
    platform::RunLoop::main().perform([weak] {
        // The flag is checked again because reloadRows may have been called directly in the
        // meantime, by a sign-in or sign-out, and the rows are then already up to date.
        if (const auto widget = weak.lock(); widget && widget->reloadQueued_) widget->reloadRows();
    });
}

void F2ZQChatListWidget::reloadRows() {
    // Cleared before the table reads its rows, so a change reported during the reload queues
    // another one and isn't lost. It is cleared without a table too; otherwise later updates would
    // never queue again.
    reloadQueued_ = false;
    if (const auto table = tableView()) table->reloadData();
}
