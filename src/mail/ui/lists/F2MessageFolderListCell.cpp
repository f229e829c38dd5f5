/*
 * Builds one row of the folder list: a text label, a bell button as accessory and a check box for
 * edit mode, with a variant that serves as the search row. The cell keeps the bell and delete
 * states it is given and hands a bell tap to its delegate. Selection, highlight and editing calls
 * feed two outcomes, the background colour and the layout, where the check box and label are
 * placed. Colours set from outside are remembered as the ones to return to, and a shared flag
 * keeps the cell's own temporary colour changes out of that memory.
 */
#include "src/mail/ui/lists/F2MessageFolderListCell.h"

#include "platform/ui/Button.h"
#include "platform/ui/Highlightable.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/theme/Categories/UIImageF2Utils.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using namespace platform::ui;

std::shared_ptr<F2MessageFolderListCell> F2MessageFolderListCell::create(const std::string& reuseIdentifier) {
    return make<F2MessageFolderListCell>(TableViewCellStyle::Default, reuseIdentifier);
}

// Needs the cell to be held by a shared_ptr already, because building the bell calls
// shared_from_this(). Both bell images must be loaded before that last step, which puts them on
// the button.
void F2MessageFolderListCell::initialize() {
    F2TableViewCell::initialize();
    m_alertImage = Image::named("msg_ic_alert_bell.png");
    m_alertHollowImage = Image::named("msg_ic_alert_bell_hollow.png");
    m_editCheckedImageView = ImageView::create(Image::named("global_checkbox.png"));
    Rect frame = m_editCheckedImageView->frame();
    frame.origin = {12, 12};
    m_editCheckedImageView->setFrame(frame);
    m_editCheckedImageView->setAlpha(0);
    contentView()->addSubview(m_editCheckedImageView);
    // Only until the table gives its own: painting one here would keep the table's colour (the
    // pad's differs) off every new cell.
    m_originalCellColour = UIColorF2Theme::F2tableViewCellBackgroundColor();
    m_selectedCellColour = UIColorF2Theme::F2blue4();
    alertButton();
}

// Built on first use, then attached as the accessory view again on each call. While pressed, the
// bell previews the state a tap would lead to: an off bell shows filled, an on bell shows hollow.
const std::shared_ptr<Button>& F2MessageFolderListCell::alertButton() {
    if (!alertButton_) {
        alertButton_ = Button::create(ButtonType::Custom, {0, 0, 35, 35});
        alertButton_->setImage(m_alertHollowImage, ControlState::Normal);
        alertButton_->setImage(m_alertHollowImage, ControlState::Highlighted | ControlState::Selected);
        alertButton_->setImage(m_alertImage, ControlState::Highlighted);
        alertButton_->setImage(m_alertImage, ControlState::Selected);
        alertButton_->setAdjustsImageWhenHighlighted(false);
        alertButton_->setAdjustsImageWhenDisabled(false);
        alertButton_->setAccessibilityLabel("Alerts");
        // The cell owns the button and the button owns this closure, so a strong pointer here
        // would keep the cell alive for ever.
        std::weak_ptr<F2MessageFolderListCell> weak = std::static_pointer_cast<F2MessageFolderListCell>(shared_from_this());
        alertButton_->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
            if (auto cell = weak.lock()) cell->alertButtonPressed();
        });
    }
    setAccessoryView(alertButton_);
    return alertButton_;
}

bool F2MessageFolderListCell::alertHidden() const { return !alertButton_ || alertButton_->isHidden(); }

void F2MessageFolderListCell::setAlertHidden(bool hidden) { alertButton()->setHidden(hidden); }

void F2MessageFolderListCell::setAlertEnabled(bool enabled) {
    alertEnabled_ = enabled;
    alertButton()->setSelected(enabled);
}

void F2MessageFolderListCell::setDeleteEnabled(bool enabled) {
    deleteEnabled_ = enabled;
    setNeedsLayout();
}

// Passes on the state from before the tap and does not flip it; the bell changes only when
// setAlertEnabled is called. Taps on a row that is swiped open are ignored.
void F2MessageFolderListCell::alertButtonPressed() {
    if (swipeState() != kSwipeClosed) return;
    if (auto d = std::dynamic_pointer_cast<F2MessageFolderListCellDelegate>(delegate())) d->messageFolderListCellDidPressAlertButton(*this, alertEnabled_);
}

void F2MessageFolderListCell::prepareAsSearchCell() {
    alertButton()->setHidden(true);
    m_searchCell = true;
    textLabel()->setText("Search Messages");
    auto icon = Image::named("news_search_icon");
    imageView()->setImage(icon);
    imageView()->setHighlightedImage(icon ? UIImageF2Utils::imageWithOverlayColor(icon, Color::black()) : nullptr);
}

// Undoes prepareAsSearchCell. The bell and delete states are not reset here, so whoever fills a
// reused cell has to set both.
void F2MessageFolderListCell::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    alertButton()->setHidden(false);
    m_searchCell = false;
    textLabel()->setText("");
    imageView()->setImage(nullptr);
    imageView()->setHighlightedImage(nullptr);
}

void F2MessageFolderListCell::setCellBackgroundColor(const std::optional<Color>& color) {
    F2TableViewCell::setCellBackgroundColor(color);
    // Without this check a highlight would be stored as the resting colour, and the row could not
    // return to its real one.
    if (!internalChangingColour_) m_originalCellColour = color;
}

void F2MessageFolderListCell::setCellBackgroundColorSelected(const std::optional<Color>& color) {
    F2TableViewCell::setCellBackgroundColorSelected(color);
    if (!internalChangingColour_) m_selectedCellColour = color;
}

void F2MessageFolderListCell::setHighlighted(bool highlighted, bool animated) {
    F2TableViewCell::setHighlighted(highlighted, animated);
    internalChangingColour_ = true;
    if (alertButton_) {
        // Only the image for the bell's present state is tinted; the call with highlighted false
        // puts the plain one back.
        const auto plain = alertEnabled_ ? m_alertImage : m_alertHollowImage;
        const auto state = alertEnabled_ ? ControlState::Selected : ControlState::Normal;
        alertButton_->setImage(highlighted && plain ? UIImageF2Utils::imageWithOverlayColor(plain, Color::black()) : plain, state);
    }
    const auto colour = highlighted ? m_selectedCellColour : m_originalCellColour;
    if (animated) {
        View::animate(0.2, [this, colour] { setCellBackgroundColor(colour); });
    } else {
        setCellBackgroundColor(colour);
    }
    internalChangingColour_ = false;
    for (const auto& view : contentView()->subviews()) {
        if (auto h = std::dynamic_pointer_cast<Highlightable>(view)) h->setHighlighted(highlighted);
    }
}

void F2MessageFolderListCell::setSelected(bool selected, bool animated) {
    F2TableViewCell::setSelected(selected, animated);
    // The check box follows selection only in edit mode on a deletable row; otherwise the base
    // class's handling is all that happens.
    if (!deleteEnabled_ || !isEditing()) return;
    m_editCheckedImageView->setImage(Image::named(selected ? "global_checkbox_filled.png" : "global_checkbox.png"));
    if (animated) flashCell();
}

// Jumps to the selected colour, then fades back over 0.3 s. The flag has to be up before the first
// colour change, or the fade would end on the selected colour.
void F2MessageFolderListCell::flashCell() {
    internalChangingColour_ = true;
    setCellBackgroundColor(m_selectedCellColour);
    std::weak_ptr<F2MessageFolderListCell> weak = std::static_pointer_cast<F2MessageFolderListCell>(shared_from_this());
    View::animate(0.3, [this] { setCellBackgroundColor(m_originalCellColour); },
                  [weak](bool) {
                      if (auto cell = weak.lock()) cell->internalChangingColour_ = false;
                  });
}

void F2MessageFolderListCell::setEditing(bool editing, bool animated) {
    F2TableViewCell::setEditing(editing, animated);
    setSelectionStyle(editing ? TableViewCellSelectionStyle::None : TableViewCellSelectionStyle::Blue);
    setNeedsLayout();
}

// The base class lays out first, so the label frame set below wins. Rows without delete, and the
// search row, keep the base class's label frame.
void F2MessageFolderListCell::layoutSubviews() {
    F2TableViewCell::layoutSubviews();
    if (!deleteEnabled_) {
        m_editCheckedImageView->setAlpha(0);
        return;
    }
    m_editCheckedImageView->setAlpha(isEditing() ? 1 : 0);
    if (m_searchCell) return;
    Rect text = textLabel()->frame();
    text.origin.x = isEditing() ? 45 : 10;
    // With a content width of 320 the label gets 320 - 45 - 10 = 265 while editing and 300
    // otherwise; a content width under 55 while editing gives 0, not a negative width.
    text.size.width = std::max(0.0, contentView()->bounds().size.width - text.origin.x - 10);
    textLabel()->setFrame(text);
}
