/*
 * Builds a message row once, then refills it from whatever header is passed to
 * setupWithMessageHeader. Two sets of marks exist, one for normal and one for editing mode: setup
 * hides marks by the header's flags, while layoutSubviews sets the alpha of each set from state_,
 * so a mark is seen only when both agree. Highlighting and both kinds of selection end in
 * configureView, which picks one background and decides whether the subviews light up. Star taps
 * and long presses leave through headerDelegate, and only if the delegate says it answers them.
 * Setup and layout use the views unchecked, so initialize must have run first.
 */
#include "src/mail/ui/lists/F2MessageHeaderListCell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app/Device.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Highlightable.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/mail/Message/Model/F2ContactsTarvoQ.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/uihelpers/kxuilib/UIColorKestrolanTerminalColors.h"

using namespace platform::ui;

namespace {

constexpr double kMarkSize = 14;

bool headerCellOnPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

// Gives a line thickness that lands on whole pixels, about half a point. At scale 2 it is round(1)
// / 2 = 0.5, at scale 3 round(1.5) / 3 = 2/3, and at scale 1 a full point. System versions before
// 7 get 1 whatever the scale.
double headerCellHairline() {
    if (F2DeviceSystemMajorVersion() < 7) return 1;
    const double scale = Screen::main().scale();
    return std::round(scale * 0.5) / scale;
}

// The black highlighted colour takes effect through setSubviewsHighlighted. A missing font leaves
// the label with its default one. The clear background lets the row colour set by configureView
// show through.
std::shared_ptr<Label> headerCellLabel(const std::optional<Font>& font, const Color& colour) {
    auto label = Label::create();
    if (font) label->setFont(*font);
    label->setTextColor(colour);
    label->setHighlightedTextColor(Color::black());
    label->setBackgroundColor(Color::clear());
    return label;
}

// The second picture is the highlighted one, shown when setSubviewsHighlighted reaches the view.
// Callers that omit the origin make editing marks, which layoutSubviews places from the right
// edge. A 28 by 20 picture gets a 14 by 14 frame and is drawn 14 by 10 in it, while a 12 by 12 one
// keeps its size.
std::shared_ptr<ImageView> headerCellMark(const char* name, const char* pressed, Point origin = {}) {
    auto view = ImageView::create(Image::named(name), Image::named(pressed));
    Rect frame = view->frame();
    frame.origin = origin;
    // A mark takes its image's size; a larger picture (the toolbar's paper clip) is shown at mark size.
    if (frame.size.width > kMarkSize || frame.size.height > kMarkSize) {
        frame.size = {kMarkSize, kMarkSize};
        view->setContentMode(ContentMode::ScaleAspectFit);
    }
    view->setFrame(frame);
    return view;
}

bool headerHasFlag(const F2MessageHeader& header, const char* flag) {
    const auto& flags = header.flags();
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

}  // namespace

std::shared_ptr<F2MessageHeaderListCell> F2MessageHeaderListCell::create(const std::string& reuseIdentifier) {
    return make<F2MessageHeaderListCell>(TableViewCellStyle::Default, reuseIdentifier);
}

// Runs after the cell is owned by a shared_ptr, because shared_from_this below throws otherwise;
// this work can't move into a constructor. The base runs first, as the code below relies on the
// frame and content view.
void F2MessageHeaderListCell::initialize() {
    F2TableViewCell::initialize();
    const bool pad = headerCellOnPad();
    setSelectionStyle(TableViewCellSelectionStyle::None);
    normalBackgroundColor = pad ? UIColorF2Theme::F2tableViewCellBackgroundColorPad() : UIColorF2Theme::F2tableViewCellBackgroundColor();
    highlightedBackgroundColor = UIColorF2Theme::F2blue4();
    // On a phone, selected and highlighted rows share one colour and the subviews light up in both
    // cases. On a pad, selection has its own colour and leaves the subviews unlit.
    selectedBackgroundColor = pad ? UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad() : highlightedBackgroundColor;
    shouldHighlightSubviewsWhenSelected = !pad;
    Rect frame = this->frame();
    // The height is fixed before the bottom line is created, since that line is positioned from
    // kHeight and then kept at the bottom by its flexible top margin. With a 0.5 point hairline it
    // starts at 69.5.
    frame.size.height = kHeight;
    setFrame(frame);
    const double width = frame.size.width, h = headerCellHairline();

    topLine_ = View::create({0, 0, width, h});
    topLine_->setBackgroundColor(pad ? UIColorF2Theme::F2tableViewCellSelectedBackgroundColorPad() : UIColorF2Theme::F2tableViewHeaderColor());
    topLine_->setAutoresizingMask(AutoresizingMask::FlexibleWidth);
    // Both hairlines are added to the cell and not to the content view, so setSubviewsHighlighted,
    // which walks the content view, doesn't touch them.
    addSubview(topLine_);
    auto bottom = View::create({0, kHeight - h, width, h});
    bottom->setBackgroundColor(Color::white(0.1, 1));
    bottom->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleTopMargin);
    addSubview(bottom);

    auto content = contentView();
    mailboxLabel_ = headerCellLabel(UIFontF2Theme::F2kestrolanUnicodeI(10), pad ? UIColorF2Theme::F2gray8() : UIColorF2Theme::F2gray2());
    personageLabel_ = headerCellLabel(UIFontF2Theme::F2avenirBlack(14), Color::whiteColor());
    subjectLabel_ = headerCellLabel(UIFontF2Theme::F2kestrolanUnicodeI(13), UIColorF2Theme::F2amber());
    subjectLabel_->setNumberOfLines(2);
    dateLabel_ = headerCellLabel(UIFontF2Theme::F2kestrolanUnicodeI(10), UIColorF2Theme::F2gray2());
    // "Mon d hh:mm" in its 67 points, whatever face the device draws the font with.
    dateLabel_->setAdjustsFontSizeToFitWidth(true);
    // The 10 point font may shrink to 5 points at the least; a date still too wide after that
    // loses its tail.
    dateLabel_->setMinimumScaleFactor(0.5);
    dateLabel_->setNumberOfLines(1);
    dateLabel_->setLineBreakMode(LineBreakMode::TruncateTail);
    dateLabel_->setTextAlignment(TextAlignment::Right);
    for (const auto& label : {mailboxLabel_, personageLabel_, subjectLabel_, dateLabel_}) content->addSubview(label);

    // These marks share the left margin, and the read and replied ones nearly coincide. That works
    // because setup never shows those two together.
    readImageView_ = headerCellMark("global_ic_inbox_checkedmsg", "global_ic_inbox_checkedmsg_pressed", {11, 13});
    repliedImageView_ = headerCellMark("msg_ic_reply", "msg_ic_reply_pressed", {10, 14});
    attachmentImageView_ = headerCellMark("msg_ic_attachment", "msg_ic_attachment_pressed", {12, 30});
    editCheckedImageView_ = ImageView::create(Image::named("global_checkbox.png"));
    Rect check = editCheckedImageView_->frame();
    check.origin = {16, 24};
    editCheckedImageView_->setFrame(check);
    editAttachmentImageView_ = headerCellMark("msg_ic_attachment.png", "msg_ic_attachment_pressed.png");
    editReadImageView_ = headerCellMark("global_ic_inbox_checkedmsg.png", "global_ic_inbox_checkedmsg_pressed.png");
    editRepliedImageView_ = headerCellMark("msg_ic_reply.png", "msg_ic_reply_pressed.png");
    for (const auto& view : {readImageView_, repliedImageView_, attachmentImageView_, editCheckedImageView_, editAttachmentImageView_,
                             editReadImageView_, editRepliedImageView_})
        content->addSubview(view);

    starredImageButton_ = Button::create(ButtonType::Custom);
    starredImageButton_->setImage(Image::named("msg_ic_inbox_star_hollow"), ControlState::Normal);
    starredImageButton_->setImage(Image::named("msg_ic_inbox_star_hollow_selected"), ControlState::Selected);
    starredImageButton_->setAdjustsImageWhenHighlighted(false);
    starredImageButton_->setAdjustsImageWhenDisabled(false);
    starredImageButton_->setBackgroundColor(normalBackgroundColor);
    starredImageButton_->setAutoresizingMask(AutoresizingMask::FlexibleLeftMargin);
    starredImageButton_->setAccessibilityLabel("Star");
    // The cell owns the button and the recognizer, and they own these closures. Capturing a strong
    // pointer would make a cycle that keeps the cell alive for good; with the weak one, an event
    // after the cell is gone does nothing.
    std::weak_ptr<F2MessageHeaderListCell> weak = std::static_pointer_cast<F2MessageHeaderListCell>(shared_from_this());
    starredImageButton_->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
        if (auto cell = weak.lock()) cell->starPressed();
    });
    // Under the labels: its background must not hide the end of the date.
    content->insertSubview(starredImageButton_, 0);

    longPress_ = LongPressGestureRecognizer::create([weak](GestureRecognizer& recognizer) {
        // One press passes through several recognizer states; reacting to Began alone tells the
        // delegate once per press, while the finger is still down.
        if (recognizer.state() != GestureState::Began) return;
        if (auto cell = weak.lock()) cell->longPressed();
    });
    longPress_->setMinimumPressDuration(0.8);
    addGestureRecognizer(longPress_);
    // Applies the normal background to the cell, the content view and the star before the first
    // header arrives.
    configureView(false);
}

// Gives null both when no delegate is set and when the delegate is of another type, so callers
// check the result before use.
std::shared_ptr<F2MessageHeaderListCellDelegate> F2MessageHeaderListCell::headerDelegate() const {
    return std::dynamic_pointer_cast<F2MessageHeaderListCellDelegate>(delegate());
}

// Cells are reused, so each property a former header may have changed is set again here, including
// the hidden flags and the border. A null header is stored, but the row keeps its former texts and
// marks.
void F2MessageHeaderListCell::setupWithMessageHeader(const F2MessageHeader::Ptr& header, const std::optional<F2TarvoDirColoring>& coloring,
                                                     bool showMailbox) {
    header_ = header;
    if (!header) return;
    const bool pad = headerCellOnPad();
    // Hidden first, so that a mailbox other than the two below shows no prefix even when
    // showMailbox is true. layoutSubviews reads this flag to decide whether the name moves right.
    mailboxLabel_->setHidden(true);
    if (showMailbox) {
        if (header->mailboxId() == "INBOX") {
            mailboxLabel_->setText("FROM: ");
            mailboxLabel_->setHidden(false);
        } else if (header->mailboxId() == "OUTBOX") {
            mailboxLabel_->setText("TO: ");
            mailboxLabel_->setHidden(false);
        }
    }
    personageLabel_->setText(header->personage().json().isObject() && !header->personage().json().empty()
                                 ? header->personageDisplayName()
                                 : platform::Bundle::main().localizedString("(No Recipients)"));
    Color nameColour = Color::whiteColor();
    showsFrame_ = false;
    const auto style = coloring ? coloring->style() : std::nullopt;
    // Both styles tint the name, and the line style also frames the row in the same colour. With
    // no colouring or any other style, the name stays white and the border width goes back to 0.
    if (coloring && style && (*style == F2TarvoDirColoring::kStyleName || *style == F2TarvoDirColoring::kStyleLine)) {
        nameColour = UIColorKestrolanTerminalColors::uiColorForkxColorCode(static_cast<int>(coloring->color()));
        showsFrame_ = *style == F2TarvoDirColoring::kStyleLine;
    }
    layer()->setBorderWidth(showsFrame_ ? 1 : 0);
    if (showsFrame_) layer()->setBorderColor(nameColour);
    // Comes after the colouring so that it overrides the name's text and colour. The frame was
    // already coloured above and keeps the person's colour, so a failed row can have a red name
    // inside a differently coloured border.
    if (header->failed()) {
        personageLabel_->setText("FAILED");
        nameColour = Color{1, 0, 0, 1};
    }
    personageLabel_->setTextColor(nameColour);

    m_shouldShowStar = header->mailboxId() == "INBOX";
    // Only inbox messages go through setStarred, because that call also unhides the button.
    if (m_shouldShowStar) {
        setStarred(headerHasFlag(*header, "STARRED"));
    } else {
        starredImageButton_->setHidden(true);
    }
    const auto subject = header->subject();
    subjectLabel_->setText(subject.empty() ? platform::Bundle::main().localizedString("(No Subject)") : subject);
    const bool read = header->isRead();
    subjectLabel_->setTextColor(read ? (pad ? UIColorF2Theme::F2gray8() : UIColorF2Theme::F2gray2()) : UIColorF2Theme::F2amber());
    dateLabel_->setText(F2MessageDateFormatter::dateStringFromTimestamp(header->timestamp()));
    const bool replied = headerHasFlag(*header, "REPLIED");
    const bool attachment = headerHasFlag(*header, "ATTACHMENT");
    // Replied takes precedence over read: a message that is both shows just the replied mark. The
    // normal and editing copies get the same hidden flag, and layoutSubviews picks which copy is
    // visible.
    for (const auto& view : {readImageView_, editReadImageView_}) view->setHidden(!(read && !replied));
    for (const auto& view : {repliedImageView_, editRepliedImageView_}) view->setHidden(!replied);
    for (const auto& view : {attachmentImageView_, editAttachmentImageView_}) view->setHidden(!attachment);
    // The prefix may have come or gone and the subject may need another height, so the frames must
    // be worked out again.
    setNeedsLayout();
}

// Changes only the cell's own look and flag and tells no one; starPressed adds the report to the
// delegate. Unhiding at the end undoes the hiding left by an earlier header from another mailbox.
void F2MessageHeaderListCell::setStarred(bool starred) {
    m_isStarred = starred;
    starredImageButton_->setImage(Image::named(starred ? "msg_ic_inbox_star" : "msg_ic_inbox_star_hollow"), ControlState::Normal);
    starredImageButton_->setImage(Image::named(starred ? "msg_ic_inbox_star_selected" : "msg_ic_inbox_star_hollow_selected"),
                                  ControlState::Selected);
    starredImageButton_->setHidden(false);
}

void F2MessageHeaderListCell::starPressed() {
    // A tap while the row is swiped open is ignored, as is one on a row whose header isn't from
    // the inbox.
    if (swipeState() != kSwipeClosed || !m_shouldShowStar) return;
    auto delegate = headerDelegate();
    if (!delegate || !delegate->answersDidSetStarredStatus()) return;
    // The star flips before the call, so the delegate receives the new value and finds isStarred
    // already matching it.
    setStarred(!m_isStarred);
    delegate->messageHeaderListCellDidSetStarredStatus(*this, m_isStarred);
}

void F2MessageHeaderListCell::longPressed() {
    auto delegate = headerDelegate();
    if (delegate && delegate->answersWasLongPressed()) delegate->messageHeaderListCellWasLongPressed(*this);
}

// Kept apart from the table's own selection, so the row can stay marked when setSelected(false)
// arrives or while the list is editing.
void F2MessageHeaderListCell::setSelectedOutsideEditing(bool selected, bool animated) {
    selectedOutsideEditing_ = selected;
    configureView(animated);
}

void F2MessageHeaderListCell::setHighlighted(bool highlighted, bool animated) {
    F2TableViewCell::setHighlighted(highlighted, animated);
    configureView(animated);
}

void F2MessageHeaderListCell::setSelected(bool selected, bool animated) {
    F2TableViewCell::setSelected(selected, animated);
    // The null check covers a selection change that arrives before initialize has created the
    // check box.
    if (editCheckedImageView_)
        editCheckedImageView_->setImage(Image::named(selected ? "global_checkbox_filled.png" : "global_checkbox.png"));
    configureView(animated);
}

void F2MessageHeaderListCell::setEditing(bool editing, bool animated) {
    F2TableViewCell::setEditing(editing, animated);
    // The editing control shows exactly while the row is editing.
    state_ = editing ? kStateShowingEditControl : 0;
    setNeedsLayout();
}

// The first matching case wins: highlight, then selection outside editing, then ordinary
// selection. In editing mode an ordinary selection keeps the normal background and shows by its
// check box alone. Selection outside editing colours the row but never lights the subviews.
void F2MessageHeaderListCell::configureView(bool animated) {
    if (!contentView()) return;
    Color background = normalBackgroundColor;
    bool highlightSubviews = false;
    if (isHighlighted()) {
        background = highlightedBackgroundColor;
        highlightSubviews = true;
    } else if (selectedOutsideEditing_) {
        background = selectedBackgroundColor;
    } else if (isSelected() && !isEditing()) {
        background = selectedBackgroundColor;
        highlightSubviews = shouldHighlightSubviewsWhenSelected;
    }
    // The background and flag are captured by value, so the closure applies what was chosen here.
    // The star has its own opaque background and must be recoloured along with the row.
    auto apply = [this, background, highlightSubviews] {
        setCellBackgroundColor(background);
        contentView()->setBackgroundColor(background);
        if (starredImageButton_) starredImageButton_->setBackgroundColor(background);
        setSubviewsHighlighted(highlightSubviews);
    };
    if (animated) {
        View::animate(0.3, apply);
    } else {
        apply();
    }
}

void F2MessageHeaderListCell::setSubviewsHighlighted(bool highlighted) {
    // The star follows too; its images are set not to change with the highlight.
    for (const auto& view : contentView()->subviews()) {
        if (auto highlightable = std::dynamic_pointer_cast<Highlightable>(view)) highlightable->setHighlighted(highlighted);
    }
}

// Works out frames from the current width, state_ and the prefix's visibility. Whatever changes
// one of these has to ask for a new layout, as setup and setEditing do.
void F2MessageHeaderListCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    const Rect bounds = contentView()->bounds();
    const double W = bounds.size.width, H = bounds.size.height;
    const bool editing = (state_ & kStateShowingEditControl) != 0;
    auto place = [](const std::shared_ptr<ImageView>& view, double x, double y) {
        Rect f = view->frame();
        f.origin = {x, y};
        view->setFrame(f);
    };
    // The editing marks are placed before the date, because the date's editing position is taken
    // from the read mark's new x, even if that mark is hidden.
    place(editReadImageView_, W - editReadImageView_->frame().size.width - 21, 8);
    place(editRepliedImageView_, W - editRepliedImageView_->frame().size.width - 20, 9);
    place(editAttachmentImageView_, W - editAttachmentImageView_->frame().size.width - 22, 25);
    // In a 320 point row the date spans 241 to 308. In editing, a 14 point read mark sits at 285,
    // so the date starts at 213 and ends at 280, 5 points before it.
    const double dateX = editing ? editReadImageView_->frame().origin.x - 72 : frame().size.width - 79;
    dateLabel_->setFrame({dateX, 8, 67, 20});
    starredImageButton_->setFrame({W - 40, 0, 40, H});
    // The button covers the full height of the right 40 points as a tap area, while the insets
    // push its picture below y 35, clear of the date, which ends at 28.
    starredImageButton_->setContentEdgeInsets({35, 0, 0, 12});
    starredImageButton_->setUserInteractionEnabled(!editing);
    // Editing shifts the texts from 26 to 51 to make room for the check box at 16.
    const double L = 26 + (editing ? 25 : 0);
    double nameX = L;
    if (!mailboxLabel_->isHidden()) {
        const Size fit = mailboxLabel_->sizeThatFits({32, 20});
        // The prefix takes its fitted width, at most 32 points. With 32, the name of a normal 320
        // point row starts at 58 and gets 241 - 3 - 58 = 180 points; the max below keeps very
        // narrow rows from a negative width.
        const double width = std::min(32.0, std::ceil(fit.width));
        mailboxLabel_->setFrame({L, 8, width, 20});
        nameX += width;
    }
    personageLabel_->setFrame({nameX, 8, std::max(0.0, dateX - 3 - nameX), 20});
    const double subjectWidth = std::max(0.0, W - 40 - L);
    const Size subjectFit = subjectLabel_->sizeThatFits({subjectWidth, 32});
    // A one-line subject gets just its own height, so it stays right under the name; two lines are
    // limited to 32 points, ending at y 60 of the row's 70.
    subjectLabel_->setFrame({L, 28, subjectWidth, std::min(32.0, std::ceil(subjectFit.height))});
    // Alpha is used here because the hidden flag already carries what the header says; changing
    // that flag would lose it when editing ends.
    for (const auto& view : {editReadImageView_, editRepliedImageView_, editAttachmentImageView_, editCheckedImageView_})
        view->setAlpha(editing ? 1 : 0);
    for (const auto& view : {readImageView_, repliedImageView_, attachmentImageView_}) view->setAlpha(editing ? 0 : 1);
}

std::string F2MessageHeaderListCell::description() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<F2MessageHeaderListCell:" + std::string(address) + " " + dateLabel_->text() + ">";
}
