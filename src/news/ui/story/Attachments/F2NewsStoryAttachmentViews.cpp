/*
 * Draws a story's attachments: a tile for one document, a phone list and a pad panel that place
 * the tiles, and a button that sums them up. State setters on the tile and the button switch the
 * spinner, icon and enabling, and the layout code then reads the result. The phone list stretches
 * tiles to its own width, while the pad panel keeps each tile's size and uses one flow calculation
 * both to measure and to place. Tiles and buttons must come from their factory functions, because
 * the constructors do not add the subviews.
 */
#include "src/news/ui/story/Attachments/F2NewsStoryAttachmentViews.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "src/theme/Components/F2ImageCache.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Rect;
using platform::ui::Size;

namespace {

constexpr double kTileGap = 10;   // between tiles, and the phone list's margins
constexpr double kPanelEdge = 8;  // the pad panel's margin on every side

// The components are 255, 59 and 48 out of 255, given as fractions because rgb takes them that way
// here.
platform::ui::Color systemRed() { return platform::ui::Color::rgb(1.0, 59.0 / 255.0, 48.0 / 255.0); }

}  // namespace

// --- Tile ---------------------------------------------------------------------------------------

std::shared_ptr<F2NewsStoryAttachmentView> F2NewsStoryAttachmentView::create(const Rect& frame) {
    // The constructor only makes and styles the subviews; they join the tile here. The spinner
    // goes in last so that it is drawn over the icon it is centred on.
    auto tile = std::make_shared<F2NewsStoryAttachmentView>(frame);
    tile->addSubview(tile->iconView_);
    tile->addSubview(tile->nameLabel_);
    tile->addSubview(tile->spinnerView_);
    return tile;
}

F2NewsStoryAttachmentView::F2NewsStoryAttachmentView(const Rect& frame)
    : Control(frame),
      iconView_(platform::ui::ImageView::create()),
      nameLabel_(platform::ui::Label::create()),
      spinnerView_(platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White)) {
    setBackgroundColor(UIColorF2Theme::F2gray4());
    layer()->setCornerRadius(3);
    setClipsToBounds(true);
    // If the theme font is not available, the bold system font of the same size stands in, so the
    // label has a font either way.
    nameLabel_->setFont(UIFontF2Theme::F2avenirBlack(13).value_or(platform::ui::Font::boldSystemFont(13)));
    nameLabel_->setBackgroundColor(platform::ui::Color::clear());
    nameLabel_->setNumberOfLines(2);
    nameLabel_->setLineBreakMode(platform::ui::LineBreakMode::TruncateTail);
    nameLabel_->setTextColor(UIColorF2Theme::F2white());
    // Shown until a real name is set on the label.
    nameLabel_->setText("Attachment");
    spinnerView_->setHidesWhenStopped(true);
    setIconForExtension({});
}

void F2NewsStoryAttachmentView::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    setBackgroundColor(highlighted ? UIColorF2Theme::F2gray6() : UIColorF2Theme::F2gray4());
}

// The name starts where the icon ends, so a new image of another width moves the label too; that
// is why a layout is requested along with the image.
void F2NewsStoryAttachmentView::setIconForExtension(const std::string& extension) {
    iconView_->setImage(F2ImageCache::sharedCache()->documentImageWithExtension(extension));
    setNeedsLayout();
}

// Taps stay off until setDownloaded or setDownloadFailed turns them on again. The icon goes back
// to the blank document, since only a downloaded file shows its extension.
void F2NewsStoryAttachmentView::setDownloading() {
    spinnerView_->startAnimating();
    setUserInteractionEnabled(false);
    setIconForExtension({});
}

void F2NewsStoryAttachmentView::setDownloaded(const std::string& extension) {
    spinnerView_->stopAnimating();
    nameLabel_->setTextColor(UIColorF2Theme::F2white());
    setUserInteractionEnabled(true);
    setIconForExtension(extension);
}

// Taps are turned on again here, unlike in setUnsuported, because a failed download can be retried
// from the tile.
void F2NewsStoryAttachmentView::setDownloadFailed() {
    spinnerView_->stopAnimating();
    nameLabel_->setTextColor(systemRed());
    setUserInteractionEnabled(true);
    setIconForExtension({});
}

void F2NewsStoryAttachmentView::setUnsuported() {
    spinnerView_->stopAnimating();
    nameLabel_->setTextColor(UIColorF2Theme::F2gray3());
    setUserInteractionEnabled(false);
    setIconForExtension({});
}

void F2NewsStoryAttachmentView::layoutSubviews() {
    Control::layoutSubviews();
    const Rect b = bounds();
    const auto image = iconView_->image();
    // Without an image the icon takes no width, and the name then starts at 10.
    const Size icon = image ? image->size() : Size{};
    // Rounded so that the icon sits on a whole point: 36 high in a tile of 50 gives y = 7.
    iconView_->setFrame({0, std::round((b.height() - icon.height) / 2), icon.width, icon.height});
    const Rect i = iconView_->frame();
    const Size spin = spinnerView_->frame().size;
    spinnerView_->setFrame({i.midX() - spin.width / 2, i.midY() - spin.height / 2, spin.width, spin.height});
    const double x = i.maxX() + 10;
    // Keeps 10 points free at the right, top and bottom. With an icon 30 wide in a tile 180 wide,
    // x is 40 and the name gets 130 by 30. The max calls keep a tile that is too small from
    // producing negative sizes.
    nameLabel_->setFrame({x, 10, std::max(0.0, b.width() - 10 - x), std::max(0.0, b.height() - 20)});
}

// --- Phone list ---------------------------------------------------------------------------------

std::shared_ptr<F2NewsStoryAttachmentsViewPhone> F2NewsStoryAttachmentsViewPhone::create(const Rect& frame) {
    return std::make_shared<F2NewsStoryAttachmentsViewPhone>(frame);
}

F2NewsStoryAttachmentsViewPhone::F2NewsStoryAttachmentsViewPhone(const Rect& frame) : ScrollView(frame) {
    setBackgroundColor(platform::ui::Color::black());
    setIndicatorStyle(platform::ui::ScrollViewIndicatorStyle::White);
}

void F2NewsStoryAttachmentsViewPhone::addAttachmentView(const std::shared_ptr<F2NewsStoryAttachmentView>& view) {
    if (!view) return;
    attachmentViews_.push_back(view);
    addSubview(view);
    setNeedsLayout();
}

// Gives each tile the same width and height, whatever frame it came with. On a list 320 wide, two
// tiles are 300 wide at y = 10 and 70, and y ends at 130, which becomes the content height with
// the lower margin already in it. An empty list gets height 0, not a lone margin.
void F2NewsStoryAttachmentsViewPhone::layoutSubviews() {
    ScrollView::layoutSubviews();
    const double width = std::max(0.0, bounds().width() - 2 * kTileGap);
    double y = kTileGap;
    for (const auto& tile : attachmentViews_) {
        tile->setFrame({kTileGap, y, width, F2NewsStoryAttachmentView::kHeight});
        y += F2NewsStoryAttachmentView::kHeight + kTileGap;
    }
    setContentSize({bounds().width(), attachmentViews_.empty() ? 0 : y});
}

// --- Pad panel ----------------------------------------------------------------------------------

std::shared_ptr<F2NewsStoryAttachmentsViewPad> F2NewsStoryAttachmentsViewPad::create() {
    return std::make_shared<F2NewsStoryAttachmentsViewPad>();
}

F2NewsStoryAttachmentsViewPad::F2NewsStoryAttachmentsViewPad() : View(Rect{}) {
    setBackgroundColor(platform::ui::Color::clear());
}

void F2NewsStoryAttachmentsViewPad::setAttachmentViews(std::vector<std::shared_ptr<F2NewsStoryAttachmentView>> views) {
    // Compares the pointers in order, so an update that leaves the same tiles showing does not
    // touch the view tree or ask for a layout.
    if (views == attachmentViews_) return;
    for (const auto& tile : attachmentViews_) tile->removeFromSuperview();
    attachmentViews_ = std::move(views);
    for (const auto& tile : attachmentViews_) addSubview(tile);
    setNeedsLayout();
}

// Places tiles by their own current sizes and changes no view, so measuring and layout agree. At
// width 400, tiles of 180 by 50 start at x = 8 and 198; a third would need 576, so it goes to y =
// 68, and the height is 68 + 50 + 8 = 126. With no tiles the height is one edge, 8.
std::vector<Rect> F2NewsStoryAttachmentsViewPad::flow(double width, double* height) const {
    std::vector<Rect> frames;
    frames.reserve(attachmentViews_.size());
    for (const auto& tile : attachmentViews_) {
        const Size size = tile->frame().size;
        // The first tile is placed without a width check, so a panel that is still 0 wide gets one
        // tile per row rather than none.
        if (frames.empty()) {
            frames.push_back({kPanelEdge, kPanelEdge, size.width, size.height});
            continue;
        }
        const Rect previous = frames.back();
        // The right edge counts in the test: two tiles of 180 share a row from a width of 386
        // upwards.
        if (previous.maxX() + kTileGap + size.width + kPanelEdge <= width) {
            frames.push_back({previous.maxX() + kTileGap, previous.y(), size.width, size.height});
        } else {
            // A new row starts below the last tile alone, which relies on the tiles of a row being
            // equally high.
            frames.push_back({kPanelEdge, previous.maxY() + kTileGap, size.width, size.height});
        }
    }
    *height = frames.empty() ? kPanelEdge : frames.back().maxY() + kPanelEdge;
    return frames;
}

Size F2NewsStoryAttachmentsViewPad::sizeThatFits(Size size) const {
    double height = 0;
    flow(size.width, &height);
    return {size.width, height};
}

void F2NewsStoryAttachmentsViewPad::layoutSubviews() {
    View::layoutSubviews();
    double height = 0;
    const auto frames = flow(bounds().width(), &height);
    // flow returns one frame per tile in the same order, so the index matches. Only the position
    // changes; the size written back is the tile's own, which keeps repeated layouts stable.
    for (std::size_t i = 0; i < frames.size(); ++i) attachmentViews_[i]->setFrame(frames[i]);
}

// Both heights are cut to whole points before subtracting: going from one row (66) to two (126)
// answers 60, and losing a row answers a negative number. The tiles are laid out before returning,
// so the caller finds them in place.
int F2NewsStoryAttachmentsViewPad::expandAndReturnHeightDifference() {
    const int before = static_cast<int>(frame().height());
    const Size fits = sizeThatFits({frame().width(), 0});
    Rect f = frame();
    setFrame({f.x(), f.y(), f.width(), fits.height});
    layoutIfNeeded();
    return static_cast<int>(fits.height) - before;
}

// --- Button -------------------------------------------------------------------------------------

std::shared_ptr<F2NewsStoryAttachmentButton> F2NewsStoryAttachmentButton::itemWithStyle(int style, std::weak_ptr<const void> target,
                                                                                        Action action) {
    auto item = F2ActionItem::itemWithStyle(style, std::move(target), std::move(action),
                                            [] { return std::make_shared<F2NewsStoryAttachmentButton>(); });
    // The cast relies on the item being the one made by the factory passed above, which makes this
    // type.
    auto button = std::static_pointer_cast<F2NewsStoryAttachmentButton>(item);
    button->setUp();
    return button;
}

F2NewsStoryAttachmentButton::F2NewsStoryAttachmentButton()
    : spinnerView_(platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White)),
      iconView_(platform::ui::ImageView::create(platform::ui::Image::named("global_failed_icon_filled.png"))) {}

// Runs setUp as itemWithStyle does, so a button made this way has its spinner and warning icon
// too. Style, action and title are not set here.
std::shared_ptr<F2ActionItem> F2NewsStoryAttachmentButton::makeEmpty() const {
    auto item = std::make_shared<F2NewsStoryAttachmentButton>();
    item->setUp();
    return item;
}

void F2NewsStoryAttachmentButton::setUp() {
    spinnerView_->setTransform(platform::ui::AffineTransform::scale(0.7, 0.7));
    // layoutSubviews asks whether the spinner is hidden to decide where the title starts, so a
    // stopped spinner must hide itself or it would leave a gap.
    spinnerView_->setHidesWhenStopped(true);
    iconView_->setHidden(true);
    if (auto image = iconView_->image()) iconView_->setFrame({0, 0, image->size().width, image->size().height});
    titleLabel()->setTextAlignment(platform::ui::TextAlignment::Center);
    addSubview(spinnerView_);
    addSubview(iconView_);
}

// The common base of the states: the other setters call it first and then change what differs, so
// nothing of the previous state remains, including hidden or disabled.
void F2NewsStoryAttachmentButton::setNormal() {
    iconView_->setHidden(true);
    setHidden(false);
    setEnabled(true);
    spinnerView_->stopAnimating();
    setNeedsLayout();
}

void F2NewsStoryAttachmentButton::setDownloading() {
    setNormal();
    // Must follow setNormal, which stops the spinner and enables the button.
    spinnerView_->startAnimating();
    setEnabled(false);
}

void F2NewsStoryAttachmentButton::setFailedToDownload() {
    setNormal();
    iconView_->setHidden(false);
}

void F2NewsStoryAttachmentButton::setDownloaded() {
    setNormal();
    setHidden(true);
}

Size F2NewsStoryAttachmentButton::sizeThatFits(Size) const {
    const std::string text = title();
    if (text.empty()) return {};
    const Size measured = platform::ui::measureText(text, titleLabel()->font());
    // Room for whichever accessory stands before the title: the warning icon is wider than the
    // spinner, and counting the spinner alone cut the title of a failed download.
    const double accessory = iconView_->isHidden() ? spinnerView_->frame().width() : iconView_->frame().width();
    // The 30 is the three gaps of 10 that layoutSubviews leaves: before the accessory, between it
    // and the title, and after the title. A title measuring 100.4 by 17.2 with an accessory 20
    // wide gives 151 by 38.
    return {std::ceil(measured.width) + accessory + 30, std::ceil(measured.height) + 20};
}

void F2NewsStoryAttachmentButton::layoutSubviews() {
    F2ActionItem::layoutSubviews();
    const Rect b = bounds();
    const Rect s = spinnerView_->frame();
    spinnerView_->setFrame({10, std::round((b.height() - s.height()) / 2), s.width(), s.height()});
    const Rect i = iconView_->frame();
    iconView_->setFrame({10, std::round((b.height() - i.height()) / 2), i.width(), i.height()});
    // A running spinner comes before the icon. With a spinner 20 wide in a button 160 wide, the
    // title starts at 40 and is 110 wide; with neither showing, it starts at 10 and is 140 wide.
    double x = 10;
    if (!spinnerView_->isHidden()) {
        x = spinnerView_->frame().maxX() + 10;
    } else if (!iconView_->isHidden()) {
        x = iconView_->frame().maxX() + 10;
    }
    titleLabel()->setFrame({x, 0, std::max(0.0, b.width() - 10 - x), b.height()});
}
