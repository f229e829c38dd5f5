/*
 * Turns the leaf columns of a model into a row of buttons and lays them out by the delegate's
 * percentages. Setting the model decides how many buttons exist and which of them react to taps;
 * layout then picks each title, shrinks its font to fit and places the button. A button's index in
 * m_buttonFields is its column position, and taps are reported by that index. The delegate has to
 * be set before the model, because the column counts come from it and start at 0.
 */
#include "src/uihelpers/KXCustomTable/KXCustomColumnHeaderView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/ColumnModel.h"
#include "src/foundation/kxlib/KXCustomLocalizedStringWithTable.h"
#include "src/uihelpers/KXCustomTable/KXButtonUtils.h"
#include "src/uihelpers/KXCustomTable/KXCustomTableLayout.h"
#include "src/uihelpers/KXCustomTable/KXCustomTableViewDelegate.h"

using namespace platform::ui;

namespace {

constexpr double kTitleFontSize = 17.0;
constexpr double kSmallestTitleFontSize = 8.0;
constexpr double kTitleInset = 8.0;

}  // namespace

std::shared_ptr<KXCustomColumnHeaderView> KXCustomColumnHeaderView::create(const Rect& frame) {
    return std::make_shared<KXCustomColumnHeaderView>(frame);
}

KXCustomColumnHeaderView::KXCustomColumnHeaderView(const Rect& frame) : ImageView(frame) {
    setImage(Image::named("columnHeader.png"));
    // Touches have to reach the buttons, which are subviews of this image view.
    setUserInteractionEnabled(true);
}

// The general switch is asked first; if it is on, a position for which the delegate gives no
// answer counts as switchable.
bool KXCustomColumnHeaderView::maySwitch(KXCustomTableViewDelegate& delegate, int position) const {
    if (!delegate.allowColumnSwitching()) return false;
    return delegate.maySwitchColumnAtPosition(position).value_or(true);
}

void KXCustomColumnHeaderView::setColumnModel(std::shared_ptr<ColumnModel> model) {
    m_columnModel = std::move(model);
    auto delegate = m_delegate.lock();
    if (delegate) {
        m_numPortraitColumns = delegate->numColumnsInPortrait();
        m_numLandscapeColumns = delegate->numColumnsInLandscape();
    }
    // Enough buttons are made for whichever orientation shows more columns, so a rotation needs
    // only a new layout. With 3 in portrait and 5 in landscape up to 5 are built, fewer if the
    // model has fewer leaves.
    const int n = std::max(m_numPortraitColumns, m_numLandscapeColumns);
    // The old buttons go before the model is checked, so a null model leaves an empty header.
    for (const auto& button : m_buttonFields) button->removeFromSuperview();
    m_buttonFields.clear();
    if (!m_columnModel) return;
    const auto leaves = m_columnModel->getLeafNodes();
    // The button keeps its action and this view keeps the button, so a strong reference here would
    // be a cycle.
    std::weak_ptr<KXCustomColumnHeaderView> weakSelf = sharedAs<KXCustomColumnHeaderView>();
    for (int position = 0; position < static_cast<int>(leaves.size()) && position < n; ++position) {
        std::shared_ptr<Button> button;
        if (delegate && maySwitch(*delegate, position)) {
            button = KXButtonUtils::createButtonWithTitle(
                "",
                [weakSelf](Button& pressed) {
                    if (auto self = weakSelf.lock()) self->onColumnButtonPressed(pressed);
                },
                Rect{}, "corner.png", "corner.png", 12, 0, Color::whiteColor());
        } else {
            // A position that cannot be switched gets a plain button with no action, which serves
            // as a title only.
            button = Button::create(ButtonType::Custom);
            button->setBackgroundColor(Color::clear());
            button->setTitleColor(Color::whiteColor(), ControlState::Normal);
        }
        m_buttonFields.push_back(button);
        addSubview(button);
    }
}

void KXCustomColumnHeaderView::onColumnButtonPressed(const Button& button) {
    auto found = std::find_if(m_buttonFields.begin(), m_buttonFields.end(), [&](const auto& each) { return each.get() == &button; });
    // A button that is not in the current row, such as one from an earlier model, is ignored.
    if (found == m_buttonFields.end()) return;
    if (auto delegate = m_delegate.lock()) delegate->switchColumnAtPosition(static_cast<int>(found - m_buttonFields.begin()));
}

void KXCustomColumnHeaderView::layoutSubviews() {
    ImageView::layoutSubviews();
    auto delegate = m_delegate.lock();
    // Without a delegate there are no proportions, so no position is shown and every button is
    // collapsed below.
    const std::vector<int> proportions = delegate ? KXCustomTableLayout::proportions(*delegate) : std::vector<int>{};
    const bool switching = delegate && delegate->allowColumnSwitching();
    const int height = static_cast<int>(bounds().height());
    const int avail = static_cast<int>(bounds().width() - m_leftMargin - m_rightMargin);
    const auto leaves = m_columnModel ? m_columnModel->getLeafNodes() : std::vector<std::shared_ptr<Column>>{};
    const int leafCount = static_cast<int>(leaves.size());

    int x = 0;
    const int shown = std::min(static_cast<int>(proportions.size()), static_cast<int>(m_buttonFields.size()));
    for (int position = 0; position < shown; ++position) {
        const auto& button = m_buttonFields[static_cast<std::size_t>(position)];
        // Integer division drops the fraction: width 320 with margins 10 and 23 leaves 287, and 50
        // percent of that is 143. Two such columns cover 286, and the odd point stays unused.
        const int width = avail * proportions[static_cast<std::size_t>(position)] / 100;
        // A mapped index that is no leaf of the model shows the position's own column, if any.
        const int column = KXCustomTableLayout::columnForPosition(switching ? delegate.get() : nullptr, position, leafCount);
        std::string title;
        if (column >= 0 && column < leafCount) title = KXCustomLocalizedStringWithTable(leaves[static_cast<std::size_t>(column)]->name());
        button->setTitle(title, ControlState::Normal);

        double size = kTitleFontSize;
        Font font = Font::boldSystemFont(size);
        double titleWidth = measureText(title, font).width;
        // The font shrinks a point at a time from 17 until title and inset fit the column, but not
        // below 8. A title still too wide at 8 keeps its full width and reaches beyond its column.
        while (titleWidth + kTitleInset > width && size > kSmallestTitleFontSize) {
            size -= 1;
            font = Font::boldSystemFont(size);
            titleWidth = measureText(title, font).width;
        }
        // The font has to be on the button before sizeThatFits, since the fitting height depends
        // on it.
        button->titleLabel()->setFont(font);
        const double fitting = button->sizeThatFits(Size{titleWidth + kTitleInset, static_cast<double>(height)}).height;
        const double y = std::trunc((height - fitting) / 2);
        // The first title starts at the left margin, the others end at the right edge of their
        // column. With x = 143, width = 143 and a title 60 wide, left is 10 + 143 + 143 - 60 - 8 =
        // 228, so the button ends at 296.
        const double left = position == 0 ? m_leftMargin : m_leftMargin + x + width - titleWidth - kTitleInset;
        button->setFrame(Rect(left, y, titleWidth + kTitleInset, fitting));
        if (delegate && maySwitch(*delegate, position)) button->setContentEdgeInsets(EdgeInsets{0, kTitleInset, 0, 0});
        // Advances by the column's share, not by the button's width, so a long title does not
        // shift the columns after it.
        x += width;
    }
    // Buttons beyond the columns of this orientation get an empty frame but stay in the list,
    // ready for the next layout.
    for (std::size_t position = static_cast<std::size_t>(std::max(shown, 0)); position < m_buttonFields.size(); ++position) {
        m_buttonFields[position]->setFrame(Rect{});
    }
}
