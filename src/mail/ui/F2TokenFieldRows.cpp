/*
 * Lays out a recipient field as wrapping rows and supplies the helpers around it. The functions
 * are static and keep no state between calls: layout writes frames straight into the views it is
 * given and returns the height it needs, leaving the field's own size to the caller. Within it, x
 * and y act as a cursor that moves from the caption through the tokens to the typing area.
 */
#include "src/mail/ui/F2TokenFieldRows.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "src/tables/F2TableView/F2TableView.h"

namespace ui = platform::ui;

double F2TokenFieldRows::layout(const ui::View& field, ui::Label& caption, ui::Button& addButton,
                                const std::vector<ui::View*>& tokens, ui::TextField& typing, bool captionOptional) {
    const auto b = field.bounds();
    const double captionWidth = caption.frame().size.width;
    caption.setFrame({kGap, kGap, captionWidth, 20});
    addButton.setFrame({b.size.width - kAddButtonSize, 0, kAddButtonSize, kAddButtonSize});
    double x = kGap;
    double y = 1;
    if (!captionOptional || captionWidth > 0) {
        x = caption.frame().origin.x + captionWidth + kGap;
        y = caption.frame().origin.y + 1;
    }
    // A token is as wide as its text, up to a whole row (from the left gap to the add button);
    // a longer one is cut there and its title ends in "…".
    const double rowWidth = std::max(0.0, b.size.width - kGap - addButton.frame().size.width);
    for (auto* token : tokens) {
        const ui::Size size{std::min(token->sizeThatFits(b.size).width, rowWidth), token->frame().size.height};
        // A token wraps when it would run under the add button. With bounds 320 wide starting at
        // 0, the limit is 320 - 38 = 282 and rowWidth is 275, so the widest token, placed at 7,
        // ends exactly at 282 and stays on its row.
        if (x + size.width > b.origin.x + b.size.width - addButton.frame().size.width) {
            x = kGap;
            y += kRowPitch;
        }
        token->setFrame({x, y, size.width, size.height});
        x += size.width + kGap;
    }
    double width = addButton.frame().origin.x - x;
    if (width < kMinimumTypingWidth) {
        x = kGap;
        y += kRowPitch;
        width = b.size.width - 2 * kGap;
    }
    typing.setFrame({x, y, width, 20});
    // Here y is the top of the last row. With a caption, one row gives 8 + 25 = 33, raised to 44;
    // two rows give 33 + 25 = 58.
    return std::max(y + kRowPitch, kMinimumHeight);
}

std::shared_ptr<F2TableView> F2TokenFieldRows::makeSuggestionTable() {
    auto table = F2TableView::create({0, 0, 320, 450}, ui::TableViewStyle::Plain);
    table->setIndicatorStyle(ui::ScrollViewIndicatorStyle::White);
    table->setRowHeight(60);
    table->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);
    table->setExclusiveTouch(true);
    table->setAccessibilityLabel("Suggestions");
    return table;
}

void F2TokenFieldRows::scrollParentTo(const std::shared_ptr<ui::ScrollView>& parent, ui::Point target) {
    if (!parent || parent->contentOffset() == target) return;
    std::weak_ptr<ui::ScrollView> weak = parent;
    // The block holds the scroll view weakly, so a pending animation does not keep it alive. The
    // offset is set unanimated because animate does the easing.
    ui::View::animate(0.2, 0, ui::ViewAnimationOptions::CurveEaseOut | ui::ViewAnimationOptions::BeginFromCurrentState, [weak, target] {
        if (auto p = weak.lock()) p->setContentOffset(target, false);
    });
}

std::string F2TokenFieldRows::withoutMarker(std::string text, const std::string& marker) {
    // An empty marker would be found at once and erase nothing, so the loop below would never end.
    if (marker.empty()) return text;
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) text.erase(at, marker.size());
    return text;
}
