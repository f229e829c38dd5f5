/*
 * Runs the chat screen of a standing room: a bar with the room's name, a participant count or a
 * spinner, and a Show/Hide pair for the participant overlay. A room change drives most of it:
 * roomDidChange retypes the base's room, asks for its details, builds a new overlay controller on
 * the views made in viewDidLoad, then refreshes title and participants. The methods on that path
 * test their views before use, so they can run before the screen is built. The presence
 * subscription taken on the way is given up in the destructor.
 */
#include <cstdio>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "src/chat/core/rooms/PersistentChatRoom.h"
#include "src/chat/core/users/ChatRoomUser.h"
#include "src/chat/core/users/ChatUser.h"
#include "src/chat/ui/chatroom/F2ChatRoomController.h"
#include "src/chat/ui/chatroom/F2ChatRoomView.h"
#include "src/chat/ui/chatroom/users/F2ChatUserListModel.h"
#include "src/chat/ui/chatroom/users/F2ChatUserListView.h"
#include "src/chat/ui/chatroom/users/F2ChatUserOverlayController.h"
#include "src/people/API/F2PeoplePresenceService.h"
#include "src/shell/User/F2UserContext.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Rect;

namespace {

constexpr double kOverlayHeight = 160;
constexpr const char* kInfoImage = "global_navbar_info_btn_normal.png";

// Only a count of exactly 1 takes the singular format, so 0 and 2 both read as plural. Both
// formats must take one unsigned long, which is what the cast supplies; text beyond 63 characters
// is cut off.
std::string participantCountText(std::size_t count) {
    char text[64];
    std::snprintf(text, sizeof text, count == 1 ? F2PersistentChatRoomController::kParticipantFormat
                                                : F2PersistentChatRoomController::kParticipantsFormat,
                  static_cast<unsigned long>(count));
    return text;
}

}  // namespace

// The base is initialised before the member, so room is still whole when it is copied to the base
// and can be moved afterwards.
F2PersistentChatRoomController::F2PersistentChatRoomController(std::shared_ptr<PersistentChatRoom> room,
                                                               std::shared_ptr<F2ZQSessionModel> session,
                                                               const std::shared_ptr<F2UserContext>& userContext)
    : F2ChatRoomController(room, std::move(session), userContext), persistentChatRoom_(std::move(room)) {}

F2PersistentChatRoomController::~F2PersistentChatRoomController() {
    if (overlayController_) overlayController_->hide();
    if (const auto context = userContext(); context && context->peoplePresenceService()) context->peoplePresenceService()->unsubscribe(this);
}

void F2PersistentChatRoomController::viewDidLoad() {
    const auto bounds = Rect(0, 0, 320, 416);
    const double width = isViewLoaded() ? view()->bounds().width() : bounds.width();
    titleBar_ = platform::ui::View::create(Rect(0, 0, width, kTitleBarHeight));
    titleBar_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    titleBar_->setBackgroundColor(UIColorF2Theme::F2gray1());
    titleLabel_ = platform::ui::Label::create();
    // With a width of 320 the title runs from 8 to 178, the count from 180 to 270, the spinner
    // from 250 to 270 and the buttons from 272 to 316. Spinner and count overlap, which works
    // because updateParticipants shows one and hides the other. On a wider bar the title stretches
    // and the rest keep their distance from the right edge.
    titleLabel_->setFrame(Rect(8, 0, width - 150, kTitleBarHeight));
    titleLabel_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) titleLabel_->setFont(*font);
    usersLabel_ = platform::ui::Label::create();
    usersLabel_->setFrame(Rect(width - 140, 0, 90, kTitleBarHeight));
    usersLabel_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
    usersLabel_->setTextAlignment(platform::ui::TextAlignment::Right);
    usersLabel_->setTextColor(UIColorF2Theme::F2gray5());
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) usersLabel_->setFont(*font);
    fetching_ = platform::ui::ActivityIndicatorView::create();
    fetching_->setFrame(Rect(width - 70, 6, 20, 20));
    fetching_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
    // The controller keeps the info button and the button keeps its block; a strong capture there
    // would close the circle and the controller would not be freed.
    std::weak_ptr<F2PersistentChatRoomController> weak = sharedAs<F2PersistentChatRoomController>();
    const Rect buttonFrame(width - 48, 0, 44, kTitleBarHeight);
    detailsButton_ = makeParticipantsButton("Show", "Show Participants", true, buttonFrame);
    hideButton_ = makeParticipantsButton("Hide", "Hide Participants", false, buttonFrame);
    hideButton_->setHidden(true);
    titleBar_->addSubview(titleLabel_);
    titleBar_->addSubview(usersLabel_);
    titleBar_->addSubview(fetching_);
    titleBar_->addSubview(detailsButton_);
    titleBar_->addSubview(hideButton_);
    userListOverlay_ = F2ChatUserOverlayView::create(Rect(0, 0, width, kOverlayHeight));
    userListOverlay_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    userListOverlay_->setBackgroundColor(UIColorF2Theme::F2gray1());
    userListOverlay_->setHidden(true);
    const auto bundle = R2Ezo::bundle();
    userInfoButton_ = platform::ui::BarButtonItem::createWithImage(bundle ? bundle->imageNamed(kInfoImage) : nullptr,
                                                                   platform::ui::BarButtonItemStyle::Plain, [weak](platform::ui::BarButtonItem&) {
                                                                       if (auto self = weak.lock()) self->userInfo(self->userInfoButton_);
                                                                   });
    userInfoButton_->setAccessibilityLabel("Participants");
    userInfoButton_->setEnabled(false);
    // The base takes up the room at its end; the bar must be there by then.
    F2ChatRoomController::viewDidLoad();
    // The bar was built before the base loaded the view, possibly at the 320 fallback, so it takes
    // the real width here, ahead of the layout below.
    titleBar_->setFrame(Rect(0, 0, view()->bounds().width(), kTitleBarHeight));
    view()->addSubview(titleBar_);
    chatRoomView()->setOverlay(userListOverlay_);
    layoutRoomViews();
}

double F2PersistentChatRoomController::topBarHeight() const { return titleBar_ && !titleBar_->isHidden() ? kTitleBarHeight : 0; }

void F2PersistentChatRoomController::roomDidChange() {
    F2ChatRoomController::roomDidChange();
    persistentChatRoom_ = std::dynamic_pointer_cast<PersistentChatRoom>(chatRoom());
    if (!persistentChatRoom_) return;
    persistentChatRoom_->requestQueryRoomDetails(false);
    if (titleBar_) titleBar_->setHidden(false);
    // The old controller puts its overlay away before it is dropped, since the next one works on
    // the same overlay view, scroll view and buttons.
    if (overlayController_) overlayController_->hide();
    overlayController_.reset();
    if (userListOverlay_) {
        overlayController_ = F2ChatUserOverlayController::create(
            F2PersistentChatUserListModel::create(persistentChatRoom_), userListOverlay_->userListView(), userListOverlay_,
            userListOverlay_->scrollView(), chatRoomView(), detailsButton_, hideButton_);
        overlayController_->setDelegate(std::static_pointer_cast<F2ZQUserPresenceButtonDelegate>(sharedAs<F2ChatRoomController>()));
    }
    if (hideButton_) hideButton_->setHidden(true);
    layoutRoomViews();
    updateTitle();
    updateParticipants();
}

void F2PersistentChatRoomController::fetchInitialHistory() {
    if (const auto room = chatRoom()) room->fetchHistoryIfNeverFetchedSoFar(false);
}

void F2PersistentChatRoomController::updateTitle() {
    if (!persistentChatRoom_) return;
    const auto& name = persistentChatRoom_->roomTitle();
    setTitle(name);
    // The parent gets the name as well, and both titles are set before the label is tested, so
    // they are right even while the bar is not built.
    if (const auto parent = parentViewController()) parent->setTitle(name);
    if (!titleLabel_) return;
    const auto colour = persistentChatRoom_->summaryColour();
    // A room the service gives no colour (black) keeps the bar's own light text, readable on it.
    const bool coloured = colour.red != 0 || colour.green != 0 || colour.blue != 0;
    titleLabel_->setTextColor(coloured ? UIColorF2Theme::colorWithRedByte(colour.red, colour.green, colour.blue, 255) : UIColorF2Theme::F2white());
    titleLabel_->setText(name);
}

void F2PersistentChatRoomController::updateParticipants() {
    if (!persistentChatRoom_ || !usersLabel_) return;
    const auto users = persistentChatRoom_->subscribedUsers();
    const std::size_t n = users.size();
    // The spinner stands in only while there is nothing to count: 0 users with a query running
    // shows it, 0 users with no query reads as a count of 0, and 5 known users stay on show while
    // a query runs.
    if (n == 0 && persistentChatRoom_->isQueryDetailsInProgress()) {
        usersLabel_->setHidden(true);
        fetching_->setHidden(false);
        fetching_->startAnimating();
    } else {
        usersLabel_->setHidden(false);
        usersLabel_->setText(participantCountText(n));
        fetching_->stopAnimating();
        fetching_->setHidden(true);
    }
    if (const auto context = userContext(); context && context->peoplePresenceService()) {
        std::vector<std::uint32_t> uuids;
        for (const auto& member : users) {
            if (member->user()) uuids.push_back(static_cast<std::uint32_t>(member->user()->uuid()));
        }
        const auto& service = context->peoplePresenceService();
        // The subscription made for the previous list is dropped before the new one is taken.
        // Members without a ChatUser have been left out of the uuids.
        service->unsubscribe(this);
        service->subscribe(std::static_pointer_cast<F2PeoplePresenceSubscriber>(sharedAs<F2ChatRoomController>()), uuids);
    }
    if (userInfoButton_) userInfoButton_->setEnabled(n >= 1);
}

void F2PersistentChatRoomController::showUsersScreen() {
    if (growingTextView()) growingTextView()->resignFirstResponder();
    if (persistentChatRoom_) persistentChatRoom_->requestQueryRoomDetails(true);
    if (overlayController_) overlayController_->show();
}

void F2PersistentChatRoomController::hideUsersScreen() {
    if (overlayController_) overlayController_->hide();
}

void F2PersistentChatRoomController::entryTextChanged() {
    F2ChatRoomController::entryTextChanged();
    if (!sendButton()) return;
    const std::string text = growingTextView() ? growingTextView()->text() : std::string();
    // Set after the base has run, so this rule has the last word here: a text of blanks and line
    // feeds leaves Send off, one visible character turns it on.
    sendButton()->setEnabled(text.find_first_not_of(" \t\r\n") != std::string::npos);
}
