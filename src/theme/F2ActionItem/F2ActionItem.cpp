/*
 * Builds a button whose style sets its minimum size, fonts, colours, background and the placing of
 * icon and title. The factories run through create, which applies the style before anything else,
 * and itemWithStyle then registers the touch-up-inside action. Changes of style, normal title or
 * normal picture re-measure the item through resize, which relies on prefferedSize; the setters
 * for other states leave the size alone. At layout the base button arranges its parts first, and
 * the gray and toolbar styles then move them. copy starts from makeEmpty and replays the setters
 * in the same order, style first.
 */
#include "src/theme/F2ActionItem/F2ActionItem.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/theme/F2Bundle/R2Ezo.h"
#include "src/theme/F2Bundle/R2EzoBundle.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Color;
using platform::ui::ControlEvents;
using platform::ui::ControlState;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

// The offset that centres `own` in `available`, on whole device pixels.
double f2ActionItemCentred(double available, double own) {
    // Rounding happens in device pixels and the result goes back to points: on a screen of scale
    // 2, 20 in 45 gives 12.5, while at scale 1 it gives 13. An `own` larger than `available` gives
    // a negative offset, so the part sticks out equally on both sides.
    const double scale = platform::ui::Screen::main().scale();
    return std::round((available - own) / 2 * scale) / scale;
}

// Null when the bundle or the picture cannot be found; the gray style then passes null on for that
// state. The picture is made stretchable because the width of a gray item follows its title.
std::shared_ptr<platform::ui::Image> f2ActionItemBackground(const char* name) {
    auto bundle = R2Ezo::bundle();
    auto image = bundle ? bundle->imageNamed(name) : nullptr;
    return image ? image->stretchable({8, 8, 8, 8}) : nullptr;
}

// Limits the toolbar icon in layoutSubviews only; prefferedSize still counts the full picture.
constexpr double kF2ActionItemIconBox = 24;
// Caps the width an icon adds to a gray item, not the picture itself: one 64 wide counts as 40.
constexpr double kF2ActionItemGrayIconCap = 40;
// Covers both outer margins and the gap between icon and title. With both present, 30 less the gap
// of 6 leaves 12 on either side, so raising the gap alone narrows the margins.
constexpr double kF2ActionItemGrayPadding = 30;
constexpr double kF2ActionItemGrayGap = 6;

}  // namespace

// A given maker must return an item, since the result is used without a check.
std::shared_ptr<F2ActionItem> F2ActionItem::create(int style, const Maker& maker) {
    auto item = maker ? maker() : std::make_shared<F2ActionItem>();
    item->setStyle(style);
    item->setExclusiveTouch(true);
    return item;
}

// The style stays 0, which is none of the named ones, until setStyle runs; an item made directly
// therefore gets no minimum size or fonts from a style.
F2ActionItem::F2ActionItem() : Button(platform::ui::ButtonType::Custom, Rect{}) {}

std::shared_ptr<F2ActionItem> F2ActionItem::itemWithStyle(int style, std::weak_ptr<const void> target, Action action,
                                                          const Maker& maker) {
    auto item = create(style, maker);
    // Has to be read before `target` is moved into the registration. An empty pointer and one
    // whose object is already gone both choose the responder chain, and the choice is made once,
    // here.
    const bool responderChain = !target.lock();
    item->addAction(ControlEvents::TouchUpInside, std::move(action), {std::move(target), responderChain});
    return item;
}

std::shared_ptr<F2ActionItem> F2ActionItem::itemWithTarget(std::weak_ptr<const void> target, Action action,
                                                           const Maker& maker) {
    return itemWithStyle(F2ActionItemStyleToolbar, std::move(target), std::move(action), maker);
}

// The title comes after the style, because measuring it needs the font that the gray style sets.
std::shared_ptr<F2ActionItem> F2ActionItem::itemWithTitle(const std::string& title, std::weak_ptr<const void> target,
                                                          Action action, const Maker& maker) {
    auto item = itemWithStyle(F2ActionItemStyleGrayBackground, std::move(target), std::move(action), maker);
    item->setTitle(title);
    return item;
}

std::shared_ptr<F2ActionItem> F2ActionItem::fixedSpace(double width) {
    auto item = create(F2ActionItemStyleInert);
    // setMinSize does not resize, so the frame is set by hand below. The minimum is needed as
    // well: a later resize starts from it and would otherwise take the width back to 0.
    item->setMinSize({width, item->frame().height()});
    const Rect f = item->frame();
    item->setFrame({f.x(), f.y(), width, f.height()});
    return item;
}

std::string F2ActionItem::stringFromF2ActionItemStyle(int style) {
    switch (style) {
        case F2ActionItemStyleAutomatic: return "F2ActionItemStyleAutomatic";
        case F2ActionItemStyleToolbar: return "F2ActionItemStyleToolbar";
        case F2ActionItemStyleGrayBackground: return "F2ActionItemStyleGrayBackground";
        case F2ActionItemStyleInert: return "F2ActionItemStyleInert";
        default: return "Unknown";
    }
}

void F2ActionItem::setStyle(int style) {
    // Stored before resize runs, as prefferedSize chooses its rule by it. The three styles with a
    // case of their own overwrite the minimum size, so a custom setMinSize must come after this
    // call. Automatic and unknown values keep the minimum, fonts, colours and interaction the item
    // already has.
    m_style = style;
    switch (style) {
        case F2ActionItemStyleInert:
            m_minSize = {0, 0};
            setUserInteractionEnabled(false);
            break;
        case F2ActionItemStyleGrayBackground:
            m_minSize = {60, 34};
            setUserInteractionEnabled(true);
            // If the font is not available, the label keeps the one it has.
            if (auto font = UIFontF2Theme::F2avenirHeavy(14)) titleLabel()->setFont(*font);
            setTitleColor(Color::white(0.9, 1), ControlState::Normal);
            setTitleColor(Color::white(0.6, 1), ControlState::Highlighted);
            setTitleColor(Color::white(0.95, 0.5), ControlState::Disabled);
            // The file named for disabled serves the highlighted state, the one named for selected the disabled state.
            setBackgroundImage(f2ActionItemBackground("global_btn_tool_8_1_8_normal.png"), ControlState::Normal);
            setBackgroundImage(f2ActionItemBackground("global_btn_tool_8_1_8_disabled.png"), ControlState::Highlighted);
            setBackgroundImage(f2ActionItemBackground("global_btn_tool_8_1_8_selected.png"), ControlState::Disabled);
            break;
        case F2ActionItemStyleToolbar:
            m_minSize = {60, 44};
            setUserInteractionEnabled(true);
            // An item that was gray before still carries its background pictures, so they are
            // taken away here.
            setBackgroundImage(nullptr, ControlState::Normal);
            setBackgroundImage(nullptr, ControlState::Highlighted);
            setBackgroundImage(nullptr, ControlState::Disabled);
            if (auto font = UIFontF2Theme::F2avenirMedium(8)) titleLabel()->setFont(*font);
            setTitleColor(Color::white(0.9, 1), ControlState::Normal);
            setTitleColor(Color::white(0.9, 0.5), ControlState::Highlighted);
            setTitleColor(Color::white(0.9, 0.5), ControlState::Selected | ControlState::Highlighted);
            break;
        default:
            break;
    }
    resize();
    setNeedsLayout();
}

void F2ActionItem::resize() {
    // From the minimum first, so that the preferred size does not depend on the previous size.
    setFrame({frame().origin, m_minSize});
    // prefferedSize never goes below the current frame for a toolbar item, so without the step
    // back to the minimum it could not shrink: one widened to 90 by its icon returns to 60 when it
    // gets a 30-wide icon. A size given from outside is lost here too.
    setFrame({frame().origin, prefferedSize()});
}

void F2ActionItem::setTitle(const std::string& title) {
    Button::setTitle(title, ControlState::Normal);
    resize();
    setNeedsLayout();
}

// Gives the same empty string for a missing title and an empty one; copy asks the base button
// directly to tell them apart.
std::string F2ActionItem::title() const {
    return Button::title(ControlState::Normal).value_or("");
}

// Set for both selected states so that the text does not change while a selected item is pressed.
// The item is not re-measured, so a selected title longer than the normal one gets no extra width.
void F2ActionItem::setSelectedTitle(const std::string& title) {
    Button::setTitle(title, ControlState::Selected);
    Button::setTitle(title, ControlState::Selected | ControlState::Highlighted);
}

std::string F2ActionItem::selectedTitle() const {
    return Button::title(ControlState::Selected).value_or("");
}

void F2ActionItem::setDisabledTitle(const std::string& title) {
    // Kept in a field because disabledTitle returns a reference to it.
    _disabledTitle = title;
    Button::setTitle(title, ControlState::Disabled);
}

void F2ActionItem::setDisabledSelectedTitle(const std::string& title) {
    _disabledSelectedTitle = title;
    Button::setTitle(title, ControlState::Disabled | ControlState::Selected);
}

// prefferedSize measures this picture alone, so this is the one image setter that resizes; a
// larger picture for another state does not widen the item.
void F2ActionItem::setNormalImage(std::shared_ptr<platform::ui::Image> image) {
    setImage(std::move(image), ControlState::Normal);
    resize();
}

std::shared_ptr<platform::ui::Image> F2ActionItem::normalImage() const { return image(ControlState::Normal); }
void F2ActionItem::setHighlightedImage(std::shared_ptr<platform::ui::Image> i) { setImage(std::move(i), ControlState::Highlighted); }
std::shared_ptr<platform::ui::Image> F2ActionItem::highlightedImage() const { return image(ControlState::Highlighted); }
void F2ActionItem::setSelectedImage(std::shared_ptr<platform::ui::Image> i) { setImage(std::move(i), ControlState::Selected); }
std::shared_ptr<platform::ui::Image> F2ActionItem::selectedImage() const { return image(ControlState::Selected); }
void F2ActionItem::setSelectedHighlightedImage(std::shared_ptr<platform::ui::Image> i) {
    setImage(std::move(i), ControlState::Selected | ControlState::Highlighted);
}
std::shared_ptr<platform::ui::Image> F2ActionItem::selectedHighlightedImage() const {
    return image(ControlState::Selected | ControlState::Highlighted);
}
void F2ActionItem::setDisabledImage(std::shared_ptr<platform::ui::Image> i) { setImage(std::move(i), ControlState::Disabled); }
std::shared_ptr<platform::ui::Image> F2ActionItem::disabledImage() const { return image(ControlState::Disabled); }
void F2ActionItem::setDisabledSelectedImage(std::shared_ptr<platform::ui::Image> i) {
    setImage(std::move(i), ControlState::Disabled | ControlState::Selected);
}
std::shared_ptr<platform::ui::Image> F2ActionItem::disabledSelectedImage() const {
    return image(ControlState::Disabled | ControlState::Selected);
}

Size F2ActionItem::prefferedSize() const {
    // The current frame counts as a lower bound here, which is why resize resets it first.
    // Automatic and inert items get this value unchanged.
    Size size{std::max(m_minSize.width, frame().width()), std::max(m_minSize.height, frame().height())};
    const auto icon = normalImage();
    if (m_style == F2ActionItemStyleGrayBackground) {
        const double titleWidth = platform::ui::measureText(title(), titleLabel()->font()).width;
        if (titleWidth > 0) {
            const double iconWidth = icon ? std::min(icon->size().width, kF2ActionItemGrayIconCap) : 0;
            // With a title, this replaces the starting width: a title of 50 and an icon of 20 give
            // 50 + 20 + 30 = 100. The height stays as it was. Without a title the icon is not
            // counted at all.
            size.width = titleWidth + iconWidth + kF2ActionItemGrayPadding;
        }
    } else if (m_style == F2ActionItemStyleToolbar && icon) {
        // The title plays no part in a toolbar item's size: with the minimum of 60 by 44, an icon
        // of 72 by 30 gives 72 by 44.
        size.width = std::max(size.width, icon->size().width);
        size.height = std::max(size.height, icon->size().height);
    }
    return size;
}

Size F2ActionItem::sizeThatFits(Size size) const {
    const Size fits = Button::sizeThatFits(size);
    return {std::max(fits.width, m_minSize.width), std::max(fits.height, m_minSize.height)};
}

void F2ActionItem::layoutSubviews() {
    // Must come first: the gray branch reads the frames that the base button gives to icon and
    // title.
    Button::layoutSubviews();
    const Rect b = bounds();
    const auto& label = titleLabel();
    const auto& imageView = this->imageView();
    if (m_style == F2ActionItemStyleGrayBackground) {
        // The toolbar branch may have hidden the label while the item had that style.
        label->setHidden(false);
        const double imageWidth = imageView->frame().width();
        const double titleWidth = label->frame().width();
        // With only one of the two present, the base button's placing stands. With both, only x
        // changes: in a width of 100, an icon of 20 and a title of 50 make 76, so the icon starts
        // at 12 and the title at 38.
        if (imageWidth > 0 && titleWidth > 0) {
            const double total = imageWidth + titleWidth + kF2ActionItemGrayGap;
            const Rect i = imageView->frame();
            imageView->setFrame({f2ActionItemCentred(b.width(), total), i.y(), i.width(), i.height()});
            const Rect t = label->frame();
            label->setFrame({imageView->frame().maxX() + kF2ActionItemGrayGap, t.y(), t.width(), t.height()});
        }
        return;
    }
    if (m_style != F2ActionItemStyleToolbar) return;
    const auto icon = imageView->image();
    const Size iconSize = icon ? icon->size() : Size{};
    // Below version 7 a toolbar item shows its icon only, limited by the bounds instead of the
    // icon box.
    if (F2DeviceSystemMajorVersion() < 7) {
        const double w = std::min(iconSize.width, b.width());
        const double h = std::min(iconSize.height, b.height());
        imageView->setFrame({f2ActionItemCentred(b.width(), w), f2ActionItemCentred(b.height(), h), w, h});
        label->setHidden(true);
    } else {
        label->setHidden(false);
        const Size need = label->sizeThatFits(b.size);
        // The title ends 5 above the bottom edge: in a height of 44, a title 11 high starts at 28.
        label->setFrame({f2ActionItemCentred(b.width(), need.width), b.height() - 5 - need.height, need.width, need.height});
        const double w = std::min(iconSize.width, kF2ActionItemIconBox);
        const double h = std::min(iconSize.height, kF2ActionItemIconBox);
        // Lifted by 6 from the centre to make room for the title: a 24 by 24 icon in 60 by 44 sits
        // at 18, 4 and ends at 28.
        imageView->setFrame({f2ActionItemCentred(b.width(), w), f2ActionItemCentred(b.height(), h) - 6, w, h});
    }
    // The frame was cut to the limits above, so a picture larger than it is scaled down in
    // proportion, while a smaller one keeps its own size.
    const bool larger = iconSize.width > imageView->frame().width() || iconSize.height > imageView->frame().height();
    imageView->setContentMode(larger ? platform::ui::ContentMode::ScaleAspectFit : platform::ui::ContentMode::Center);
}

// A subclass has to override this, or copy would turn its items into plain ones.
std::shared_ptr<F2ActionItem> F2ActionItem::makeEmpty() const {
    return std::make_shared<F2ActionItem>();
}

std::shared_ptr<F2ActionItem> F2ActionItem::copy() const {
    auto item = makeEmpty();
    // The style goes first because it sets the minimum and the fonts with which the picture and
    // title below are measured.
    item->setStyle(m_style);
    item->setExclusiveTouch(true);
    item->setNormalImage(normalImage());
    item->setHighlightedImage(highlightedImage());
    item->setSelectedImage(selectedImage());
    item->setSelectedHighlightedImage(selectedHighlightedImage());
    item->setDisabledImage(disabledImage());
    // Read from the base button so that a title never set stays unset in the copy instead of
    // becoming an empty string.
    if (auto t = Button::title(ControlState::Normal)) item->setTitle(*t);
    if (auto t = Button::title(ControlState::Selected)) item->setSelectedTitle(*t);
    item->setItemAppearsInCompositeToolbar(m_itemAppearsInCompositeToolbar);
    for (const auto& registered : actions(ControlEvents::TouchUpInside)) {
        if (registered.target.responderChain) continue;
        item->addAction(ControlEvents::TouchUpInside, registered.action, registered.target);
    }
    return item;
}
