/*
 * Builds the common look of a grid cell and passes highlight changes on to the content. The
 * constructor creates no views; `collectionViewCellSetup` does, and `make` calls it once the cell
 * is fully constructed. Layout uses the label without a null check, so a cell has to be set up
 * before it is laid out.
 */
#include "src/news/ui/UI/F2CollectionViewCell.h"

#include "platform/ui/Highlightable.h"
#include "platform/ui/Label.h"
#include "src/theme/GlobalUI/F2GlobalUIColor.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::Color;
using platform::ui::Rect;

F2CollectionViewCell::F2CollectionViewCell(const Rect& frame) : platform::ui::CollectionViewCell(frame) {}

// Runs outside the constructor because a virtual call made there would not reach a subclass's
// `setup`.
void F2CollectionViewCell::collectionViewCellSetup() {
    cellHighlightEnabled_ = true;
    auto background = platform::ui::View::create(bounds());
    background->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    background->setBackgroundColor(F2GlobalUIColor::gray3());
    setBackgroundView(background);
    auto selected = platform::ui::View::create(bounds());
    selected->setAutoresizingMask(AutoresizingMask::FlexibleWidth | AutoresizingMask::FlexibleHeight);
    selected->setBackgroundColor(UIColorF2Theme::F2blue4());
    setSelectedBackgroundView(selected);
    textLabel_ = platform::ui::Label::create(bounds());
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) textLabel_->setFont(*font);
    textLabel_->setTextColor(Color::white(1));
    textLabel_->setHighlightedTextColor(Color::black());
    textLabel_->setBackgroundColor(Color::clear());
    contentView()->addSubview(textLabel_);
    // Comes last, so a subclass finds the grounds and label in place and can restyle them.
    setup();
}

void F2CollectionViewCell::setHighlighted(bool highlighted) {
    // A cell that cannot be tapped (loading, error) shows no highlight at all: the platform's
    // look would otherwise turn its label black on the selected ground.
    platform::ui::CollectionViewCell::setHighlighted(highlighted && cellHighlightEnabled_);
    if (!cellHighlightEnabled_) return;
    // Reaches direct subviews only; a highlightable view nested deeper has to be highlighted by
    // its parent.
    for (const auto& subview : contentView()->subviews())
        if (auto highlightable = std::dynamic_pointer_cast<platform::ui::Highlightable>(subview))
            highlightable->setHighlighted(highlighted);
}

void F2CollectionViewCell::layoutSubviews() {
    platform::ui::CollectionViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    // The huge height leaves only the width as a limit, so the label gets the full height it asks
    // for.
    const double height = textLabel_->sizeThatFits({width, 1e9}).height;
    textLabel_->setFrame(Rect(10, 10, width, height).integral());
}
