/*
 * Turns a small grid into a fixed set of labels and lays them out by hand in two blocks. The three
 * grid callbacks all end in updateLabels, which creates the labels once, refills them on later
 * answers and marks the view for layout. The layout pass then runs recalculateLayout, which works
 * from the label widths that sizeToFit left behind. Until a grid with at least one row has arrived
 * there are no labels and the layout step is skipped. The date setter goes through the user
 * options and a refresh, so its result comes back by the same callbacks.
 */
#include "src/analysts/ui/F2ANRAnalyticsSummaryViewControllerPhone.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "src/analysts/F2ANRDateRange.h"
#include "src/datagrid/datagrid/F2GridViewData.h"
#include "src/datagrid/gridview/F2GridCellData.h"
#include "src/datagrid/marketview/F2MarketViewData.h"
#include "src/markets/MonSv/F2MonSvCore.h"
#include "src/markets/MonSv/F2MonSvOptionValue.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"
#include "src/theme/GlobalUI/UIFontF2Theme.h"

using platform::ui::Label;
using platform::ui::Rect;

namespace {

// Cuts towards zero, so 12.5 gives 12 and -3.5 gives -3; positions and gaps computed with it stay
// on whole points.
double whole(double value) { return std::trunc(value); }

}  // namespace

std::shared_ptr<F2ANRAnalyticsSummaryViewControllerPhone> F2ANRAnalyticsSummaryViewControllerPhone::initWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, const std::string&, const std::string&, bool requestGridData,
    const std::string& security) {
    return F2MonSvGridViewController::create<F2ANRAnalyticsSummaryViewControllerPhone>(
        userContext, {.title = "", .componentID = "ANR", .security = security, .requestGridData = requestGridData});
}

F2ANRAnalyticsSummaryViewControllerPhone::F2ANRAnalyticsSummaryViewControllerPhone(const std::shared_ptr<F2UserContext>& userContext)
    : F2MonSvGridViewController(userContext), m_dateRange(std::make_unique<F2ANRDateRange>()) {}

F2ANRAnalyticsSummaryViewControllerPhone::~F2ANRAnalyticsSummaryViewControllerPhone() = default;

void F2ANRAnalyticsSummaryViewControllerPhone::viewDidLoad() {
    // The labels are the whole display: none of the grid screen's own views.
    F2ViewController::viewDidLoad();
    // The width of 1 set here is kept: recalculateLayout changes the origin and the height but not
    // the width.
    m_separator = platform::ui::View::create(Rect{0, 0, 1, 1});
    m_separator->setBackgroundColor(UIColorF2Theme::F2gray6());
    m_separator->setOpaque(true);
    view()->addSubview(m_separator);
}

void F2ANRAnalyticsSummaryViewControllerPhone::viewWillLayoutSubviews() {
    F2MonSvGridViewController::viewWillLayoutSubviews();
    // Before the first filled grid there is nothing to place, and the separator keeps its initial
    // frame.
    if (m_labelsPopulated) recalculateLayout();
}

void F2ANRAnalyticsSummaryViewControllerPhone::updateLabels(F2GridViewData& grid) {
    const int rows = grid.dataRows();
    // A grid without rows leaves the labels as they are: earlier texts stay, and no labels are
    // created if there were none.
    if (rows <= 0) return;
    const int columns = grid.dataColumns();
    // Read once before the loops, because the first push_back makes m_labels non-empty while the
    // other seventeen labels are still to be created.
    const bool created = m_labels.empty();
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            if (created) m_labels.push_back(Label::create(Rect{}));
            // Labels are stored row by row, in the order the loops create them: row 4, column 2 is
            // label 4 * 3 + 2 = 14. recalculateLayout uses the same formula.
            const auto& label = m_labels[static_cast<std::size_t>(i * kColumns + j)];
            std::string text;
            if (i < rows && j < columns) {
                if (auto cell = grid.dataForDataCellAtRow(i, j)) text = cell->stringValue.value_or("");
            }
            label->setText(text);
            label->setBackgroundColor(platform::ui::Color::clear());
            if (j == 0) {
                label->setTextColor(UIColorF2Theme::F2white());
                label->setTextAlignment(platform::ui::TextAlignment::Left);
                label->setFont(UIFontF2Theme::F2avenirHeavy(11).value_or(platform::ui::Font::boldSystemFont(11)));
            } else {
                label->setTextColor(UIColorF2Theme::F2amber());
                label->setTextAlignment(platform::ui::TextAlignment::Right);
                label->setFont(UIFontF2Theme::F2kestrolanUnicodeI(11).value_or(platform::ui::Font::systemFont(11)));
            }
            // Needs the text and font set above. It also gives the label back its natural size,
            // which an earlier layout may have widened to the column or squeezed.
            label->sizeToFit();
            if (isViewLoaded()) view()->addSubview(label);
        }
    }
    m_labelsPopulated = m_labelsPopulated || created;
    // Leads to viewWillLayoutSubviews and from there to recalculateLayout, which places the labels
    // at their new sizes.
    if (isViewLoaded()) view()->setNeedsLayout();
}

void F2ANRAnalyticsSummaryViewControllerPhone::recalculateLayout() {
    if (m_labels.size() != static_cast<std::size_t>(kRows * kColumns) || !isViewLoaded()) return;
    auto L = [&](int r, int c) -> Label& { return *m_labels[static_cast<std::size_t>(r * kColumns + c)]; };
    auto width = [&](int r, int c) { return L(r, c).frame().width(); };
    auto setWidth = [&](int r, int c, double w) {
        Rect f = L(r, c).frame();
        f.size.width = std::max(0.0, w);
        L(r, c).setFrame(f);
    };
    auto setOrigin = [&](int r, int c, double x, double y) {
        Rect f = L(r, c).frame();
        f.origin = {x, y};
        L(r, c).setFrame(f);
    };
    const double m = m_leftRightMargin;
    const double t = m_topSpacing;
    const double V = view()->bounds().width();

    // 1. Each block's value columns share the width of their widest label, rounded up to a whole
    // point: labels measure in half points here, and a width with the half dropped would cut the
    // widest value ("59.…").
    for (int first : {0, 3}) {
        // Column 0 is left out, since captions keep their own widths. With value labels of 24.5,
        // 22 and 19 points, all three become 25 wide.
        for (int c = 1; c <= 2; ++c) {
            double widest = 0;
            for (int r = first; r < first + 3; ++r) widest = std::max(widest, width(r, c));
            for (int r = first; r < first + 3; ++r) setWidth(r, c, std::ceil(widest));
        }
    }
    // 2. Row widths and each block's key row (the first of the widest).
    auto rowWidth = [&](int r) { return whole(width(r, 0) + width(r, 1) + width(r, 2) + 10); };
    // The strict comparison keeps the first of equally wide rows. Starting at -1 makes sure the
    // key is set, as a row is at least the 10 points that separate its two value columns.
    auto widest = [&](int first, int& key) {
        double most = -1;
        for (int r = first; r < first + 3; ++r) {
            const double rw = rowWidth(r);
            if (rw > most) {
                most = rw;
                key = r;
            }
        }
        return most;
    };
    int a = 0, b = 3;
    const double A = widest(0, a);
    // Not const, unlike A: only the right block gives up width in step 4.
    double B = widest(3, b);
    // 3. Free space.
    auto freeSpace = [&] { return whole(V - A - B - 2 * whole(m)); };
    // For a view 320 wide, blocks of 130 and 140 and margins of 10, this is 320 - 130 - 140 - 20 =
    // 30.
    double g = freeSpace();
    // 4. Squeeze the right block's captions only, never below nothing.
    if (g <= 9) {
        // Brings the free space up to 10: with 4 points left, d is 6, the key caption and B lose 6
        // each, and the new free space is 10.
        const double d = 10 - g;
        setWidth(b, 0, width(b, 0) - d);
        B -= d;
        // The other rows of the block must fit the reduced width too; each one that is wider loses
        // its excess from the caption, so the values keep their full width.
        for (int r = 3; r < 6; ++r) {
            const double rw = rowWidth(r);
            if (rw > B) setWidth(r, 0, width(r, 0) - (rw - B));
        }
        g = freeSpace();
    }
    // 5. Spacing.
    const double e = whole(g * 0.3 * 0.5);
    // What remains between the blocks once each has a caption-to-value gap of e. With 30 free, e
    // is 4 (4.5 cut) and s is 22.
    double s = g - 2 * e;
    double x = whole(m);
    // With plenty of room both blocks move 10 points inwards: the left one through x, the right
    // one because s loses 20 while x gains 10. With 190 free, e is 28 and s falls from 134 to 114.
    if (s >= 101) {
        x += 10;
        s -= 20;
    }
    // 6 and 7. The two blocks.
    auto layBlock = [&](int first, int key, double left, double top) {
        setOrigin(first, 0, left, top);
        // The key caption must be at its left edge before the loop starts: every row places its
        // values after that caption's right edge, and the key row may be the last one to be laid
        // out.
        setOrigin(key, 0, left, L(key, 0).frame().minY());
        for (int r = first; r < first + 3; ++r) {
            // Below the previous row's tallest label: an empty value label has no height of its own.
            const double rowTop =
                r == first ? top : std::max({L(r - 1, 0).frame().maxY(), L(r - 1, 1).frame().maxY(), L(r - 1, 2).frame().maxY()});
            setOrigin(r, 0, left, rowTop);
            setOrigin(r, 1, L(key, 0).frame().maxX() + e, rowTop);
            setOrigin(r, 2, L(r, 1).frame().maxX() + 10, rowTop);
        }
    };
    layBlock(0, a, x, whole(t));
    // With A 130, e 4, s 22 and x 10 the right block starts at 166. Its own width is 140 + 4, so
    // it ends at 310 and leaves the margin of 10 in a view of 320.
    layBlock(3, b, A + e + s + x, L(0, 0).frame().minY());
    // 8. The separator midway between the left block's last value and the right block's captions.
    if (m_separator) {
        Rect f = m_separator->frame();
        f.origin.y = L(3, 0).frame().minY();
        f.size.height = std::max({L(2, 0).frame().maxY(), L(2, 1).frame().maxY(), L(2, 2).frame().maxY()}) - L(3, 0).frame().minY();
        // With the left block ending at 144 and the right one starting at 166, the line stands at
        // 155.
        f.origin.x = (L(2, 2).frame().maxX() + L(3, 0).frame().minX()) * 0.5;
        m_separator->setFrame(f);
    }
}

void F2ANRAnalyticsSummaryViewControllerPhone::setAsOfDateOption(platform::Date date) {
    F2MonSvOption option(kAsOfDateOptionId, F2MonSvOptionValueTypeDate, {platform::Value(date)});
    std::optional<F2MonSvOption> current;
    // Looks the option up by its id, so its place in the list does not matter; the first match
    // counts. This has to happen before updateUserOptions, or the old date could no longer be
    // compared.
    for (const F2MonSvOption& o : gridOptions()) {
        if (o.optionID == kAsOfDateOptionId) {
            current = o;
            break;
        }
    }
    updateUserOptions({option});
    if (!current || !current->isEqual(option)) refresh(true);
}

std::optional<platform::Date> F2ANRAnalyticsSummaryViewControllerPhone::maxAsOfDate() const {
    // The local keeps the definitions alive while the date range reads them through a plain
    // pointer.
    const auto defs = core()->optionDefs();
    return m_dateRange->maxAsOfDateFromOptionDefList(defs.get());
}

std::optional<platform::Date> F2ANRAnalyticsSummaryViewControllerPhone::minAsOfDate() const {
    const auto defs = core()->optionDefs();
    return m_dateRange->minAsOfDateFromOptionDefList(defs.get());
}

void F2ANRAnalyticsSummaryViewControllerPhone::didGetLayoutsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData,
                                                                         const std::optional<std::string>& gridID,
                                                                         const std::optional<std::string>& gridName,
                                                                         const std::vector<F2MonSvOption>& options,
                                                                         platform::Date requestDate) {
    F2MonSvGridViewController::didGetLayoutsWithGridData(gridData, gridID, gridName, options, requestDate);
    // The base class has handled the answer by now. Without grid data the labels keep what they
    // show; the two callbacks below follow the same rule.
    if (gridData) updateLabels(*gridData);
}

void F2ANRAnalyticsSummaryViewControllerPhone::didGetLayoutDetailsWithGridData(const std::shared_ptr<F2MarketViewData>& gridData,
                                                                               const std::optional<std::string>& gridID,
                                                                               const std::optional<std::string>& gridName,
                                                                               const std::vector<F2MonSvOption>& options,
                                                                               platform::Date requestDate) {
    F2MonSvGridViewController::didGetLayoutDetailsWithGridData(gridData, gridID, gridName, options, requestDate);
    if (gridData) updateLabels(*gridData);
}

void F2ANRAnalyticsSummaryViewControllerPhone::didGetGridData(const std::shared_ptr<F2MarketViewData>& gridData,
                                                              const std::string& gridID, const std::optional<std::string>& gridName,
                                                              const std::vector<F2MonSvOption>& options, platform::Date requestDate) {
    F2MonSvGridViewController::didGetGridData(gridData, gridID, gridName, options, requestDate);
    if (gridData) updateLabels(*gridData);
}
