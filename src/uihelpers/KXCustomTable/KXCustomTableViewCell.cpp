/*
 * Fills and lays out a table row made of text labels. Content and geometry arrive separately:
 * setDataWithRow creates the labels when there are none yet and writes text, colour and fitting
 * into them, while layoutSubviews gives them frames and fonts from the delegate's percentages.
 * Both work by position, and the mapping from position to data column is applied only when the
 * data is read. The delegate is held weakly, so it must be set and alive before a row is handed
 * over; otherwise the row is stored and no label is touched. Changed margins reach the labels only
 * in a layout pass that finds m_needsRelayout set.
 */
#include "src/uihelpers/KXCustomTable/KXCustomTableViewCell.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "src/foundation/kxcpplib/viewlib/Column.h"
#include "src/foundation/kxcpplib/viewlib/DataCell.h"
#include "src/foundation/kxcpplib/viewlib/Row.h"
#include "src/uihelpers/KXCustomTable/KXCustomTableLayout.h"
#include "src/uihelpers/KXCustomTable/KXCustomTableViewDelegate.h"
#include "src/uihelpers/kxuilib/UIColorKestrolan.h"

using namespace platform::ui;

namespace {

bool isPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

const Color kRed(1, 0, 0);
const Color kBlue(0, 0, 1);

}  // namespace

std::shared_ptr<KXCustomTableViewCell> KXCustomTableViewCell::create(const Rect& frame, const std::string& reuseIdentifier,
                                                                     bool includeDisclosureIndicator,
                                                                     const std::string& blankCellString) {
    auto cell = std::make_shared<KXCustomTableViewCell>(frame, reuseIdentifier);
    cell->m_blankCellString = blankCellString;
    if (includeDisclosureIndicator) cell->setAccessoryView(ImageView::create(Image::named("disclosure_grey.png")));
    return cell;
}

// The default text size, 21 on a tablet and 17 elsewhere, serves twice: as the label font in
// layoutSubviews and as the divisor of the minimum scale in setDataWithRow.
KXCustomTableViewCell::KXCustomTableViewCell(const Rect& frame, const std::string& reuseIdentifier)
    : TableViewCell(TableViewCellStyle::Default, reuseIdentifier), m_height(isPad() ? 21 : 17) {
    setFrame(frame);
}

std::optional<std::string> KXCustomTableViewCell::shortenTimeText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto first = text->find_first_of("/:");
    // A separator in last place has nothing after it to search, so "12:" comes back whole.
    if (first == std::string::npos || first + 1 >= text->size()) return text;
    const auto second = text->find_first_of("/:", first + 1);
    if (second == std::string::npos) return text;
    // In "12/05/30" the separators are at 2 and 5, which leaves "12/05".
    return text->substr(0, second);
}

void KXCustomTableViewCell::setDataWithRow(std::shared_ptr<Row> row) {
    m_row = std::move(row);
    auto delegate = m_delegate.lock();
    if (!delegate || !m_row) return;
    const auto cells = m_row->dataCells();
    // Labels are made once, for the larger of the two column counts, so a rotation needs no new
    // ones. With 4 portrait and 6 landscape columns there are 6 labels, and layoutSubviews
    // collapses those that have no proportion in the current orientation.
    if (m_labelFields.empty()) {
        m_numPortraitColumns = delegate->numColumnsInPortrait();
        m_numLandscapeColumns = delegate->numColumnsInLandscape();
        const int n = std::max(m_numPortraitColumns, m_numLandscapeColumns);
        for (int i = 0; i < n; ++i) {
            auto label = Label::create();
            label->setTextColor(UIColorKestrolan::kxAmberColor());
            label->setBackgroundColor(Color::clear());
            contentView()->addSubview(label);
            m_labelFields.push_back(std::move(label));
        }
    }
    const int cellCount = static_cast<int>(cells.size());
    const int count = std::min(cellCount, static_cast<int>(m_labelFields.size()));
    for (int position = 0; position < count; ++position) {
        // The mapped column is checked against the number of cells, not of labels: with 8 cells
        // and 5 labels, position 2 may show column 7.
        const int column = KXCustomTableLayout::columnForPosition(delegate.get(), position, cellCount);
        const auto& cell = cells[static_cast<std::size_t>(column)];
        const auto& label = m_labelFields[static_cast<std::size_t>(position)];
        std::string text = cell->displayString();
        if (text.empty() && !m_blankCellString.empty()) text = m_blankCellString;
        label->setText(text);
        // Undoes the fitting an earlier row left on this label. The cases below only switch
        // shrinking or a second line on, so a position that goes from STRING to PRICE would
        // otherwise keep two lines.
        label->setAdjustsFontSizeToFitWidth(false);
        label->setNumberOfLines(1);
        const double value = cell->numericValue();
        auto shrink = [&] {
            label->setAdjustsFontSizeToFitWidth(true);
            // Lets the text shrink to about 13 points: the scale is 13/21, or 0.62, at height 21
            // and 13/17, or 0.76, at 17. A height of 13 or less gives 1.0, which means no
            // shrinking.
            label->setMinimumScaleFactor(std::min(1.0, 13.0 / m_height));
        };
        auto wrap = [&] {
            label->setLineBreakMode(LineBreakMode::WordWrap);
            label->setNumberOfLines(2);
        };
        switch (cell->type()) {
        case Column::STRING:
            label->setTextColor(UIColorKestrolan::kxAmberColor());
            label->setTextAlignment(TextAlignment::Left);
            wrap();
            break;
        case Column::SECURITY:
            label->setTextAlignment(TextAlignment::Left);
            wrap();
            break;
        case Column::CHANGE:
        case Column::COLOUR_PRICE:
            label->setTextColor(value < 0 ? kRed : value > 0 ? UIColorKestrolan::kxGreenColor() : Color::whiteColor());
            label->setTextAlignment(TextAlignment::Right);
            shrink();
            break;
        case Column::NEGATIVE_CHANGE:
            // Swaps the red and green of CHANGE: -0.5 is green and 0.5 is red, while zero stays
            // white.
            label->setTextColor(value < 0 ? UIColorKestrolan::kxGreenColor() : value > 0 ? kRed : Color::whiteColor());
            label->setTextAlignment(TextAlignment::Right);
            shrink();
            break;
        case Column::REAL:
        case Column::PRICE:
            label->setTextColor(Color::whiteColor());
            label->setTextAlignment(TextAlignment::Right);
            shrink();
            break;
        case Column::SUBTLE_PRICE:
            label->setTextColor(kBlue);
            label->setTextAlignment(TextAlignment::Right);
            shrink();
            break;
        case Column::TIME:
            label->setTextColor(UIColorKestrolan::kxAmberColor());
            label->setTextAlignment(TextAlignment::Right);
            // Works on the text set above, so a blank-cell string with two separators is cut as
            // well.
            label->setText(shortenTimeText(label->text()).value_or(""));
            break;
        default:
            label->setTextColor(UIColorKestrolan::kxAmberColor());
            label->setTextAlignment(TextAlignment::Center);
            break;
        }
    }
}

void KXCustomTableViewCell::setSelected(bool selected, bool animated) {
    // A cell made without the indicator, or given another kind of accessory, fails the cast and
    // keeps what it has.
    if (auto accessory = std::dynamic_pointer_cast<ImageView>(accessoryView())) {
        accessory->setImage(Image::named(selected ? "disclosure_white.png" : "disclosure_grey.png"));
    }
    TableViewCell::setSelected(selected, animated);
}

void KXCustomTableViewCell::setImage(std::shared_ptr<Image> image) {
    auto current = hasImageView() ? imageView()->image() : nullptr;
    // Compared before the new image goes in. Only a change in presence or size moves the labels,
    // so swapping one picture for another of equal size costs no relayout; the flag itself is
    // acted on in the next layoutSubviews.
    if (static_cast<bool>(current) != static_cast<bool>(image) ||
        (current && image && current->size() != image->size())) {
        m_needsRelayout = true;
    }
    imageView()->setImage(std::move(image));
}

void KXCustomTableViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    if (!m_needsRelayout) return;
    // A phone lays the labels out once; a tablet at every layout.
    if (!isPad()) m_needsRelayout = false;
    auto delegate = m_delegate.lock();
    // Without a delegate there are no proportions, and every label ends with an empty frame.
    const std::vector<int> proportions = delegate ? KXCustomTableLayout::proportions(*delegate) : std::vector<int>{};
    const double width = bounds().width();
    const double height = std::trunc(bounds().height());
    const auto image = hasImageView() ? imageView()->image() : nullptr;
    // The 6 is a gap after the image: a picture 24 wide moves the first label 30 to the right and
    // takes 30 from the shared width.
    const double imageWidth = image ? image->size().width + 6 : 0;
    const double avail = std::trunc(width - m_leftMargin - m_rightMargin - imageWidth);
    const double accessory = width - contentView()->bounds().width();
    const Font font = Font::boldSystemFont(m_height);
    double x = std::trunc(frame().x() + imageWidth);
    const std::size_t shown = std::min(proportions.size(), m_labelFields.size());
    for (std::size_t position = 0; position < shown; ++position) {
        // With width 320, margins 10 and 4, no image and a content view 300 wide, avail is 306 and
        // the accessory takes 20; a 25 percent column gets 286 * 25 / 100 = 71.5, cut to 71.
        // Cutting keeps columns on whole points and, for percentages totalling at most 100, within
        // the available width.
        const double share = std::trunc((avail - accessory) * proportions[position] / 100);
        const auto& label = m_labelFields[position];
        label->setFrame(Rect(m_leftMargin + x, 0, share, height));
        label->setFont(font);
        x += share;
    }
    for (std::size_t position = shown; position < m_labelFields.size(); ++position) m_labelFields[position]->setFrame(Rect{});
}
