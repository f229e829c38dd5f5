/*
 * Fills five pairs of name and value labels from a grid and lays them out in two blocks, rows 0
 * and 1 left of a separator and rows 2 to 4 right of it. Grid data arrives through three
 * callbacks, which run the base handling first and then pass the grid to the label update. That
 * update sets texts, sizes the labels and then places them, because the right-aligned positions
 * are worked out from the finished widths. A layout pass repeats the placing alone, using the
 * sizes the last update left.
 */
#include "src/analysts/ui/F2AnalystCoverageSummaryViewController.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Device.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/datagrid/datagrid/F2GridViewData.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Label;
using platform::ui::Rect;

namespace {

void setTop(platform::ui::View& v, double top) {
    Rect f = v.frame();
    f.origin.y = top;
    v.setFrame(f);
}
void setLeft(platform::ui::View& v, double left) {
    Rect f = v.frame();
    f.origin.x = left;
    v.setFrame(f);
}
// Moves the view without resizing it, so the width must be final before the call: a width of 40
// with right edge 150 gives x = 110.
void setRight(platform::ui::View& v, double right) {
    Rect f = v.frame();
    f.origin.x = right - f.width();
    v.setFrame(f);
}
void setWidth(platform::ui::View& v, double width) {
    Rect f = v.frame();
    f.size.width = width;
    v.setFrame(f);
}

}  // namespace

std::shared_ptr<F2AnalystCoverageSummaryViewController> F2AnalystCoverageSummaryViewController::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string& title, const std::string& componentID,
    const std::string& layoutID, const std::string& gridID, const std::optional<std::string>& security) {
    return F2MonSvGridViewController::create<F2AnalystCoverageSummaryViewController>(
        userContext, {.title = title, .componentID = componentID, .security = security, .layoutID = layoutID, .gridID = gridID});
}

F2AnalystCoverageSummaryViewController::F2AnalystCoverageSummaryViewController(const std::shared_ptr<F2UserContext>& userContext)
    : F2MonSvGridViewController(userContext) {
    // The labels exist from construction on, not from view loading, so grid data can be written
    // into them before there is a view. The accessors and the update index these vectors by row
    // without a check, which relies on exactly kRows entries in both.
    for (int r = 0; r < kRows; ++r) {
        m_names.push_back(Label::create(Rect{}));
        m_values.push_back(Label::create(Rect{}));
    }
    m_separator = platform::ui::View::create(Rect{0, 0, 1, 1});
}

F2AnalystCoverageSummaryViewController::~F2AnalystCoverageSummaryViewController() = default;

void F2AnalystCoverageSummaryViewController::viewDidLoad() {
    // The labels are the whole panel: none of the grid screen's own views.
    F2ViewController::viewDidLoad();
    const double size = platform::Device::current().idiom() == platform::Device::Idiom::Pad ? 13 : 11;
    for (int r = 0; r < kRows; ++r) {
        m_names[r]->setTextColor(UIColorF2Theme::F2white());
        // The plain system font steps in when the themed one is unavailable; the same holds for
        // the values below.
        m_names[r]->setFont(UIFontF2Theme::F2avenirHeavy(size).value_or(platform::ui::Font::boldSystemFont(size)));
        m_names[r]->setBackgroundColor(platform::ui::Color::clear());
        m_values[r]->setFont(UIFontF2Theme::F2kestrolanUnicodeI(size).value_or(platform::ui::Font::systemFont(size)));
        m_values[r]->setBackgroundColor(platform::ui::Color::clear());
        // Values are later widened to a common width, so the text must hug the right edge for the
        // figures in a block to line up.
        m_values[r]->setTextAlignment(platform::ui::TextAlignment::Right);
    }
    m_separator->setBackgroundColor(UIColorF2Theme::F2gray6());
    m_separator->setOpaque(true);
    auto root = view();
    for (int r = 0; r < 2; ++r) {
        root->addSubview(m_names[r]);
        root->addSubview(m_values[r]);
    }
    root->addSubview(m_separator);
    for (int r = 2; r < kRows; ++r) {
        root->addSubview(m_names[r]);
        root->addSubview(m_values[r]);
    }
    // Sizes may already be set by data that came before the view, when placing was skipped; this
    // call makes up for it.
    setupLabelPositions();
}

void F2AnalystCoverageSummaryViewController::viewWillLayoutSubviews() { setupLabelPositions(); }

// Works from top left to bottom right, with later labels reading the frames of earlier ones, so
// the order of the calls matters. Only origins change here; widths and heights come from the label
// update.
void F2AnalystCoverageSummaryViewController::setupLabelPositions() {
    if (!isViewLoaded()) return;
    const double W = view()->bounds().width();
    const double H = view()->bounds().height();
    const double half = W * 0.5;
    auto& coverage = *m_names[0];
    auto& coverageValue = *m_values[0];
    // Centres a block of three value rows, the taller of the two blocks. With H = 100 and values
    // 16 high, top is (100 - 48) / 2 = 26; with H = 40 it would be -4, and the clamp below keeps
    // the first row at 0.
    const double top = (H - 3 * m_values[2]->frame().height()) * 0.5;
    setTop(coverage, top > 0 ? top : 0);
    setLeft(coverage, 10);
    setTop(coverageValue, coverage.frame().minY());
    // The left block ends 10 points short of the middle and the right block starts 10 points after
    // it, which leaves the separator a margin on both sides.
    setRight(coverageValue, half - 10);
    setTop(*m_names[1], coverage.frame().maxY());
    setLeft(*m_names[1], coverage.frame().minX());
    setTop(*m_values[1], m_names[1]->frame().minY());
    setRight(*m_values[1], coverageValue.frame().maxX());
    setTop(*m_separator, coverageValue.frame().minY());
    setLeft(*m_separator, half);
    // Row 2 starts the second block, so it goes back up to the height of row 0 instead of
    // following row 1.
    setTop(*m_names[2], coverageValue.frame().minY());
    setLeft(*m_names[2], half + 10);
    setTop(*m_values[2], m_names[2]->frame().minY());
    setRight(*m_values[2], W - 10);
    // The remaining rows stack under row 2: a name starts where the name above ends, and its value
    // takes the same top and the right edge of row 2's value.
    for (int r = 3; r < kRows; ++r) {
        setTop(*m_names[r], m_names[r - 1]->frame().maxY());
        setLeft(*m_names[r], m_names[r - 1]->frame().minX());
        setTop(*m_values[r], m_names[r]->frame().minY());
        setRight(*m_values[r], m_values[2]->frame().maxX());
    }
    recalculateWidthAndPosition();
}

// Shrinks the view to the span from the first name to the last value; on the pad the frame is left
// alone. With labels 16 high and a top of 26, the last value ends at 74, so the height becomes 48.
// A layout at that height then computes a top of 0, so the result is stable.
void F2AnalystCoverageSummaryViewController::recalculateWidthAndPosition() {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad || !isViewLoaded()) return;
    Rect f = view()->frame();
    // Index 4 is the last row, kRows - 1, and has to follow if the number of rows changes.
    f.size.height = m_values[4]->frame().maxY() - m_names[0]->frame().minY();
    view()->setFrame(f);
}

// Writes the grid's first two columns into the labels. A missing cell or one without a string
// gives an empty text, so nothing from an earlier grid stays behind.
void F2AnalystCoverageSummaryViewController::updateLabels(F2GridViewData& grid) {
    for (int r = 0; r < kRows; ++r) {
        auto name = grid.dataForDataCellAtRow(r, 0);
        auto value = grid.dataForDataCellAtRow(r, 1);
        m_names[r]->setText(name ? name->stringValue.value_or("") : "");
        m_names[r]->sizeToFit();
        m_values[r]->setText(value ? value->stringValue.value_or("") : "");
        // The server's colour; amber, the grids' own value colour, where it gives none.
        m_values[r]->setTextColor(value && value->colorOverride ? *value->colorOverride : UIColorF2Theme::F2amber());
        m_values[r]->sizeToFit();
        // By row 1 both values of the left block have been fitted to their texts, so the wider one
        // can set the width for the two.
        if (r == 1) {
            const double widest = std::max(m_values[0]->frame().width(), m_values[1]->frame().width());
            setWidth(*m_values[0], widest);
            setWidth(*m_values[1], widest);
        }
    }
    // The right block gets its own common width, measured only after the loop has fitted its three
    // values. Widths of 31.2, 40.5 and 28 make all three 41.
    double widest = 0;
    for (int r = 2; r < kRows; ++r) widest = std::max(widest, m_values[r]->frame().width());
    // A whole number of points, rounded up: cut down, the widest value would no longer fit its text.
    for (int r = 2; r < kRows; ++r) setWidth(*m_values[r], std::ceil(widest));
    // The separator spans the three rows of the right block, so its height is taken after the
    // values have been fitted.
    Rect f = m_separator->frame();
    f.size.height = 3 * m_values[2]->frame().height();
    m_separator->setFrame(f);
    // Right edges depend on the widths just set, so the labels are placed again at once; before
    // the view is loaded this call does nothing.
    setupLabelPositions();
    if (isViewLoaded()) view()->setNeedsLayout();
}

void F2AnalystCoverageSummaryViewController::didGetLayoutsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData,
                                                                       const std::optional<std::string>& gridID,
                                                                       const std::optional<std::string>& gridName,
                                                                       const std::vector<F2MonSvOption>& options,
                                                                       platform::Date requestDate) {
    F2MonSvGridViewController::didGetLayoutsWithGridData(gridData, gridID, gridName, options, requestDate);
    // Without a grid the labels keep what they last showed.
    if (gridData) updateLabels(*gridData);
}

void F2AnalystCoverageSummaryViewController::didGetLayoutDetailsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData,
                                                                             const std::optional<std::string>& gridID,
                                                                             const std::optional<std::string>& gridName,
                                                                             const std::vector<F2MonSvOption>& options,
                                                                             platform::Date requestDate) {
    F2MonSvGridViewController::didGetLayoutDetailsWithGridData(gridData, gridID, gridName, options, requestDate);
    // The details callback refreshes the labels the same way, so whichever callback comes last
    // decides what is shown.
    if (gridData) updateLabels(*gridData);
}

void F2AnalystCoverageSummaryViewController::didGetGridData(const std::shared_ptr<F2MarketViewData>& gridData,
                                                            const std::string& gridID, const std::optional<std::string>& gridName,
                                                            const std::vector<F2MonSvOption>& options, platform::Date requestDate) {
    F2MonSvGridViewController::didGetGridData(gridData, gridID, gridName, options, requestDate);
    // Later deliveries of grid data take this path, again with the base class served first.
    if (gridData) updateLabels(*gridData);
}
