/*
 * Builds, recycles and paints the person rows of the chat lists. A cell comes out of the layout
 * file, is bound to its outlets and then put through the same reset as a recycled one, so both
 * start from the same look. The style decides how a later subtitle is coloured, so it has to be
 * set before the subtitle.
 */
#include "src/chat/ui/F2ZQContactCellView.h"

#include <stdexcept>

#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFile.h"
#include "platform/ui/TableView.h"
#include "src/contacts/ui/F2UserPresenceImage.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Color;

namespace {

bool beginsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::shared_ptr<F2ZQContactCellView> F2ZQContactCellView::createContactCell() {
    // The static initialiser runs once, on the first call, and must come before the load below:
    // the layout names its root by class, and this registration supplies the maker for it.
    static const bool registered = [] {
        platform::ui::LayoutFile::registerViewClass("F2ZQContactCellView", [](const platform::ui::Rect& frame) {
            auto cell = make<F2ZQContactCellView>(platform::ui::TableViewCellStyle::Default, kReuseIdentifier);
            cell->setFrame(frame);
            return cell;
        });
        return true;
    }();
    (void)registered;
    auto layout = platform::ui::LayoutFile::load("F2ZQContactCellView");
    auto cell = std::dynamic_pointer_cast<F2ZQContactCellView>(layout.rootView());
    auto blocker = layout.outlet("blockerView");
    // A layout without the right root class or the blocker outlet stops here, before any null view
    // is used.
    if (!cell || !blocker) throw std::logic_error("F2ZQContactCellView: the layout lacks the cell or its blocker");
    // Binding comes first, as the label and image accessors used below depend on it.
    bindLayout(*cell, layout);
    // Added last, the blocker lies above the content view's other subviews and dims them. The
    // content view also keeps it alive, since the cell holds only a weak pointer.
    cell->contentView()->addSubview(blocker);
    cell->blockerView_ = blocker;
    cell->setStyle(1);
    cell->titleLabel()->setHighlightedTextColor(UIColorF2Theme::F2black());
    cell->subtitleLabel()->setHighlightedTextColor(UIColorF2Theme::F2black());
    // Selection paints nothing.
    cell->setSelectedBackgroundView(platform::ui::View::create(cell->frame()));
    blocker->setBackgroundColor(UIColorF2Theme::F2gray11());
    blocker->setAlpha(0.5);
    cell->setUsedInWidget(false);
    cell->prepareForReuse();
    return cell;
}

std::shared_ptr<F2ZQContactCellView> F2ZQContactCellView::reuseOrCreateContactCell(platform::ui::TableView& tableView) {
    if (auto cell = std::dynamic_pointer_cast<F2ZQContactCellView>(tableView.dequeueReusableCell(kReuseIdentifier))) return cell;
    auto cell = createContactCell();
    // Rounding is set only on a new cell; the reset in prepareForReuse leaves it alone, so
    // recycled cells still have it.
    cell->contactImageView()->layer()->setCornerRadius(3);
    cell->contactImageView()->setClipsToBounds(true);
    return cell;
}

void F2ZQContactCellView::prepareForReuse() {
    F2TableViewCell::prepareForReuse();
    if (!titleLabel()) return;  // not bound yet
    // Status 0 replaces the dot of the person shown before.
    statusDotImageView()->setImage(F2UserPresenceImage::imageForPresenceStatus(0));
    setStyle(1);
    if (auto font = UIFontF2Theme::F2avenirHeavy(14)) titleLabel()->setFont(*font);
    if (auto font = UIFontF2Theme::F2kestrolanUnicodeI(12)) subtitleLabel()->setFont(*font);
    subtitleLabel()->setTextColor(UIColorF2Theme::F2gray2());
    setBackgroundColor(UIColorF2Theme::F2gray11());
    contentView()->setBackgroundColor(UIColorF2Theme::F2gray11());
    titleLabel()->setText("");
    subtitleLabel()->setText("");
}

void F2ZQContactCellView::setTitle(const std::string& text) { F2ContactCellView::setTitle(text); }

// Works by the style at the time of the call. In style 0 the beginning picks the colour,
// case-sensitively: "OUT: lunch" is red, "IN: desk" green, "<<" cyan, while "Out: lunch" matches
// nothing and is shown as written in green.
void F2ZQContactCellView::setSubtitle(const std::string& text) {
    const auto& label = subtitleLabel();
    if (style() != 0) {
        label->setText(text);
        label->setTextColor(UIColorF2Theme::F2gray2());
        return;
    }
    // The base shows a subtitle in upper case.
    if (beginsWith(text, "OUT:")) {
        F2ContactCellView::setSubtitle(text);
        label->setTextColor(UIColorF2Theme::F2red());
    } else if (beginsWith(text, "IN:")) {
        F2ContactCellView::setSubtitle(text);
        label->setTextColor(UIColorF2Theme::F2green());
    } else if (beginsWith(text, "<<")) {
        F2ContactCellView::setSubtitle(text);
        label->setTextColor(Color::rgb(0, 1, 1));
    } else {
        label->setText(text);
        label->setTextColor(UIColorF2Theme::F2green());
    }
}

// Does nothing if the blocker is gone or already in the wanted state. Otherwise it fades between
// alpha 0 and 0.5 over 0.3 seconds; when hiding, the hidden flag is set only after the fade,
// because a hidden view would vanish at once.
void F2ZQContactCellView::setBlockerViewHidden(bool hidden) {
    const auto blocker = blockerView();
    if (!blocker || blocker->isHidden() == hidden) return;
    std::weak_ptr<platform::ui::View> weak = blocker;
    if (hidden) {
        blocker->setAlpha(0.5);
        platform::ui::View::animate(0.3, [blocker] { blocker->setAlpha(0); }, [weak](bool) {
            if (auto view = weak.lock()) view->setHidden(true);
        });
    } else {
        blocker->setHidden(false);
        blocker->setAlpha(0);
        platform::ui::View::animate(0.3, [blocker] { blocker->setAlpha(0.5); }, [weak](bool) {
            if (auto view = weak.lock()) view->setHidden(false);
        });
    }
}

// The base is deliberately not called, so a selection changes nothing in the cell.
void F2ZQContactCellView::setSelected(bool, bool) {}
