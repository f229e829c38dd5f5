/*
 * Builds and switches the three overlapping parts of a grid tile: grid, spinner and message. The
 * constructor makes none of them; create runs build afterwards, so the state methods check each
 * pointer. The owning widget fills the grid and starts the spinner, while this view decides which
 * part is visible.
 */
#include "src/markets/ui/Widgets/F2MarketGridWidgetView.h"

#include <algorithm>

#include "platform/ui/ActivityIndicatorView.h"
#include "src/datagrid/gridview/F2GridView.h"
#include "src/theme/GlobalUI/F2LabelAvenirBlack.h"

using platform::ui::Rect;

std::shared_ptr<F2MarketGridWidgetView> F2MarketGridWidgetView::create(const std::string& reuseIdentifier) {
    auto view = std::make_shared<F2MarketGridWidgetView>(reuseIdentifier);
    view->build();
    return view;
}

F2MarketGridWidgetView::F2MarketGridWidgetView(std::string reuseIdentifier) : F2WidgetView(std::move(reuseIdentifier)) {}

void F2MarketGridWidgetView::build() {
    const auto bounds = this->bounds();
    // Clamped because a view shorter than the inset would give a negative height: 5 - 7 becomes 0,
    // not -2.
    m_grid = F2GridView::create(Rect{0, 0, bounds.size.width, std::max(0.0, bounds.size.height - kBottomInset)});
    // Only the width follows the view; the widget sets the height from the content.
    m_grid->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth);
    m_grid->setRowSeparator(nullptr);
    m_grid->setDirectionalLockEnabled(false);
    m_grid->setBounces(false);
    m_grid->setSelectionType(F2GridSelectionTypeRow);
    addSubview(m_grid);

    m_spinner = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
    m_spinner->setHidesWhenStopped(true);
    m_spinner->setFrame(Rect{bounds.size.width / 2 - 20, bounds.size.height / 2 - 20, 20, 20});
    addSubview(m_spinner);

    m_message = F2LabelAvenirBlack::create(Rect{});
    m_message->setHidden(true);
    m_message->setText("No monitor selected");
    m_message->setTextColor(platform::ui::Color::whiteColor());
    m_message->setBackgroundColor(platform::ui::Color::clear());
    addSubview(m_message);
}

void F2MarketGridWidgetView::layoutSubviews() {
    F2WidgetView::layoutSubviews();
    // A layout pass may come before build has made the label.
    if (!m_message) return;
    m_message->sizeToFit();
    const auto bounds = this->bounds();
    m_message->setCenter(platform::ui::Point{bounds.size.width / 2, bounds.size.height / 2 - 20});
}

void F2MarketGridWidgetView::resetState() {
    if (m_message) m_message->setHidden(true);
    if (m_grid) m_grid->setHidden(false);
    if (m_spinner) m_spinner->stopAnimating();
}

void F2MarketGridWidgetView::showMessage(bool show) {
    if (m_message) m_message->setHidden(!show);
    if (m_grid) m_grid->setHidden(show);
    // Hiding the message does not restart the spinner; a caller still loading has to do that.
    if (show && m_spinner) m_spinner->stopAnimating();
    // The label is created with an empty frame and is sized and centred only in layoutSubviews.
    if (show) setNeedsLayout();
}
