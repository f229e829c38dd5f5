/*
 * Builds a column title button and keeps its sort arrow, separator and insets in line with its
 * state. create sets up the title, colours and tap action; setStyle later adds or removes the
 * arrow and widens the right inset so that the title does not run under it. The arrow and the
 * separator are placed from the bounds at the moment they are made, so the header should have its
 * size before they are requested.
 */
#include "src/datagrid/headers/F2GridColumnHeader.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/datagrid/gridview/F2GridUI.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

using platform::ui::AutoresizingMask;
using platform::ui::ControlState;
using platform::ui::Rect;

namespace {
// Reads the current mode on each call, so an existing header keeps its old insets until setStyle
// changes its style.
double columnPadding() { return F2GridUI::widthColumnPaddingForMode(F2GridUI::currentMode()); }
}  // namespace

std::shared_ptr<F2GridColumnHeader> F2GridColumnHeader::create(const Rect& frame, const std::string& title, unsigned row,
                                                               unsigned column, std::function<void(F2GridColumnHeader&)> tapped) {
    auto header = std::make_shared<F2GridColumnHeader>(frame);
    header->m_row = row;
    header->m_column = column;
    header->setTitle(F2GridUI::textForHeader(title), ControlState::Normal);
    header->titleLabel()->setFont(F2GridUI::fontHeaderForMode(F2GridUI::currentMode()));
    header->setTitleColor(UIColorF2Theme::F2gray2(), ControlState::Normal);
    header->setTitleColor(platform::ui::Color::black(), ControlState::Selected);
    header->setTitleColor(platform::ui::Color::black(), ControlState::Highlighted);
    if (tapped) {
        // The button owns this action, so capturing a strong pointer would make the header keep
        // itself alive.
        std::weak_ptr<F2GridColumnHeader> weak = header;
        header->m_tapAction = header->addAction(platform::ui::ControlEvents::TouchUpInside, [weak, tapped](platform::ui::Control&, const platform::ui::Event*) {
            if (auto self = weak.lock()) tapped(*self);
        });
    }
    header->setOpaque(false);
    const double padding = columnPadding();
    header->setContentEdgeInsets({0, padding, 0, padding});
    header->setAdjustsImageWhenDisabled(false);
    header->setAdjustsImageWhenHighlighted(false);
    return header;
}

F2GridColumnHeader::F2GridColumnHeader(const Rect& frame) : Button(platform::ui::ButtonType::Custom, frame) {}

// A missing image counts as width 0. With arrows 10 and 8 wide and a padding of 8, the result is
// 10 + 4 = 14.
double F2GridColumnHeader::widthForSortingIndicator() {
    auto ascending = platform::ui::Image::named("sort_arrow_ascending.png");
    auto descending = platform::ui::Image::named("sort_arrow_descending.png");
    const double a = ascending ? ascending->size().width : 0;
    const double d = descending ? descending->size().width : 0;
    return std::max(a, d) + columnPadding() / 2;
}

void F2GridColumnHeader::setStyle(int style) {
    if (style == m_style) return;
    m_style = style;
    // The old arrow goes first, so switching from ascending to descending never leaves two arrows
    // on the header.
    if (m_sortIndicator) {
        m_sortIndicator->removeFromSuperview();
        m_sortIndicator.reset();
    }
    std::shared_ptr<platform::ui::Image> image, selectedImage;
    if (style == kStyleAscending) {
        image = platform::ui::Image::named("sort_arrow_ascending.png");
        selectedImage = platform::ui::Image::named("sort_arrow_ascending_selected.png");
    } else if (style == kStyleDescending) {
        image = platform::ui::Image::named("sort_arrow_descending.png");
        selectedImage = platform::ui::Image::named("sort_arrow_descending_selected.png");
    }
    const double padding = columnPadding();
    // Any other style ends here with equal insets on both sides, which gives the title back the
    // room the arrow took.
    if (style != kStyleAscending && style != kStyleDescending) {
        setContentEdgeInsets({0, padding, 0, padding});
        return;
    }
    // A missing image gives an arrow of no size; the insets still keep its room.
    const auto size = image ? image->size() : platform::ui::Size{0, 0};
    m_sortIndicator = platform::ui::ImageView::create(Rect{});
    m_sortIndicator->setImage(image);
    m_sortIndicator->setHighlightedImage(selectedImage);
    // With bounds of 100 by 30, an arrow of 10 by 6 and a padding of 8, the arrow lands at x = 82,
    // y = 12. If 10 is also the wider arrow, the right inset below is 8 + 14 = 22, so the title
    // area ends at 78, 4 points before the arrow.
    m_sortIndicator->setFrame({bounds().width() - size.width - padding, (bounds().height() - size.height) / 2, size.width, size.height});
    // A new arrow has to pick up the present state, because setSelected and setHighlighted pass on
    // changes only while an arrow exists.
    m_sortIndicator->setHighlighted(isHighlighted() || isSelected());
    addSubview(m_sortIndicator);
    setContentEdgeInsets({0, padding, 0, padding + widthForSortingIndicator()});
}

void F2GridColumnHeader::setShowRightSeparator(bool show) {
    if (!show) {
        if (m_rightSeparator) m_rightSeparator->removeFromSuperview();
        m_rightSeparator.reset();
        return;
    }
    // Asking again while a separator is shown keeps the existing one instead of stacking a second.
    if (m_rightSeparator) return;
    m_rightSeparator = platform::ui::View::create({bounds().width() - 1, 0, 1, bounds().height()});
    m_rightSeparator->setOpaque(true);
    m_rightSeparator->setBackgroundColor(platform::ui::Color::black());
    m_rightSeparator->setAutoresizingMask(AutoresizingMask::FlexibleHeight);
    addSubview(m_rightSeparator);
}

void F2GridColumnHeader::removeTapAction() {
    // An id of 0 stands for no action, as when create got an empty callback; resetting to 0 makes
    // a repeated call do nothing.
    if (m_tapAction != 0) removeAction(m_tapAction);
    m_tapAction = 0;
}

void F2GridColumnHeader::setSelected(bool selected) {
    Button::setSelected(selected);
    if (m_sortIndicator) m_sortIndicator->setHighlighted(selected);
}

void F2GridColumnHeader::setHighlighted(bool highlighted) {
    Button::setHighlighted(highlighted);
    if (m_sortIndicator) m_sortIndicator->setHighlighted(highlighted);
}

bool F2GridColumnHeader::becomeFirstResponder() {
    Button::becomeFirstResponder();
    // Passes the request on to the subviews, arrow and separator included, and ignores their
    // answers.
    for (const auto& subview : subviews()) subview->becomeFirstResponder();
    return true;
}
