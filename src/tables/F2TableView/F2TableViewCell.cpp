/*
 * Builds a themed table row, attaches it to its table, and lays it out and paints it in the plain
 * or grouped look. Construction runs `initialize`, which makes the background views and the swipe
 * parts. `willAddToTableView` then records the table, index path and section position, runs
 * `setup` while no live table is remembered, and resolves colours, the cell's own before the
 * table's. On each layout pass the platform places its views first, `layoutSubviews` corrects
 * those frames, and `groupedLayout` or `plainLayout` finishes. `prepareForReuse` drops what
 * belonged to one row but keeps the table and the views made by `setup`.
 */
#include "src/tables/F2TableView/F2TableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "src/tables/F2TableView/F2RotatingTableView.h"
#include "src/tables/F2TableView/F2TableView.h"
#include "src/tables/F2TableView/F2TableViewCellDelegate.h"
#include "src/tables/F2TableView/F2TableViewCellSwipeButtonCollectionView.h"
#include "src/theme/Categories/UILabelF2Utils.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;
using platform::ui::TableViewCellAccessoryType;

namespace {

double cellScale() { return platform::ui::Screen::main().scale(); }

// One device pixel: 1 point at scale 1, 0.5 at scale 2, 2/3 at scale 3.
double cellHairline() { return std::round(cellScale() * 0.5) / cellScale(); }

// Rounds to the nearest whole device pixel so that edges stay sharp: 10.3 becomes 10.5 at scale 2
// and 10 at scale 1.
double cellSnap(double value) { return std::round(value * cellScale()) / cellScale(); }

// Moves the view without resizing it: a right edge of 310 and a width of 24 give x 286.
void setRight(platform::ui::View& view, double right) {
    Rect f = view.frame();
    view.setFrame({right - f.width(), f.y(), f.width(), f.height()});
}

}  // namespace

// Goes through `make` because `initialize` is virtual and needs a shared pointer to the cell, and
// neither works as intended inside a constructor.
std::shared_ptr<F2TableViewCell> F2TableViewCell::create(platform::ui::TableViewCellStyle style, std::string reuseIdentifier) {
    return make<F2TableViewCell>(style, std::move(reuseIdentifier));
}

std::shared_ptr<F2TableViewCell> F2TableViewCell::defaultCell() { return create(); }

F2TableViewCell::F2TableViewCell(platform::ui::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::ui::TableViewCell(style, std::move(reuseIdentifier)) {}

// The buttons view is positioned with the cell's own frame coordinates, so it can sit beside the
// cell rather than inside it. Its superview would then keep it after the cell is gone unless it is
// removed here.
F2TableViewCell::~F2TableViewCell() {
    if (swipeButtonsView_) swipeButtonsView_->removeFromSuperview();
}

void F2TableViewCell::initialize() {
    // A second call must do nothing, or it would replace the background views and add another pan
    // recognizer.
    if (initialized_) return;
    initialized_ = true;
    ios6Layout = true;
    auto title = textLabel();
    if (auto font = UIFontF2Theme::F2avenirMedium(15)) title->setFont(*font);
    title->setTextColor(UIColorF2Theme::F2white());
    title->setHighlightedTextColor(Color::black());
    title->setBackgroundColor(Color::clear());
    // Not every cell style has a detail label, so a null one is skipped.
    if (auto detail = detailTextLabel()) {
        if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(13)) detail->setFont(*font);
        detail->setTextColor(UIColorF2Theme::F2amber());
        detail->setHighlightedTextColor(Color::black());
        detail->setBackgroundColor(Color::clear());
    }
    Rect b = bounds();
    // Starts 10 points in from each side: a 320-point cell gets a 300-point background. The
    // grouped layout later replaces this inset with the table's margin.
    Rect backgroundFrame{10, b.y(), b.width() - 20, b.height()};
    backgroundImageView_ = platform::ui::ImageView::create(backgroundFrame);
    backgroundImageView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    selectedBackgroundImageView_ = platform::ui::ImageView::create(backgroundFrame);
    selectedBackgroundImageView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    setBackgroundView(backgroundImageView_);
    setSelectedBackgroundView(selectedBackgroundImageView_);

    auto self = sharedAs<F2TableViewCell>();
    // The cell owns the recognizer and the recognizer owns the callback, so a strong pointer in
    // the callback would form a cycle and the cell would never be freed.
    std::weak_ptr<F2TableViewCell> weak = self;
    swipeGestureRecognizer_ = platform::ui::PanGestureRecognizer::create([weak](platform::ui::GestureRecognizer& recognizer) {
        if (auto cell = weak.lock()) cell->gestureRecognizerDidPan(static_cast<platform::ui::PanGestureRecognizer&>(recognizer));
    });
    swipeGestureRecognizer_->setDelegate(std::weak_ptr<platform::ui::GestureRecognizerDelegate>(
        std::static_pointer_cast<platform::ui::GestureRecognizerDelegate>(self)));
    addGestureRecognizer(swipeGestureRecognizer_);
    // Created without a superview. Until it gets one, `plainLayout` does not lay it out.
    swipeButtonsView_ = F2TableViewCellSwipeButtonCollectionView::create({});
}

void F2TableViewCell::applyTitle(const std::string& title, const std::optional<std::string>& detail) {
    textLabel()->setText(title);
    if (auto label = detailTextLabel()) label->setText(detail.value_or(std::string()));
}

// Runs on each attachment, also for a reused cell, so every step except `setup` must be
// repeatable. The table has to be stored before `setup` runs, and `setup` has to run before the
// hairline is sized and coloured.
void F2TableViewCell::willAddToTableView(F2TableView& tableView, const IndexPath& indexPath, int sectionPosition) {
    f2IndexPath_ = indexPath;
    sectionPosition_ = sectionPosition;
    // With orientation 1 the content is turned a quarter, so its sides swap: a content height of
    // 44 in a table 320 wide gives a frame of 44 by 320. `prepareForReuse` takes the turn back.
    if (auto rotating = dynamic_cast<F2RotatingTableView*>(&tableView); rotating && rotating->orientation == 1) {
        auto content = contentView();
        content->setTransform(platform::ui::AffineTransform::rotation(M_PI / 2));
        content->setFrame({0, 0, content->bounds().height(), tableView.frame().width()});
    }
    // While the remembered table is alive `setup` is skipped, which keeps a reused cell from
    // getting a second hairline view.
    if (!f2TableView_.lock()) {
        f2TableView_ = tableView.sharedAs<F2TableView>();
        setup();
    }
    setSectionPosition(sectionPosition);
    if (etchedView_) {
        Rect f = etchedView_->frame();
        etchedView_->setFrame({f.x(), f.y(), contentView()->bounds().width(), f.height()});
    }
    // The cell's own colour wins over the table's. The chosen colour is stored as the cell's own,
    // so a later change of the table's colour shows after `prepareForReuse` has cleared it. In a
    // grouped table this call changes nothing.
    setCellBackgroundColor(cellBackgroundColor_ ? cellBackgroundColor_ : tableView.cellBackgroundColor);
    std::optional<Color> selected = cellBackgroundColorSelected ? cellBackgroundColorSelected : tableView.cellBackgroundColorSelected;
    // Painted here directly because the base version of the setter below just stores the colour.
    if (selectedBackgroundImageView_) selectedBackgroundImageView_->setBackgroundColor(selected);
    setCellBackgroundColorSelected(selected);
    if (etchedView_) etchedView_->setBackgroundColor(cellEtchedColor ? cellEtchedColor : tableView.cellEtchedColor);
    clearSwipeState();
}

// Without a live table the cell gets the plain setup.
void F2TableViewCell::setup() {
    auto table = f2TableView();
    if (table && table->tableStyle() != 0) {
        setupGrouped();
    } else {
        setupPlain();
    }
}

// The flexible bottom margin holds the hairline at the top edge when the row grows. The grouped
// setup makes no such view, so `etchedView_` can be null and is tested before use.
void F2TableViewCell::setupPlain() {
    auto content = contentView();
    etchedView_ = platform::ui::View::create({0, 0, content->bounds().width(), cellHairline()});
    etchedView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleBottomMargin);
    content->addSubview(etchedView_);
    setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor());
}

// This colour lasts until layout: with `ios6Layout` on, `layoutSubviews` replaces it by the
// table's background colour.
void F2TableViewCell::setupGrouped() { setBackgroundColor(UIColorF2Theme::F2tableViewCellBackgroundColor()); }

void F2TableViewCell::setCellBackgroundColor(const std::optional<Color>& color) {
    if (color == cellBackgroundColor_) return;
    // The table found among the superviews counts first, then the remembered one, so the style is
    // known even before the cell is in the view tree. With a grouped table the colour is neither
    // stored nor painted; with no table at all it is both.
    auto table = superTableView();
    if (!table) table = f2TableView();
    if (table && table->style() != platform::ui::TableViewStyle::Plain) return;
    cellBackgroundColor_ = color;
    if (backgroundImageView_) backgroundImageView_->setBackgroundColor(color);
}

std::shared_ptr<platform::ui::TableView> F2TableViewCell::superTableView() const {
    // Climbs the whole chain, so views between the cell and its table do not matter. The result is
    // null outside a table.
    for (auto view = superview(); view; view = view->superview()) {
        if (auto table = std::dynamic_pointer_cast<platform::ui::TableView>(view)) return table;
    }
    return nullptr;
}

// Accessories.

void F2TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    // `accessoryType()` answers from this field, which matters for the detail button below: the
    // platform class is not told about that type.
    f2AccessoryType_ = type;
    switch (type) {
        case TableViewCellAccessoryType::None:
            setAccessoryView(nullptr);
            platform::ui::TableViewCell::setAccessoryType(type);
            break;
        case TableViewCellAccessoryType::DisclosureIndicator:
            platform::ui::TableViewCell::setAccessoryType(type);
            setAccessoryImage(platform::ui::Image::named("global_chevron.png"), platform::ui::Image::named("global_chevron_black.png"));
            break;
        // A new button is made on each call and goes in as a custom accessory view, leaving the
        // platform's own type as it was.
        case TableViewCellAccessoryType::DetailDisclosureButton: {
            auto button = platform::ui::Button::create(platform::ui::ButtonType::Custom, {0, 0, 24, 24});
            button->setBackgroundColor(Color::clear());
            button->setImage(platform::ui::Image::named("settings_btn_chevron_circle"), platform::ui::ControlState::Normal);
            setAccessoryView(button);
            break;
        }
        case TableViewCellAccessoryType::Checkmark:
            platform::ui::TableViewCell::setAccessoryType(type);
            setAccessoryImage(platform::ui::Image::named("global_ic_inbox_checkedmsg.png"),
                              platform::ui::Image::named("global_ic_inbox_checkedmsg_pressed.png"));
            break;
        // Removing the custom view lets the platform draw its own indicator for the remaining
        // types.
        default:
            setAccessoryView(nullptr);
            platform::ui::TableViewCell::setAccessoryType(type);
            break;
    }
}

void F2TableViewCell::setAccessoryImage(std::shared_ptr<platform::ui::Image> image, std::shared_ptr<platform::ui::Image> highlightedImage) {
    // One image view serves every themed image and is made on first use. It takes the size of each
    // new image; a null image leaves the previous size.
    if (!accessoryImageView_) accessoryImageView_ = platform::ui::ImageView::create(Rect{0, 0, 20, 20});
    accessoryImageView_->setImage(image);
    accessoryImageView_->setHighlightedImage(std::move(highlightedImage));
    if (image) {
        Rect f = accessoryImageView_->frame();
        accessoryImageView_->setFrame({f.x(), f.y(), image->size().width, image->size().height});
    }
    setAccessoryView(accessoryImageView_);
}

// Gives the platform's control just for the editing styles that show one on the left, delete and
// insert; otherwise null.
std::shared_ptr<platform::ui::View> F2TableViewCell::editingDeleteView() const {
    if (!isEditing()) return nullptr;
    auto style = editingStyle();
    if (style != platform::ui::TableViewCellEditingStyle::Delete && style != platform::ui::TableViewCellEditingStyle::Insert) return nullptr;
    return editingControl();
}

std::shared_ptr<platform::ui::View> F2TableViewCell::reorderControlView() const {
    if (!isEditing()) return nullptr;
    return reorderControl();
}

// Selection and editing.

void F2TableViewCell::setSelected(bool selected, bool animated) {
    // The platform shows the same background view for a touch and for a selection. With
    // independent colours its colour is therefore swapped: the selected colour while selected, and
    // otherwise the highlight colour, ready for the next touch.
    platform::ui::TableViewCell::setSelected(selected, animated);
    auto table = f2TableView();
    if (!table || !table->independantHighlightColorEnabled() || !selectedBackgroundImageView_) return;
    if (selected) {
        selectedBackgroundImageView_->setBackgroundColor(table->cellBackgroundColorSelected);
        unHighlightSubviews();
    } else {
        selectedBackgroundImageView_->setBackgroundColor(table->cellBackgroundColorHighlighted);
    }
}

void F2TableViewCell::setHighlighted(bool highlighted, bool animated) {
    platform::ui::TableViewCell::setHighlighted(highlighted, animated);
    auto table = f2TableView();
    // The base call has just highlighted the content, so a selected row has to undo it again to
    // keep its normal text colours.
    if (table && table->independantHighlightColorEnabled() && isSelected()) unHighlightSubviews();
}

void F2TableViewCell::unHighlightSubviews() {
    // Reaches the direct children of the content view; highlightable views nested deeper are not
    // touched.
    for (const auto& view : contentView()->subviews()) {
        if (auto highlightable = std::dynamic_pointer_cast<platform::ui::Highlightable>(view)) highlightable->setHighlighted(false);
    }
}

void F2TableViewCell::setEditing(bool editing, bool animated) {
    (void)animated;
    // Closes an open swipe without animation before the platform brings in its editing controls,
    // so that they do not meet a row still slid aside.
    if (editing && swipeState_ != kSwipeClosed) setSwipeState(kSwipeClosed, false);
    // The platform animates the change whatever the caller passed.
    platform::ui::TableViewCell::setEditing(editing, true);
    if (editing) {
        // The themed three-bar grip replaces the platform's glyph, whether the reorder control is
        // an image view itself or holds image views.
        if (auto grip = reorderControl()) {
            auto bars = platform::ui::Image::named("settings_three_bars");
            if (auto image = std::dynamic_pointer_cast<platform::ui::ImageView>(grip)) image->setImage(bars);
            for (const auto& view : grip->subviews()) {
                if (auto image = std::dynamic_pointer_cast<platform::ui::ImageView>(view)) image->setImage(bars);
            }
        }
    }
}

void F2TableViewCell::flashCell() {
    auto table = f2TableView();
    if (!table) return;
    std::weak_ptr<F2TableViewCell> weak = sharedAs<F2TableViewCell>();
    auto view = selectedBackgroundImageView_;
    if (!view) return;
    auto highlighted = table->cellBackgroundColorHighlighted;
    platform::ui::View::animate(
        0.15, 0, platform::ui::ViewAnimationOptions::None, [view, highlighted] { view->setBackgroundColor(highlighted); },
        [weak](bool) {
            auto cell = weak.lock();
            auto t = cell ? cell->f2TableView() : nullptr;
            if (!t) return;
            auto back = cell->selectedBackgroundImageView_;
            if (!back) return;
            auto selected = t->cellBackgroundColorSelected;
            platform::ui::View::animate(0.15, 0, platform::ui::ViewAnimationOptions::None,
                                        [back, selected] { back->setBackgroundColor(selected); }, {});
        });
}

void F2TableViewCell::prepareForReuse() {
    platform::ui::TableViewCell::prepareForReuse();
    contentView()->setTransform(platform::ui::AffineTransform::identity());
    if (backgroundImageView_) backgroundImageView_->setImage(nullptr);
    if (selectedBackgroundImageView_) selectedBackgroundImageView_->setImage(nullptr);
    f2IndexPath_.reset();
    // With the overrides cleared, the next attachment falls back to the table's colours.
    cellBackgroundColor_.reset();
    cellBackgroundColorSelected.reset();
    cellEtchedColor.reset();
    clearSwipeState();
}

// Layout.

void F2TableViewCell::layoutSubviews() {
    // The platform's layout comes first because the code below adjusts the frames it leaves,
    // reading their y positions, widths and heights.
    platform::ui::TableViewCell::layoutSubviews();
    auto table = f2TableView();
    // Asked once per pass and handed on to `groupedLayout`, since a grouped table computes it
    // anew, with side effects, on every call.
    double m = table ? table->cellLeftRightMargin() : 0;
    bool grouped = table && table->tableStyle() == 1;
    auto content = contentView();
    double width = bounds().width();
    double height = bounds().height();
    auto accessory = currentAccessoryView();
    // Turning `ios6Layout` off skips the inset, image and separator corrections; the title
    // placement and the painting below still run.
    if (ios6Layout) {
        if (grouped) {
            // Without a painted background view the row's inset edges still follow the margin.
            Rect inset{m, 0, width - m - m, height};
            if (backgroundImageView_) {
                Rect bf = backgroundImageView_->frame();
                inset = {m, bf.y(), width - m - m, bf.height()};
                backgroundImageView_->setFrame(inset);
            }
            if (selectedBackgroundImageView_) selectedBackgroundImageView_->setFrame(inset);
            // The cell reaches beyond its inset background, so its margins take the table's colour
            // and the row looks narrower than it is.
            setBackgroundColor(table->backgroundColor());
            double right = inset.maxX();
            // The reorder grip takes the right edge in place of the accessory, and the content
            // runs 5 points under it: from an edge of 310, a grip 40 wide starts at 270 and the
            // content ends at 275.
            if (auto reorder = reorderControl()) {
                setRight(*reorder, right);
                right = reorder->frame().x() + 5;
            } else if (accessory) {
                // From an edge of 310, an accessory 20 wide ends at 300 and starts at 280, where
                // the content ends.
                right -= 10;
                setRight(*accessory, right);
                right = accessory->frame().x();
            }
            double left = m;
            if (auto edit = editingControl()) {
                Rect ef = edit->frame();
                edit->setFrame({m, ef.y(), ef.width(), ef.height()});
                // The content overlaps the editing control by 10 points: margin 10 and width 40
                // put its right edge at 50, so the content starts at 40.
                left = edit->frame().maxX() - 10;
            }
            content->setFrame({left, 0, right - left, height});
        }
        double imageRight = 0;
        bool hasImage = hasImageView() && imageView()->image();
        if (hasImage) {
            auto iv = imageView();
            auto image = iv->image();
            Rect f = iv->frame();
            // The height is capped by the row and the width follows the image's proportions; an
            // image without height gets width 0 instead of a division by zero. Up to 23 points
            // wide it sits at x 10, and a wider one moves left by half the excess, stopping at 0.
            // A square image 30 high is 30 wide, has an excess of 7, and lands at x 6.
            double h = std::min(f.height(), std::floor(height));
            double w = image->size().height > 0 ? std::round(image->size().width / image->size().height * h) : 0;
            double e = std::max(0.0, w - 23);
            double x = std::max(0.0, 10 - std::ceil(e / 2));
            iv->setFrame({x, f.y(), w, h});
            imageRight = iv->frame().maxX();
        }
        if (hasTextLabel()) {
            Rect tf = textLabel()->frame();
            textLabel()->setFrame({imageRight + 10, tf.y(), tf.width(), tf.height()});
        }
        for (const auto& view : subviews()) {
            if (view == content) continue;
            Rect f = view->frame();
            // A direct subview at most one point high is treated as a separator line and stretched
            // over the full row, past the grouped inset.
            if (f.height() <= 1) view->setFrame({0, f.y(), width, f.height()});
        }
    }
    if (hasTextLabel()) {
        auto title = textLabel();
        // The height must be fitted before the title is centred, as the centring uses it.
        UILabelF2Utils::heightToFit(*title);
        double contentWidth = content->bounds().width();
        double contentHeight = content->bounds().height();
        if (style() == platform::ui::TableViewCellStyle::Subtitle) {
            // The subtitle style keeps the platform's vertical positions and only lines the detail
            // up with the title's left edge.
            if (auto detail = detailTextLabel()) {
                Rect df = detail->frame();
                detail->setFrame({title->frame().x(), df.y(), df.width(), df.height()});
            }
        } else {
            Rect tf = title->frame();
            // Centres on whole pixels: a title 21 high in 44 points gets y 11.5 at scale 2 and 12
            // at scale 1.
            double top = std::round((contentHeight - tf.height()) * 0.5 * cellScale()) / cellScale();
            title->setFrame({tf.x(), top, tf.width(), tf.height()});
            switch (title->textAlignment()) {
                case platform::ui::TextAlignment::Left: {
                    double imageRight = hasImageView() && imageView()->image() ? imageView()->frame().maxX() : 0;
                    tf = title->frame();
                    title->setFrame({imageRight + 10, tf.y(), tf.width(), tf.height()});
                    // The order counts here: position, natural width, limit to the content, then
                    // the detail label, which has the last word on the title's width.
                    UILabelF2Utils::widthToFit(*title);
                    tf = title->frame();
                    // A title at x 10 that overflows a content width of 270 is cut to 250, leaving
                    // 10 points on the right.
                    if (tf.maxX() > contentWidth) title->setFrame({tf.x(), tf.y(), contentWidth - 20, tf.height()});
                    auto detail = hasDetailTextLabel() ? detailTextLabel() : nullptr;
                    // A detail label still at x 0 counts as not placed and is ignored. Otherwise
                    // it keeps its width and the title fills the space before it: with content 270
                    // wide and a detail of 60, the detail starts at 200 and a title at x 10
                    // becomes 190 wide.
                    if (detail && detail->frame().x() != 0) {
                        setRight(*detail, contentWidth - 10);
                        tf = title->frame();
                        title->setFrame({tf.x(), tf.y(), detail->frame().x() - tf.x(), tf.height()});
                    }
                    break;
                }
                case platform::ui::TextAlignment::Center: {
                    UILabelF2Utils::widthToFit(*title);
                    tf = title->frame();
                    // Fitting the width first makes the centring exact: 101 points in 270 gives x
                    // 84.5, which becomes 85 at scale 1.
                    title->setFrame({cellSnap((contentWidth - tf.width()) / 2), tf.y(), tf.width(), tf.height()});
                    break;
                }
                default:
                    break;
            }
        }
    }
    // A positive inset moves the accessory left. The content frame was computed before this shift
    // and does not shrink with it.
    if (accessory && accessoryViewRightInset != 0) {
        Rect af = accessory->frame();
        accessory->setFrame({af.x() - accessoryViewRightInset, af.y(), af.width(), af.height()});
    }
    if (grouped) {
        groupedLayout(m);
    } else {
        plainLayout();
    }
}

void F2TableViewCell::groupedLayout(double margin) {
    auto table = f2TableView();
    if (!table) return;
    // Sets colour and image together, so a cell that changes between flat and image painting keeps
    // nothing of the former look. A view that a subclass has cleared is skipped.
    auto paint = [](const std::shared_ptr<platform::ui::ImageView>& view, const std::optional<Color>& colour,
                    const std::shared_ptr<platform::ui::Image>& image) {
        if (!view) return;
        view->setBackgroundColor(colour);
        view->setImage(image);
    };
    // Without a side margin the row spans the table, so flat colours replace the position images.
    if (margin == 0) {
        paint(backgroundImageView_, table->cellBackgroundColor, nullptr);
        paint(selectedBackgroundImageView_, table->cellBackgroundColorSelected, nullptr);
        return;
    }
    std::shared_ptr<platform::ui::Image> normal, selected;
    // Position 0 takes the images without a position in their name; 1, 2 and 3 take the top,
    // middle and bottom ones.
    switch (sectionPosition_) {
        case 0:
            normal = table->cellBackgroundImage;
            selected = table->cellBackgroundImageSelected;
            break;
        case 1:
            normal = table->cellBackgroundImageTop;
            selected = table->cellBackgroundImageSelectedTop;
            break;
        case 2:
            normal = table->cellBackgroundImageMiddle;
            selected = table->cellBackgroundImageSelectedMiddle;
            break;
        case 3:
            normal = table->cellBackgroundImageBottom;
            selected = table->cellBackgroundImageSelectedBottom;
            break;
        default:
            // Another position leaves the images as they are.
            if (backgroundImageView_) backgroundImageView_->setBackgroundColor(Color::clear());
            if (selectedBackgroundImageView_) selectedBackgroundImageView_->setBackgroundColor(Color::clear());
            return;
    }
    // The clear colour lets the cell's background show through transparent parts of the image.
    paint(backgroundImageView_, Color::clear(), normal);
    paint(selectedBackgroundImageView_, Color::clear(), selected);
}

void F2TableViewCell::plainLayout() {
    if (etchedView_) {
        // For an unturned view `d` is 1, and for a quarter turn it is about 0. The content's long
        // side then runs along the row's height, so the line takes that length.
        bool turned = contentView()->transform().d != 1;
        etchedView_->setFrame({0, 0, turned ? bounds().height() : bounds().width(), cellHairline()});
    }
    if (swipeButtonsView_ && swipeButtonsView_->superview()) layoutSwipeButtonsView();
}

void F2TableViewCell::setFrame(const platform::ui::Rect& frame) {
    // The slide is taken off while the platform sets the frame, so that the frame describes the
    // row at rest, and is put back afterwards. A row slid by 80 is placed at 0 and then slid by 80
    // again.
    double saved = swipeTranslation_;
    setSwipeTranslation(0);
    platform::ui::TableViewCell::setFrame(frame);
    if (swipeButtonsView_) {
        Rect sf = swipeButtonsView_->frame();
        // The buttons follow the row's vertical position; their x, width and height are left as
        // they are.
        swipeButtonsView_->setFrame({sf.x(), frame.y(), sf.width(), sf.height()});
    }
    setSwipeTranslation(saved);
}
