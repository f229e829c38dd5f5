/*
 * Builds one table row and keeps its subviews in step with its state. Setters store a value and
 * then call an update method for the highlight, the accessory or the editing controls, or ask for
 * a new layout. Those update methods add or drop views, and layoutSubviews then gives frames to
 * what is present, from the outer edges inwards to the content view. Adding subviews needs a
 * shared_ptr that already owns the cell, so code that attaches views first tests weak_from_this.
 * Taps on the built-in buttons go through weak references back to the cell, which passes them to
 * its table.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Highlightable.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace platform::ui {

namespace {

// The values serve as switch cases and as half of the cache key in tableCellGlyph, so their order
// carries no meaning.
enum class TableCellGlyph { Chevron, Checkmark, Minus, Plus, Grip };

// The small pictures of the built-in accessories and editing controls, drawn once per scale.
std::shared_ptr<Image> tableCellGlyph(TableCellGlyph glyph) {
    // The mutex guards the map through lookup, drawing and insertion, so two threads asking for
    // the same glyph don't both draw it. Entries are never dropped: the map holds at most one
    // image per glyph and screen scale.
    static std::mutex glyphMutex;
    static std::map<std::pair<int, double>, std::shared_ptr<Image>> glyphs;
    double scale = Screen::main().scale();
    std::lock_guard lock(glyphMutex);
    // The scale is part of the key because the bitmap is drawn at that scale; an image made at
    // scale 2 isn't handed out when the scale is 3.
    auto key = std::make_pair(static_cast<int>(glyph), scale);
    if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;
    std::shared_ptr<Image> image;
    switch (glyph) {
        case TableCellGlyph::Chevron: {
            auto ctx = GraphicsContext::createBitmap({8, 13}, scale);
            ctx->setStrokeColor(Color::hex(0xC7C7CC));
            ctx->setLineWidth(2);
            ctx->beginPath();
            ctx->moveTo({1.5, 1.5});
            ctx->lineTo({6.5, 6.5});
            ctx->lineTo({1.5, 11.5});
            ctx->strokePath();
            image = ctx->makeImage();
            break;
        }
        case TableCellGlyph::Checkmark: {
            auto ctx = GraphicsContext::createBitmap({14, 11}, scale);
            ctx->setStrokeColor(Color::black());
            ctx->setLineWidth(2);
            ctx->beginPath();
            ctx->moveTo({1, 6});
            ctx->lineTo({5, 10});
            ctx->lineTo({13, 1});
            ctx->strokePath();
            // Template rendering makes the black stroke a mask that takes the tint colour of the
            // view showing it. The other glyphs keep the colours they are drawn with.
            image = ctx->makeImage()->withRenderingMode(Image::RenderingMode::Template);
            break;
        }
        case TableCellGlyph::Minus:
        // Both signs share the disc and the horizontal bar. Plus adds the same bar turned upright;
        // each spans 5 to 17 by 10 to 12, which centres it in the 22-point square.
        case TableCellGlyph::Plus: {
            auto ctx = GraphicsContext::createBitmap({22, 22}, scale);
            ctx->setFillColor(glyph == TableCellGlyph::Minus ? Color::hex(0xFF3B30) : Color::hex(0x4CD964));
            ctx->fillEllipse({0, 0, 22, 22});
            ctx->setFillColor(Color::whiteColor());
            ctx->fillRect({5, 10, 12, 2});
            if (glyph == TableCellGlyph::Plus) ctx->fillRect({10, 5, 2, 12});
            image = ctx->makeImage();
            break;
        }
        case TableCellGlyph::Grip: {
            auto ctx = GraphicsContext::createBitmap({22, 11}, scale);
            ctx->setFillColor(Color::white(0.55));
            // The three bars start at y = 1, 5 and 9, so the last one ends at 10.5, inside the
            // 11-point height.
            for (int i = 0; i < 3; ++i) ctx->fillRect({0, 1.0 + i * 4, 22, 1.5});
            image = ctx->makeImage();
            break;
        }
    }
    glyphs[key] = image;
    return image;
}

// Rounds half a point to whole pixels, so that the line stays sharp: scale 1 gives 1 point, scale
// 2 gives 0.5 and scale 3 gives 2/3. A scale of zero or less falls back to 1 point rather than
// dividing by it.
double tableCellHairline() {
    double scale = Screen::main().scale();
    return scale > 0 ? std::round(0.5 * scale) / scale : 1;
}

}  // namespace

// Attaching the content view has to wait until make_shared returns, because weak_from_this is
// still empty while the constructor runs.
std::shared_ptr<TableViewCell> TableViewCell::create(TableViewCellStyle style, std::string reuseIdentifier) {
    auto cell = std::make_shared<TableViewCell>(style, std::move(reuseIdentifier));
    cell->ensureContentView();
    return cell;
}

// Makes the content and separator views but leaves them detached, as no shared_ptr owns the cell
// yet. ensureContentView attaches them later. The separator stays hidden until setSeparator shows
// it.
TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View(Rect{0, 0, 320, TableView::kDefaultRowHeight}), style_(style), reuseIdentifier_(std::move(reuseIdentifier)) {
    setBackgroundColor(Color::whiteColor());
    contentView_ = std::make_shared<View>(bounds());
    contentView_->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    separatorView_ = std::make_shared<View>();
    separatorView_->setHidden(true);
}

TableViewCell::~TableViewCell() = default;

// Gives the button actions a reference that doesn't keep the cell alive. It is empty when no
// shared_ptr owns the cell, and an action holding it then does nothing.
std::weak_ptr<TableViewCell> TableViewCell::weakCell() {
    auto self = weak_from_this().lock();
    return self ? std::static_pointer_cast<TableViewCell>(self) : nullptr;
}

// Can be called any number of times, since views that already have a superview are left alone.
// contentView() and layoutSubviews call it too, so a cell made without create gets its views once
// it is owned.
void TableViewCell::ensureContentView() {
    if (weak_from_this().expired()) return;
    if (!separatorView_->superview()) addSubview(separatorView_);
    if (!contentView_->superview()) {
        if (separatorView_->superview()) {
            // The separator goes in first and the content view beneath it, so that an opaque
            // content view can't cover the line.
            insertSubviewBelow(contentView_, separatorView_.get());
        } else {
            addSubview(contentView_);
        }
    }
}

std::shared_ptr<View> TableViewCell::contentView() {
    ensureContentView();
    return contentView_;
}

// Fonts and colours are set once, when the label is made, so later changes by the caller are kept.
// Going through contentView() also attaches the content view if that hasn't happened yet.
std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<Label>();
        switch (style_) {
            case TableViewCellStyle::Value2:
                textLabel_->setFont(Font::boldSystemFont(12));
                textLabel_->setTextColor(tintColor());
                textLabel_->setTextAlignment(TextAlignment::Right);
                break;
            default: textLabel_->setFont(Font::systemFont(17)); break;
        }
        contentView()->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    // Callers must be ready for null here; the style is set in the constructor and no method
    // changes it afterwards.
    if (style_ == TableViewCellStyle::Default) return nullptr;
    if (!detailTextLabel_) {
        detailTextLabel_ = std::make_shared<Label>();
        switch (style_) {
            case TableViewCellStyle::Value1:
                detailTextLabel_->setFont(Font::systemFont(17));
                detailTextLabel_->setTextColor(Color::hex(0x8E8E93));
                detailTextLabel_->setTextAlignment(TextAlignment::Right);
                break;
            case TableViewCellStyle::Value2: detailTextLabel_->setFont(Font::systemFont(15)); break;
            default: detailTextLabel_->setFont(Font::systemFont(12)); break;
        }
        contentView()->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

// An image view without an image takes no room: layoutStyleViews skips it, and the text starts at
// the margin.
std::shared_ptr<ImageView> TableViewCell::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        contentView()->addSubview(imageView_);
        setNeedsLayout();
    }
    return imageView_;
}

void TableViewCell::setBackgroundView(std::shared_ptr<View> view) {
    if (backgroundView_) backgroundView_->removeFromSuperview();
    backgroundView_ = std::move(view);
    // Index 0 puts the view behind everything else, including a selected background that is
    // already showing.
    if (backgroundView_ && !weak_from_this().expired()) insertSubview(backgroundView_, 0);
    setNeedsLayout();
}

// Making the view doesn't show it. updateHighlightedSubviews adds it to the cell when the row is
// lit and takes it out again afterwards.
std::shared_ptr<View> TableViewCell::selectedBackgroundView() {
    if (!selectedBackgroundView_) {
        selectedBackgroundView_ = std::make_shared<View>();
        selectedBackgroundView_->setBackgroundColor(selectionStyle_ == TableViewCellSelectionStyle::Blue ? Color::hex(0x0D85FF)
                                                                                                         : Color::hex(0xD9D9D9));
    }
    return selectedBackgroundView_;
}

// The old view has to leave the cell before the pointer is replaced, or nothing here could remove
// it later. Passing null brings back the default look, because selectedBackgroundView() makes a
// new view the next time one is needed.
void TableViewCell::setSelectedBackgroundView(std::shared_ptr<View> view) {
    if (selectedBackgroundView_) selectedBackgroundView_->removeFromSuperview();
    selectedBackgroundView_ = std::move(view);
    updateHighlightedSubviews();
}

void TableViewCell::setMultipleSelectionBackgroundView(std::shared_ptr<View> view) {
    multipleSelectionBackgroundView_ = std::move(view);
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
    accessoryType_ = type;
    updateBuiltInAccessory();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    // Setting the same view again must not detach it, hence the comparison. A different view is
    // removed here because updateBuiltInAccessory knows just the new pointer.
    if (accessoryView_ && accessoryView_ != view) accessoryView_->removeFromSuperview();
    accessoryView_ = std::move(view);
    updateBuiltInAccessory();
}

void TableViewCell::setEditingAccessoryType(TableViewCellAccessoryType type) {
    editingAccessoryType_ = type;
    updateBuiltInAccessory();
}

void TableViewCell::setEditingAccessoryView(std::shared_ptr<View> view) {
    if (editingAccessoryView_ && editingAccessoryView_ != view) editingAccessoryView_->removeFromSuperview();
    editingAccessoryView_ = std::move(view);
    updateBuiltInAccessory();
}

// A custom view for the present mode wins over the built-in one. The built-in view fits the mode
// only after updateBuiltInAccessory has run, so a change of mode or type must be followed by that
// call.
std::shared_ptr<View> TableViewCell::currentAccessoryView() const {
    const auto& custom = editing_ ? editingAccessoryView_ : accessoryView_;
    if (custom) return custom;
    return builtInAccessory_;
}

// Works in two steps: first it rebuilds the built-in view if the wanted type has changed, then it
// attaches the accessory of the present mode and detaches the others. For example, with Checkmark
// normally and None while editing, entering editing drops the checkmark and leaving it makes a new
// one.
void TableViewCell::updateBuiltInAccessory() {
    auto type = editing_ ? editingAccessoryType_ : accessoryType_;
    const auto& custom = editing_ ? editingAccessoryView_ : accessoryView_;
    // A custom view counts as type None, which also discards any built-in view left from before.
    if (custom) type = TableViewCellAccessoryType::None;
    if (type != builtInAccessoryType_ || (type == TableViewCellAccessoryType::None && builtInAccessory_)) {
        if (builtInAccessory_) builtInAccessory_->removeFromSuperview();
        builtInAccessory_.reset();
        builtInAccessoryType_ = type;
        switch (type) {
            case TableViewCellAccessoryType::None: break;
            case TableViewCellAccessoryType::DisclosureIndicator:
                builtInAccessory_ = ImageView::create(tableCellGlyph(TableCellGlyph::Chevron));
                break;
            case TableViewCellAccessoryType::Checkmark:
                builtInAccessory_ = ImageView::create(tableCellGlyph(TableCellGlyph::Checkmark));
                break;
            case TableViewCellAccessoryType::DetailDisclosureButton:
            case TableViewCellAccessoryType::DetailButton: {
                auto button = Button::create(ButtonType::DetailDisclosure);
                button->setAccessibilityLabel("More Info");
                // The cell owns the button and the button owns its action, so capturing a
                // shared_ptr here would form a cycle and the cell would never be freed.
                std::weak_ptr<TableViewCell> weak = weakCell();
                button->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
                    if (auto self = weak.lock()) self->accessoryTapped();
                });
                builtInAccessory_ = button;
                break;
            }
        }
    }
    if (!weak_from_this().expired()) {
        // Only the accessory of the present mode is shown.
        for (const auto* view : {&accessoryView_, &editingAccessoryView_, &builtInAccessory_}) {
            if (!*view) continue;
            bool current = *view == currentAccessoryView();
            if (current && (*view)->superview().get() != this) addSubview(*view);
            // A view that has since been moved to another parent is left there; it is removed only
            // while this cell is its superview.
            if (!current && (*view)->superview().get() == this) (*view)->removeFromSuperview();
        }
    }
    setNeedsLayout();
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style) {
    selectionStyle_ = style;
    updateHighlightedSubviews();
}

void TableViewCell::setSelected(bool selected, bool animated) {
    (void)animated;
    if (selected_ == selected) return;
    selected_ = selected;
    updateHighlightedSubviews();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    (void)animated;
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    updateHighlightedSubviews();
}

// Touch highlight and selection share one look, so a selected row stays lit when the touch ends.
// Only direct subviews of the content view are told; views nested deeper must be handled by their
// parents or by a subclass.
void TableViewCell::updateHighlightedSubviews() {
    bool shown = (selected_ || highlighted_) && selectionStyle_ != TableViewCellSelectionStyle::None;
    for (const auto& subview : contentView_->subviews()) {
        if (auto* h = dynamic_cast<Highlightable*>(subview.get())) h->setHighlighted(shown);
    }
    if (auto accessory = currentAccessoryView()) {
        // An accessory that is a control, such as the detail button, keeps its own highlight state
        // and doesn't light up with the row.
        if (auto* h = dynamic_cast<Highlightable*>(accessory.get()); h && !dynamic_cast<Control*>(accessory.get())) {
            h->setHighlighted(shown);
        }
    }
    if (weak_from_this().expired()) return;
    if (shown) {
        auto background = selectedBackgroundView();
        if (background->superview().get() != this) {
            // The selected background must lie over the normal background, or an opaque one would
            // hide it, yet under the content. Without a normal background it goes to the very
            // back.
            if (backgroundView_ && backgroundView_->superview().get() == this) {
                insertSubviewAbove(background, backgroundView_.get());
            } else {
                insertSubview(background, 0);
            }
        }
        // The frame is set at once because the view may just have been added, or the cell resized
        // while it was out of the hierarchy.
        background->setFrame(bounds());
    } else if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() == this) {
        selectedBackgroundView_->removeFromSuperview();
    }
}

// The flags change before the two updates, which read them. Clearing the confirmation flag first
// lets updateEditingControls remove the delete button in the same pass. A confirmation opened
// outside editing isn't closed by passing false, since the early return comes first;
// hideDeleteConfirmation does that.
void TableViewCell::setEditing(bool editing, bool animated) {
    (void)animated;
    if (editing_ == editing) return;
    editing_ = editing;
    if (!editing) showingDeleteConfirmation_ = false;
    updateEditingControls();
    updateBuiltInAccessory();
}

void TableViewCell::setEditingStyle(TableViewCellEditingStyle style) {
    if (editingStyle_ == style) return;
    editingStyle_ = style;
    updateEditingControls();
}

void TableViewCell::setReorderControlAllowed(bool allowed) {
    if (reorderAllowed_ == allowed) return;
    reorderAllowed_ = allowed;
    updateEditingControls();
}

void TableViewCell::setShowsReorderControl(bool shows) {
    showsReorderControl_ = shows;
    updateEditingControls();
}

void TableViewCell::setShouldIndentWhileEditing(bool indent) {
    shouldIndentWhileEditing_ = indent;
    setNeedsLayout();
}

// Brings the controls in line with the flags, whichever setter changed them. A control that isn't
// wanted is reset as well as removed, because layoutSubviews takes a non-null pointer to mean that
// the control needs room.
void TableViewCell::updateEditingControls() {
    if (weak_from_this().expired()) return;
    std::weak_ptr<TableViewCell> weak = weakCell();
    bool wantsEditControl = editing_ && editingStyle_ != TableViewCellEditingStyle::None;
    if (wantsEditControl) {
        if (!editingControl_) {
            editingControl_ = Button::create(ButtonType::Custom);
            editingControl_->setAccessibilityIdentifier("TableViewCellEditControl");
            editingControl_->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
                if (auto self = weak.lock()) self->editingControlTapped();
            });
        }
        bool insert = editingStyle_ == TableViewCellEditingStyle::Insert;
        // Set on every pass, not just when the button is made, so a change between Delete and
        // Insert updates the existing button.
        editingControl_->setImage(tableCellGlyph(insert ? TableCellGlyph::Plus : TableCellGlyph::Minus));
        editingControl_->setAccessibilityLabel(insert ? "Insert" : "Delete");
        if (editingControl_->superview().get() != this) addSubview(editingControl_);
    } else if (editingControl_) {
        editingControl_->removeFromSuperview();
        editingControl_.reset();
    }
    // Three conditions must hold: the cell is editing, its own setting asks for the control, and
    // the row has been allowed to move through setReorderControlAllowed.
    bool wantsReorder = editing_ && showsReorderControl_ && reorderAllowed_;
    if (wantsReorder) {
        if (!reorderControl_) {
            reorderControl_ = ImageView::create(tableCellGlyph(TableCellGlyph::Grip));
            reorderControl_->setAccessibilityIdentifier("TableViewCellReorderControl");
            reorderControl_->setContentMode(ContentMode::Center);
        }
        if (reorderControl_->superview().get() != this) addSubview(reorderControl_);
    } else if (reorderControl_) {
        reorderControl_->removeFromSuperview();
        reorderControl_.reset();
    }
    if (!showingDeleteConfirmation_ && deleteConfirmationButton_) {
        deleteConfirmationButton_->removeFromSuperview();
        deleteConfirmationButton_.reset();
    }
    setNeedsLayout();
}

// Doesn't require editing mode. A second call keeps the existing button and changes its title, and
// the layout runs before returning, so the button already has its frame when the caller goes on.
void TableViewCell::showDeleteConfirmation(const std::string& title) {
    if (weak_from_this().expired()) return;
    showingDeleteConfirmation_ = true;
    if (!deleteConfirmationButton_) {
        std::weak_ptr<TableViewCell> weak = weakCell();
        deleteConfirmationButton_ = Button::create(ButtonType::Custom);
        deleteConfirmationButton_->setAccessibilityIdentifier("TableViewCellDeleteConfirmation");
        deleteConfirmationButton_->setBackgroundColor(Color::hex(0xFF3B30));
        deleteConfirmationButton_->setTitleColor(Color::whiteColor());
        deleteConfirmationButton_->addAction(ControlEvents::TouchUpInside, [weak](Control&, const Event*) {
            if (auto self = weak.lock()) self->deleteConfirmed();
        });
    }
    deleteConfirmationButton_->setTitle(title);
    if (deleteConfirmationButton_->superview().get() != this) addSubview(deleteConfirmationButton_);
    setNeedsLayout();
    layoutIfNeeded();
}

void TableViewCell::hideDeleteConfirmation() {
    // The flag must be cleared first, as updateEditingControls removes the button only when it is
    // false.
    showingDeleteConfirmation_ = false;
    updateEditingControls();
}

void TableViewCell::setIndentationLevel(int level) {
    // Negative levels become 0, so the content never starts left of the margin through the level
    // alone.
    indentationLevel_ = std::max(0, level);
    setNeedsLayout();
}

void TableViewCell::setIndentationWidth(double width) {
    indentationWidth_ = width;
    setNeedsLayout();
}

void TableViewCell::setSeparatorInset(EdgeInsets insets) {
    separatorInset_ = insets;
    setNeedsLayout();
}

void TableViewCell::setSeparator(bool shown, Color color) {
    separatorView_->setHidden(!shown);
    separatorView_->setBackgroundColor(color);
}

// Goes through the virtual setters, so subclass overrides run too. Text, images, accessories and
// the editing flags stay as they were, and whoever reuses the cell must set them again.
void TableViewCell::prepareForReuse() {
    setHighlighted(false);
    setSelected(false);
    if (showingDeleteConfirmation_) hideDeleteConfirmation();
}

// The three tap handlers pass the cell itself to the table. They do nothing when the cell has no
// table or the table is gone.
void TableViewCell::accessoryTapped() {
    if (auto table = tableView()) table->accessoryButtonTapped(*this);
}

void TableViewCell::editingControlTapped() {
    if (auto table = tableView()) table->editingControlTapped(*this);
}

void TableViewCell::deleteConfirmed() {
    if (auto table = tableView()) table->deleteConfirmed(*this);
}

// Narrows the span from left to right as each outer view takes its place, and the content view
// gets the rest. In a 320-point row with the edit control, the grip and an accessory 8 wide, left
// is 38 and right 282; the accessory sits at 259, right becomes 254 and the content is 216 wide.
void TableViewCell::layoutSubviews() {
    ensureContentView();
    Rect b = bounds();
    if (backgroundView_) backgroundView_->setFrame(b);
    if (selectedBackgroundView_ && selectedBackgroundView_->superview().get() == this) selectedBackgroundView_->setFrame(b);

    double left = 0, right = b.width();
    if (editingControl_) {
        editingControl_->setFrame({0, 0, kEditingControlWidth, b.height()});
        // Without indentation the control still gets its frame, but the content view keeps
        // starting at 0 and shares that area with it.
        if (shouldIndentWhileEditing_) left = kEditingControlWidth;
    }
    // The confirmation button takes the right edge in place of the grip, and the accessory is
    // given no room while it shows. A title measuring 60 gives a button 90 wide, so the content of
    // a 320-point row ends at 230.
    if (showingDeleteConfirmation_ && deleteConfirmationButton_) {
        double width = deleteConfirmationButton_->sizeThatFits({}).width + 30;
        deleteConfirmationButton_->setFrame({b.width() - width, 0, width, b.height()});
        right = b.width() - width;
    } else if (reorderControl_) {
        reorderControl_->setFrame({b.width() - kEditingControlWidth, 0, kEditingControlWidth, b.height()});
        right = b.width() - kEditingControlWidth;
    }
    if (auto accessory = currentAccessoryView(); accessory && !showingDeleteConfirmation_) {
        Size size = accessory->frame().size;
        // A frame size set beforehand is respected; the accessory is measured only when it has no
        // area. The size assigned here is then reused on later passes.
        if (size.width <= 0 || size.height <= 0) size = accessory->sizeThatFits({b.width(), b.height()});
        double x = right - kMargin - size.width;
        accessory->setFrame({x, std::round((b.height() - size.height) / 2), size.width, size.height});
        right = x - 5;
    }
    // In a very narrow row the outer views can take more than the full width, so the content width
    // stops at 0 instead of going negative.
    contentView_->setFrame({left, 0, std::max(0.0, right - left), b.height()});
    layoutStyleViews(contentView_->bounds());

    double hairline = tableCellHairline();
    separatorView_->setFrame({separatorInset_.left, b.height() - hairline,
                              std::max(0.0, b.width() - separatorInset_.left - separatorInset_.right), hairline});
}

// Works in the content view's own coordinates and reads the members directly, because the
// accessors would create the views. Indentation moves the starting point: level 2 at width 10
// gives x = 35.
void TableViewCell::layoutStyleViews(const Rect& content) {
    double x = kMargin + indentationLevel_ * indentationWidth_;
    double h = content.height();
    if (imageView_ && imageView_->image()) {
        Size s = imageView_->sizeThatFits({});
        // The height is cut to fit the row while the width stays as measured, and the text then
        // starts one margin after the image.
        s.height = std::min(s.height, h);
        imageView_->setFrame({x, std::round((h - s.height) / 2), s.width, s.height});
        x += s.width + kMargin;
    }
    double available = std::max(0.0, content.width() - x - kMargin);
    // A missing label counts as size zero, so the sums below work without separate cases.
    Size t = textLabel_ ? textLabel_->sizeThatFits({available, h}) : Size{};
    Size d = detailTextLabel_ ? detailTextLabel_->sizeThatFits({available, h}) : Size{};
    switch (style_) {
        case TableViewCellStyle::Default:
            if (textLabel_) textLabel_->setFrame({x, 0, available, h});
            break;
        case TableViewCellStyle::Subtitle: {
            // Centres the two lines as one block. In a height of 44 with lines of 20 and 15, top
            // is 4.5 rounded to 5, and the detail starts at 25. A lone title is simply centred.
            double top = std::round((h - t.height - d.height) / 2);
            if (textLabel_) textLabel_->setFrame({x, top, available, t.height});
            if (detailTextLabel_) detailTextLabel_->setFrame({x, top + t.height, available, d.height});
            break;
        }
        // The detail is served first and the title gets what is left, less a gap of 10. With a
        // content width of 320, x = 15 and a detail 50 wide, dx is 255 and the title may use 230.
        case TableViewCellStyle::Value1: {
            double dw = std::min(d.width, available);
            double dx = content.width() - kMargin - dw;
            if (detailTextLabel_) detailTextLabel_->setFrame({dx, std::round((h - d.height) / 2), dw, d.height});
            // With no detail width the title may run to the right margin. When the detail fills
            // all the available room, the difference is -10, and the outer max turns it into a
            // width of 0.
            double tw = std::max(0.0, std::min(t.width, (dw > 0 ? dx - 10 : content.width() - kMargin) - x));
            if (textLabel_) textLabel_->setFrame({x, std::round((h - t.height) / 2), tw, t.height});
            break;
        }
        case TableViewCellStyle::Value2: {
            // The title column has a fixed width, so details line up from row to row whatever the
            // titles say. With x = 15 the detail starts at 88, and in a content width of 320 it
            // gets 217.
            constexpr double kColumn = 67;
            if (textLabel_) textLabel_->setFrame({x, std::round((h - t.height) / 2), kColumn, t.height});
            double dx = x + kColumn + 6;
            if (detailTextLabel_) {
                detailTextLabel_->setFrame({dx, std::round((h - d.height) / 2), std::max(0.0, content.width() - kMargin - dx), d.height});
            }
            break;
        }
    }
}

// Adds to the base class's list, and only what differs from a plain cell: an empty identifier or a
// false flag leaves no entry.
void TableViewCell::describeProperties(std::vector<std::string>& items) const {
    View::describeProperties(items);
    if (!reuseIdentifier_.empty()) items.push_back("reuseIdentifier = " + reuseIdentifier_);
    if (selected_) items.push_back("selected = YES");
    if (editing_) items.push_back("editing = YES");
}

}  // namespace platform::ui
