/*
 * Draws a chat row and holds only display state: colours, the empty flag and whether the accept
 * and decline buttons show. A controller pushes texts and states in, and layoutSubviews places
 * most views from fixed offsets, while the counter is placed when its text is set. The colour
 * methods are virtual and the two subclasses override them to decide which label carries the
 * room's or the person's colour, so the stored colours must be set before a scheme is applied. On
 * reuse the cell returns to its defaults and breaks its link with the controller.
 */
#include "src/chat/ui/F2ChatCellView.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "src/chat/ui/F2ChatCellController.h"
#include "src/chat/ui/F2ZQUI.h"
#include "src/contacts/ui/F2UserPresenceImage.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using namespace platform::ui;

namespace {

// The corner radius set in initialize is 6.5, half this height, which gives the bubble fully round
// ends. A change here needs the radius changed too.
constexpr double kBubbleHeight = 13;
constexpr double kBubbleTop = 8;
constexpr double kRightInset = 10;

std::shared_ptr<Label> label(const std::optional<Font>& font) {
    auto made = Label::create();
    if (font) made->setFont(*font);
    // A clear background lets the cell colour show through when the scheme switches between normal
    // and highlighted.
    made->setBackgroundColor(Color{0, 0, 0, 0});
    return made;
}

}  // namespace

F2ChatCellView::F2ChatCellView(TableViewCellStyle style, std::string reuseIdentifier)
    : F2TableViewCell(style, std::move(reuseIdentifier)) {}

void F2ChatCellView::initialize() {
    F2TableViewCell::initialize();
    const auto content = contentView();
    const auto small = smallFontIsAvenir() ? UIFontF2Theme::F2avenirHeavy(12) : UIFontF2Theme::F2kestrolanUnicodeI(12);
    statusDot_ = ImageView::create();
    // Grey until the row's person's presence is known.
    statusDot_->setImage(F2UserPresenceImage::imageForPresenceStatus(0));
    titleLabel_ = label(UIFontF2Theme::F2avenirHeavy(14));
    senderLabel_ = label(small);
    messageLabel_ = label(small);
    typingInfo_ = label(small);
    participantsLabel_ = label(small);
    timestampLabel_ = label(UIFontF2Theme::F2kestrolanUnicodeI(10));
    timestampLabel_->setTextAlignment(TextAlignment::Right);
    countImage_ = View::create();
    countImage_->layer()->setCornerRadius(6.5);
    countLabel_ = label(UIFontF2Theme::F2avenirHeavy(10));
    countLabel_->setTextAlignment(TextAlignment::Center);
    acceptButton_ = Button::create("Accept");
    declineButton_ = Button::create("Decline");
    for (const auto& button : {acceptButton_, declineButton_}) {
        button->layer()->setCornerRadius(3);
        button->setBackgroundColor(UIColorF2Theme::F2white());
        button->setTitleColor(F2ZQUI::backgroundColor());
    }
    typingIndicator_ = ImageView::create();
    std::vector<std::shared_ptr<Image>> frames;
    for (const char* name : {"zq_typing0.png", "zq_typing1.png", "zq_typing2.png", "zq_typing3.png"})
        if (auto image = Image::named(name)) frames.push_back(image);
    typingIndicator_->setAnimationImages(std::move(frames));
    typingIndicator_->setAnimationDuration(1);
    // countImage_ is added before countLabel_ so the number is drawn on top of its bubble.
    for (const std::shared_ptr<View>& view :
         std::initializer_list<std::shared_ptr<View>>{statusDot_, titleLabel_, senderLabel_, messageLabel_, typingInfo_, participantsLabel_,
                                                      timestampLabel_, countImage_, countLabel_, acceptButton_, declineButton_, typingIndicator_})
        content->addSubview(view);
    empty_ = false;
    for (const std::shared_ptr<View>& hidden : std::initializer_list<std::shared_ptr<View>>{
             senderLabel_, messageLabel_, countLabel_, countImage_, timestampLabel_, acceptButton_, declineButton_, typingIndicator_,
             typingInfo_, participantsLabel_})
        hidden->setHidden(true);
    // The flag has to agree with the buttons hidden above, since setAcceptDeclineMode returns
    // early when the mode is unchanged.
    acceptDeclineMode_ = false;
    if (auto text = textLabel()) {
        text->setText("-");
        text->setHidden(true);
    }
    // Comes last because it colours labels that must exist by then. The call is virtual, so a
    // subclass override already runs here, before the rest of that subclass's initialize.
    setDefaultColorScheme();
}

void F2ChatCellView::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    // 24 is the left margin and 70 the timestamp's width plus the right inset. At a width of 320
    // the text is 226 wide and ends at 250, exactly where the timestamp starts; below 94 it is
    // held at 0 and can't go negative.
    const double textWidth = std::max(0.0, width - 24 - 70);
    statusDot_->setFrame(Rect{8, 10, 10, 10});
    titleLabel_->setFrame(Rect{24, 5, textWidth, 18});
    timestampLabel_->setFrame(Rect{width - 60 - kRightInset, 24, 60, 14});
    senderLabel_->setFrame(Rect{24, 23, textWidth, 16});
    // The message moves up into the sender's line when no sender is shown, so changing that
    // label's visibility calls for a new layout.
    messageLabel_->setFrame(Rect{24, senderLabel_->isHidden() ? 23.0 : 39.0, textWidth, 16});
    const double buttonTop = 46;
    acceptButton_->setFrame(Rect{24, buttonTop, 110, 32});
    declineButton_->setFrame(Rect{144, buttonTop, 110, 32});
    auto indicator = typingIndicator_->frame();
    // Only x is carried over, because the controller sets it according to whether the counter is
    // visible.
    typingIndicator_->setFrame(Rect{indicator.origin.x, 24, 20, 12});
}

// Sizes the bubble to the text plus 6, kept between 13 and 50: a text 5 wide gives 13, one 20 wide
// gives 26, and one 60 wide gives 50. The right edge stays where it was, so longer numbers grow to
// the left. The first time there is no frame yet and the edge comes from the content width, for
// example 310 at a width of 320.
void F2ChatCellView::setCounterText(const std::string& text) {
    countLabel_->setText(text);
    const auto size = countLabel_->sizeThatFits(Size{200, kBubbleHeight});
    const double width = std::clamp(size.width + 6, kBubbleHeight, 50.0);
    const double right = countImage_->frame().size.width > 0 ? countImage_->frame().maxX()
                                                              : contentView()->bounds().width() - kRightInset;
    countImage_->setFrame(Rect{right - width, kBubbleTop, width, kBubbleHeight});
    // Half the spare room goes on each side, so the number sits in the middle of the bubble.
    countLabel_->setFrame(Rect{right - width + (width - size.width) / 2, kBubbleTop + (kBubbleHeight - size.height) / 2,
                               size.width, size.height});
}

void F2ChatCellView::setAcceptDeclineMode(bool mode) {
    if (mode == acceptDeclineMode_) return;
    acceptDeclineMode_ = mode;
    acceptButton_->setHidden(!mode);
    declineButton_->setHidden(!mode);
    // Entering the mode applies the highlighted scheme. Leaving it only clears highlight and
    // selection; bringing back the normal background is the job of setDefaultColorScheme.
    if (mode) {
        setHighlightedColorScheme();
    } else {
        setHighlighted(false, false);
        setSelected(false, false);
    }
    setNeedsLayout();
}

void F2ChatCellView::setStatus(int presence) { statusDot_->setImage(F2UserPresenceImage::imageForPresenceStatus(presence)); }

void F2ChatCellView::setEmpty(bool empty) {
    if (empty != empty_) empty_ = empty;
    titleLabel_->setTextColor(F2ZQUI::lightBackgroundColor());
}

void F2ChatCellView::setDefaultColorScheme() {
    // The room colour is forgotten here, so setRoomColor has to be called after this method for
    // the colour to show.
    roomColor_.reset();
    setCellBackgroundColor(F2ZQUI::isPad() ? F2ZQUI::lightBackgroundColor() : F2ZQUI::backgroundColor());
    senderLabel_->setTextColor(UIColorF2Theme::F2white());
    titleLabel_->setTextColor(UIColorF2Theme::F2white());
    timestampLabel_->setTextColor(F2ZQUI::timestampColor());
    messageLabel_->setTextColor(F2ZQUI::messageUnreadColor());
    typingInfo_->setTextColor(F2ZQUI::messageUnreadColor());
    countImage_->setBackgroundColor(UIColorF2Theme::F2yellow());
    countLabel_->setTextColor(F2ZQUI::backgroundColor());
    setSelectionStyle(TableViewCellSelectionStyle::Gray);
    // The base versions are named explicitly to go past this class's overrides, which would also
    // change the labels' highlighted text colours.
    F2TableViewCell::setHighlighted(false, false);
    F2TableViewCell::setSelected(false, false);
}

void F2ChatCellView::setHighlightedColorScheme() {
    // Selection drawing is turned off so a tap doesn't paint over the yellow background;
    // setDefaultColorScheme turns it back on.
    setSelectionStyle(TableViewCellSelectionStyle::None);
    setCellBackgroundColor(UIColorF2Theme::F2yellow());
    for (const auto& text : {titleLabel_, senderLabel_, participantsLabel_, timestampLabel_, messageLabel_, typingInfo_})
        text->setTextColor(F2ZQUI::backgroundColor());
    countImage_->setBackgroundColor(F2ZQUI::backgroundColor());
    countLabel_->setTextColor(UIColorF2Theme::F2yellow());
}

// Touches the title alone; the background and the other labels keep the scheme they had.
void F2ChatCellView::setInactiveColourScheme() { titleLabel_->setTextColor(UIColorF2Theme::F2grayButtonText()); }

// Changes the colour the labels use while highlighted, not their normal text colour, so the
// current scheme is still there when the highlight ends.
void F2ChatCellView::setColorsForHighlightedState(bool highlighted) {
    const Color colour = highlighted ? UIColorF2Theme::F2black() : UIColorF2Theme::F2white();
    for (const auto& text : {titleLabel_, senderLabel_, participantsLabel_, timestampLabel_, messageLabel_, typingInfo_})
        text->setHighlightedTextColor(colour);
}

void F2ChatCellView::setHighlighted(bool highlighted, bool animated) {
    F2TableViewCell::setHighlighted(highlighted, animated);
    setColorsForHighlightedState(highlighted);
}

void F2ChatCellView::setSelected(bool selected, bool animated) {
    F2TableViewCell::setSelected(selected, animated);
    // On a pad, selection leaves the text colours alone; highlighting changes them on every
    // device.
    if (!F2ZQUI::isPad()) setColorsForHighlightedState(selected);
}

void F2ChatCellView::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    // The empty flag and the personal colour are cleared before the default scheme, because the
    // subclass overrides read them to colour the labels. In the other order the next row would
    // start with the last one's colours.
    empty_ = false;
    spdlColor_.reset();
    setDefaultColorScheme();
    setAcceptDeclineMode(false);
    setStatus(0);
    clearControllerCellAndController();
}

void F2ChatCellView::clearControllerCellAndController() {
    // The row may have moved to another cell already. Only if the controller still points at this
    // cell is it told to let go; otherwise its link to the newer cell would be lost.
    if (auto owner = controller(); owner && owner->chatCell().get() == this) owner->clearCell();
    controller_.reset();
}

// --- Persistent rows.

std::shared_ptr<F2PersistantChatCellView> F2PersistantChatCellView::create() {
    return make<F2PersistantChatCellView>(TableViewCellStyle::Default, kReuseIdentifier);
}

void F2PersistantChatCellView::initialize() {
    F2ChatCellView::initialize();
    titleLabel_->setTextColor(UIColorF2Theme::F2white());
    senderLabel_->setTextColor(UIColorF2Theme::F2white());
    typingInfo_->setTextColor(UIColorF2Theme::F2white());
    // Persistent rows start without a dot; their controller shows it once there is a message from
    // another user.
    statusDot_->setHidden(true);
}

// The first match wins: black on the highlighted background, then the room's own colour, then gray
// for an empty room and white for the rest.
F2ChatCellView::Color F2PersistantChatCellView::evaluateTitleLabelColor() const {
    if (!defaultColorSchemeIsActive_) return UIColorF2Theme::F2black();
    if (roomColor_) return *roomColor_;
    return empty_ ? UIColorF2Theme::F2gray2() : UIColorF2Theme::F2white();
}

void F2PersistantChatCellView::setDefaultColorScheme() {
    F2ChatCellView::setDefaultColorScheme();
    // Set before the title colour is worked out, as evaluateTitleLabelColor would otherwise still
    // answer black after a highlighted scheme.
    defaultColorSchemeIsActive_ = true;
    titleLabel_->setTextColor(evaluateTitleLabelColor());
    senderLabel_->setTextColor(spdlColor_.value_or(UIColorF2Theme::F2white()));
}

void F2PersistantChatCellView::setHighlightedColorScheme() {
    F2ChatCellView::setHighlightedColorScheme();
    defaultColorSchemeIsActive_ = false;
}

// In persistent rows the person's colour goes on the sender's name, since the title already
// carries the room colour.
void F2PersistantChatCellView::setSpdlColor(std::optional<Color> color) {
    F2ChatCellView::setSpdlColor(std::move(color));
    senderLabel_->setTextColor(spdlColor_.value_or(UIColorF2Theme::F2white()));
}

void F2PersistantChatCellView::setRoomColor(std::optional<Color> color) {
    F2ChatCellView::setRoomColor(std::move(color));
    titleLabel_->setTextColor(evaluateTitleLabelColor());
}

void F2PersistantChatCellView::setColorsForHighlightedState(bool highlighted) {
    F2ChatCellView::setColorsForHighlightedState(highlighted);
    // Replaces the black or white the base has just given the title, so the room colour stays
    // visible while the row is highlighted.
    titleLabel_->setHighlightedTextColor(evaluateTitleLabelColor());
}

// --- Open chats.

std::shared_ptr<F2TransientChatCellView> F2TransientChatCellView::create() {
    return make<F2TransientChatCellView>(TableViewCellStyle::Default, kReuseIdentifier);
}

void F2TransientChatCellView::initialize() {
    F2ChatCellView::initialize();
    titleLabel_->setTextColor(UIColorF2Theme::F2white());
    senderLabel_->setTextColor(UIColorF2Theme::F2white());
}

void F2TransientChatCellView::setDefaultColorScheme() {
    F2ChatCellView::setDefaultColorScheme();
    senderLabel_->setTextColor(UIColorF2Theme::F2white());
    // Open chats have the person's colour on the title and a white sender, the reverse of
    // persistent rows. Reading spdlColor_ again here keeps that colour when the default scheme is
    // reapplied.
    titleLabel_->setTextColor(spdlColor_.value_or(UIColorF2Theme::F2white()));
}

void F2TransientChatCellView::setSpdlColor(std::optional<Color> color) {
    F2ChatCellView::setSpdlColor(std::move(color));
    titleLabel_->setTextColor(spdlColor_.value_or(UIColorF2Theme::F2white()));
}
