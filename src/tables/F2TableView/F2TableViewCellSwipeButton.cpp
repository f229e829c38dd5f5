/*
 * Builds the buttons that lie under a swiped cell and connects their taps to the cell and its
 * actions. A tap goes from the recognizer to didTap and on to the selected callback, which the
 * factories for actions fill in. That callback looks up the parent cell at tap time and does
 * nothing without one, so setParentCell must be called before such a button can work. One action
 * closes the cell and then runs; several are offered in a sheet, whose dismissal closes the cell.
 * Title and image views are made on first use and placed in layoutSubviews.
 */
#include "src/tables/F2TableView/F2TableViewCellSwipeButton.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/F2TableView/F2TableViewCellAction.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Color;

namespace {

// Rounds to whole device pixels so that text edges stay sharp. At scale 2, 10.3 becomes 20.6,
// rounds to 21 and gives 10.5.
double swipeButtonSnap(double value) {
    double scale = platform::ui::Screen::main().scale();
    return std::round(value * scale) / scale;
}

}  // namespace

std::shared_ptr<F2TableViewCellSwipeButton> F2TableViewCellSwipeButton::create(const platform::ui::Rect& frame) {
    auto button = std::make_shared<F2TableViewCellSwipeButton>(frame);
    // Runs after make_shared because setUp needs a shared handle to the button, which does not
    // exist yet inside the constructor.
    button->setUp();
    return button;
}

F2TableViewCellSwipeButton::F2TableViewCellSwipeButton(const platform::ui::Rect& frame)
    : platform::ui::View(frame), titleColour_(UIColorF2Theme::F2white()) {
    setBackgroundColor(UIColorF2Theme::F2gray3());
    setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
}

void F2TableViewCellSwipeButton::setUp() {
    std::weak_ptr<F2TableViewCellSwipeButton> weak = sharedAs<F2TableViewCellSwipeButton>();
    // The handler holds the button weakly, so it does not keep alive the button it is attached to.
    addGestureRecognizer(platform::ui::TapGestureRecognizer::create([weak](platform::ui::GestureRecognizer&) {
        if (auto self = weak.lock()) self->didTap();
    }));
}

std::shared_ptr<F2TableViewCellSwipeButton> F2TableViewCellSwipeButton::swipeButtonWithType(unsigned type) {
    if (type == 0) return createDeleteSwipeButton();
    if (type == 1) return createClearSwipeButton();
    return create({});
}

std::shared_ptr<F2TableViewCellSwipeButton> F2TableViewCellSwipeButton::createDeleteSwipeButton() {
    auto button = create({});
    button->setTitle("DELETE");
    button->setBackgroundColor(Color::hex(0xDD3D28));
    return button;
}

std::shared_ptr<F2TableViewCellSwipeButton> F2TableViewCellSwipeButton::createClearSwipeButton() {
    auto button = create({});
    button->setTitle("CLEAR");
    return button;
}

std::shared_ptr<F2TableViewCellSwipeButton> F2TableViewCellSwipeButton::swipeButtonWithAction(const std::shared_ptr<F2TableViewCellAction>& action) {
    // Type 2 is neither delete nor clear, so this starts from an empty button with the default
    // colours.
    auto button = swipeButtonWithType(2);
    button->setTitle(action ? action->title : std::string());
    button->selected = [action](F2TableViewCellSwipeButton& tapped) {
        auto cell = tapped.parentCell();
        if (!cell) return;
        std::weak_ptr<F2TableViewCellSwipeButton> weakButton = tapped.sharedAs<F2TableViewCellSwipeButton>();
        // The action is passed as the completion of the close, so its block runs once the cell is
        // back at rest. The weak handle is checked then, as the button may have gone during the
        // animation.
        cell->setSwipeState(F2TableViewCell::kSwipeClosed, true, [action, weakButton] {
            auto button = weakButton.lock();
            if (button && action && action->block) action->block(*button);
        });
    };
    return button;
}

std::shared_ptr<F2TableViewCellSwipeButton> F2TableViewCellSwipeButton::swipeButtonWithActions(
    const std::vector<std::shared_ptr<F2TableViewCellAction>>& actions) {
    if (actions.empty()) return nullptr;
    if (actions.size() == 1) {
        // This is a reference, so the capitals are written into the action itself and seen by
        // everyone who shares it.
        auto& title = actions.front()->title;
        // The unsigned char parameter matters: toupper is undefined for negative values other than
        // EOF, which bytes above 127 would give where char is signed.
        std::transform(title.begin(), title.end(), title.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return swipeButtonWithAction(actions.front());
    }
    auto button = swipeButtonWithType(2);
    button->setTitle("MORE");
    button->selected = [actions](F2TableViewCellSwipeButton& tapped) {
        auto cell = tapped.parentCell();
        if (!cell) return;
        auto sheet = F2ActionSheet::create();
        std::weak_ptr<F2TableViewCellSwipeButton> weakButton = tapped.sharedAs<F2TableViewCellSwipeButton>();
        for (const auto& action : actions) {
            // Choosing an entry runs its block without closing the cell here; the close comes from
            // the dismissed handler below, which also serves Cancel.
            sheet->addButtonWithTitle(action->title, [action, weakButton] {
                auto button = weakButton.lock();
                if (button && action->block) action->block(*button);
            });
        }
        sheet->addCancelButtonWithTitle("Cancel");
        std::weak_ptr<F2TableViewCell> weakCell = cell;
        sheet->setDismissed([weakCell] {
            if (auto c = weakCell.lock()) c->setSwipeState(F2TableViewCell::kSwipeClosed, true);
        });
        sheet->presentFromView(tapped.sharedAs<F2TableViewCellSwipeButton>(), 3, true);
    };
    return button;
}

void F2TableViewCellSwipeButton::didTap() {
    if (selected) selected(*this);
}

// Keeps the rule layoutSubviews depends on: titleExists_ is true only when titleLabel_ exists. An
// empty title makes no label, but blanks one made earlier.
void F2TableViewCellSwipeButton::setTitle(const std::string& title) {
    title_ = title;
    titleExists_ = !title.empty();
    if (titleExists_ && !titleLabel_) {
        titleLabel_ = platform::ui::Label::create(platform::ui::Rect{});
        titleLabel_->setBackgroundColor(Color::clear());
        titleLabel_->setTextColor(titleColour_);
        titleLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
        titleLabel_->setNumberOfLines(1);
        titleLabel_->setMinimumScaleFactor(0.7);
        titleLabel_->setLineBreakMode(platform::ui::LineBreakMode::Clip);
        if (auto font = UIFontF2Theme::F2avenirMedium(11)) titleLabel_->setFont(*font);
        addSubview(titleLabel_);
    }
    if (titleLabel_) titleLabel_->setText(title);
    setNeedsLayout();
}

void F2TableViewCellSwipeButton::setImage(std::shared_ptr<platform::ui::Image> image) {
    image_ = image;
    imageExists_ = image != nullptr;
    // The same rule as for the title: a first image makes the view, and a later one, null
    // included, is handed to the existing view.
    if (image && !imageView_) {
        imageView_ = platform::ui::ImageView::create(image);
        addSubview(imageView_);
    } else if (imageView_) {
        imageView_->setImage(image);
    }
    setNeedsLayout();
}

void F2TableViewCellSwipeButton::setTitleColour(Color colour) {
    titleColour_ = colour;
    if (titleLabel_) titleLabel_->setTextColor(colour);
}

void F2TableViewCellSwipeButton::layoutSubviews() {
    platform::ui::View::layoutSubviews();
    platform::ui::Rect b = bounds();
    if (titleExists_ && !imageExists_) {
        // Leaves 5 points free on each side. In a button 55 wide the text gets at most 45; a text
        // 30 wide is placed at x = 12.5.
        platform::ui::Size size = titleLabel_->sizeThatFits({b.width() - 10, 35});
        size.width = std::min(size.width, b.width() - 10);
        size.height = std::min(size.height, 35.0);
        titleLabel_->setFrame({swipeButtonSnap((b.width() - size.width) / 2), swipeButtonSnap((b.height() - size.height) / 2), size.width, size.height});
    } else if (imageExists_ && !titleExists_) {
        imageView_->setFrame({10, 10, b.width() - 20, b.height() - 20});
    }
}
