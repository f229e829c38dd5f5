/*
 * Turns a list of search criteria into pills, flows them in rows and sets its own height to match.
 * setCriteriaItems fills the content view with fresh pills; the next layout pass places them,
 * resizes the view and reports a changed height. A tap on a removable pill leads through an action
 * sheet to removeItem, which goes back through setCriteriaItems before telling the delegate.
 * create() has to be used, since the content view and the label are made after construction.
 */
#include "src/theme/F2SearchPill/F2SearchPillView.h"

#include <algorithm>

#include "platform/app/Device.h"
#include "platform/ui/Label.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"
#include "src/theme/core/F2SearchPill/F2SearchPillItem.h"
#include "src/theme/F2SearchPill/F2SearchPillTokenView.h"
#include "src/theme/F2SearchPill/F2SearchPillViewDelegate.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"
#include "src/theme/core/ListItem/F2ListItem.h"

namespace {

constexpr double kF2PillViewMargin = 10;  // around the content view
constexpr double kF2PillCriteriaTop = 3;
constexpr unsigned kF2PillSheetArrowUp = 1;

}  // namespace

std::shared_ptr<F2SearchPillView> F2SearchPillView::create(const platform::ui::Rect& frame) {
    auto view = std::make_shared<F2SearchPillView>(frame);
    view->setup();
    return view;
}

F2SearchPillView::F2SearchPillView(const platform::ui::Rect& frame) : View(frame) {}

void F2SearchPillView::setup() {
    m_contentView = View::create(frame());
    m_contentView->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    addSubview(m_contentView);
    m_criteriaLabel = criteriaLabelWithText("Criteria");
}

F2SearchPillView::~F2SearchPillView() = default;

std::shared_ptr<platform::ui::Label> F2SearchPillView::criteriaLabelWithText(const std::string& text) {
    auto label = platform::ui::Label::create();
    if (auto font = UIFontF2Theme::F2avenirHeavy(15)) label->setFont(*font);
    label->setTextColor(UIColorF2Theme::F2textColorForSearchPlaceholder());
    label->setBackgroundColor(platform::ui::Color::clear());
    label->setText(text);
    return label;
}

const F2SearchPillView::Items& F2SearchPillView::criteriaItems() const {
    static const Items none;
    return _criteriaItems ? *_criteriaItems : none;
}

void F2SearchPillView::clearAllSubviewsOfView(platform::ui::View& view) {
    // Works on a copy, because removing a subview changes the view's own list.
    const auto subviews = view.subviews();
    for (const auto& subview : subviews) subview->removeFromSuperview();
}

// _noCriteriaMessage is read only here, so it has to be set before the list; a later change shows
// nothing until a different list arrives.
void F2SearchPillView::setCriteriaItems(const Items& items) {
    // Items are compared by pointer, so changing one in place and passing the list again rebuilds
    // nothing. The optional lets a first, empty list through, so that the message can appear.
    if (_criteriaItems && *_criteriaItems == items) return;
    _criteriaItems = items;
    clearAllSubviewsOfView(*m_contentView);
    if (!items.empty()) {
        if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
            m_criteriaLabel->setText("Criteria");
            m_contentView->addSubview(m_criteriaLabel);
        }
        for (const auto& item : items) m_contentView->addSubview(tokenViewForCriteriaItem(item));
    } else if (_noCriteriaMessage) {
        m_criteriaLabel->setText("No Criteria Entered");
        m_contentView->addSubview(m_criteriaLabel);
    }
    setNeedsLayout();
}

std::shared_ptr<F2SearchPillTokenView> F2SearchPillView::tokenViewForCriteriaItem(
    const std::shared_ptr<F2SearchPillItem>& item) {
    auto pill = F2SearchPillTokenView::create();
    pill->setKey(item->title());
    pill->setValue(item->item() && item->item()->name() ? *item->item()->name() : std::string());
    if (item->removable()) {
        // The pill lives inside this view, so the callback holds the view weakly. The item is held
        // strongly and stays valid while the sheet is open, even if the pill has gone.
        pill->setOnSelect([weak = std::weak_ptr<F2SearchPillView>(sharedAs<F2SearchPillView>()),
                           item](const std::shared_ptr<platform::ui::View>& tapped) {
            auto sheet = F2ActionSheet::create();
            sheet->addDestructiveButtonWithTitle("Remove", false, [weak, item] {
                if (auto view = weak.lock()) view->removeItem(item);
            });
            sheet->addCancelButtonWithTitle("Cancel");
            sheet->presentFromView(tapped, kF2PillSheetArrowUp, true);
        });
    } else {
        pill->setEnabled(false);
    }
    pill->sizeToFit();
    return pill;
}

// Matches by pointer. An item that is not in the list leaves the pills as they are, yet the
// delegate is still told.
void F2SearchPillView::removeItem(const std::shared_ptr<F2SearchPillItem>& item) {
    Items remaining;
    for (const auto& current : criteriaItems()) {
        if (current != item) remaining.push_back(current);
    }
    // Keeps the view alive if the delegate drops the last reference to it during the call. The
    // list is already replaced by then, so the delegate reads the new one.
    auto self = sharedAs<F2SearchPillView>();
    setCriteriaItems(remaining);
    if (auto delegate = this->delegate()) delegate->searchPillViewDidRemoveItem(*this, item);
}

void F2SearchPillView::layoutSubviews() {
    View::layoutSubviews();
    const double before = frame().height();
    // The width has to be set first because the rows are filled against it; the height follows
    // once they are placed.
    m_contentView->setFrame({kF2PillViewMargin, kF2PillViewMargin, bounds().width() - 2 * kF2PillViewMargin, 0});
    const double available = m_contentView->bounds().width();
    const double padding = _subviewPadding;
    const bool labelShown = m_criteriaLabel->superview() == m_contentView;
    double x = 0, y = 0, tallest = 0;
    if (labelShown) {
        m_criteriaLabel->sizeToFit();
        const auto size = m_criteriaLabel->frame().size;
        m_criteriaLabel->setFrame({0, kF2PillCriteriaTop, size.width, size.height});
        x = m_criteriaLabel->frame().maxX() + padding;
    }
    const auto subviews = m_contentView->subviews();
    for (const auto& pill : subviews) {
        if (pill == m_criteriaLabel) continue;
        pill->sizeToFit();
        auto size = pill->frame().size;
        size.width = std::min(size.width, available);
        // With no label, 300 available and padding 5, pills 135, 135 and 100 wide and 27 high go
        // like this: two at x 0 and 140, then the third finds only 20 left at 280 and drops to x
        // 0, y 32.
        if (size.width > available - x) {
            // A new row; rows advance by the tallest pill so far.
            x = labelShown ? m_criteriaLabel->frame().maxX() + padding : 0;
            y += tallest + padding;
        }
        pill->setFrame({x, y, size.width, size.height});
        x += size.width + padding;
        tallest = std::max(tallest, size.height);
    }
    const double contentHeight = y + tallest;
    const auto content = m_contentView->frame();
    m_contentView->setFrame({content.x(), content.y(), content.width(), contentHeight});
    // Margins count only when there are pills: content 59 high gives 79, while an empty view
    // shrinks to the minimum height.
    const double height = std::max(contentHeight > 0 ? contentHeight + 2 * kF2PillViewMargin : 0.0, _minimumHeight);
    const auto own = frame();
    setFrame({own.x(), own.y(), own.width(), height});
    if (height != before) {
        auto self = sharedAs<F2SearchPillView>();
        if (auto delegate = this->delegate()) delegate->searchPillViewDidChangeHeight(*this, height);
    }
}
