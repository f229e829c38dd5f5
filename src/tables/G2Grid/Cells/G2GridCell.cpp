/*
 * Picks a cell class for a data model and routes border and background settings to a bordered view
 * made in the constructor. The class table is walked in order, and the first predicate that
 * accepts the model supplies the identifier under which the grid dequeues a cell. Border colours
 * are kept here and also pushed to the bordered view, while border bits, width and background
 * colour are held by that view alone.
 */
#include "src/tables/G2Grid/Cells/G2GridCell.h"

#include "src/tables/G2Grid/Cells/G2GridCellBackground.h"
#include "src/tables/G2Grid/Cells/G2GridCellDotPlot.h"
#include "src/tables/G2Grid/Cells/G2GridCellHiLo.h"
#include "src/tables/G2Grid/Cells/G2GridCellImage.h"
#include "src/tables/G2Grid/Cells/G2GridCellMarketData.h"
#include "src/tables/G2Grid/Cells/G2GridCellNewsHeat.h"
#include "src/tables/G2Grid/G2GridCellDataModel.h"
#include "src/tables/G2Grid/G2GridView.h"

namespace {

// T needs a `cellCanHandleDataModel` of its own, since the one inherited from G2GridCell refuses
// all data. The factory ignores the string it gets and builds T with its default arguments.
template <class T>
G2GridCell::CellClass gridCellClass() {
    return {T::identifier(), [](const G2GridCellDataModel& d) { return T::cellCanHandleDataModel(d); },
            [](const std::string&) -> std::shared_ptr<platform::ui::CollectionViewCell> { return std::make_shared<T>(); }};
}

}  // namespace

G2GridCell::G2GridCell(const platform::ui::Rect& frame) : G2GridViewCell(frame) {
    // Held in a member besides being the background view: a subclass may install another
    // background, as G2GridCellHeader does, and the setters below still need a target.
    borderedBackgroundView_ = G2GridCellBackground::create(contentView()->bounds());
    setBackgroundView(borderedBackgroundView_);
    setSelectedBackgroundView(platform::ui::View::create());
}

G2GridCell::~G2GridCell() = default;

const std::vector<G2GridCell::CellClass>& G2GridCell::availableCellClasses() {
    // Built once, on the first call. A class missing here is never picked for a model, and the
    // order decides when two classes accept the same one.
    static const std::vector<CellClass> classes = {gridCellClass<G2GridCellNewsHeat>(), gridCellClass<G2GridCellImage>(),
                                                   gridCellClass<G2GridCellHiLo>(), gridCellClass<G2GridCellDotPlot>(),
                                                   gridCellClass<G2GridCellMarketData>()};
    return classes;
}

std::shared_ptr<G2GridCell> G2GridCell::dequeueCellFromGridView(G2GridView& gridView,
                                                                const std::shared_ptr<G2GridCellDataModel>& data,
                                                                const G2GridViewIndexPath& indexPath) {
    // Callers must expect null: for missing data, for a model no class accepts, and for a dequeued
    // cell that is not a G2GridCell.
    if (!data) return nullptr;
    for (const auto& cellClass : availableCellClasses()) {
        if (!cellClass.cellCanHandleDataModel(*data)) continue;
        return std::dynamic_pointer_cast<G2GridCell>(gridView.dequeueReusableCellWithReuseIdentifier(cellClass.identifier, indexPath));
    }
    return nullptr;
}

// The base neither shows nor stores the model; an override has to call `setDataModel` itself.
void G2GridCell::setupWithDataModel(const std::shared_ptr<G2GridCellDataModel>& data, std::uint32_t column,
                                    const platform::ui::IndexPath& row) {
    (void)data;
    (void)column;
    (void)row;
}

std::uint32_t G2GridCell::cellBorder() const { return borderedBackgroundView_->cellBorder(); }
void G2GridCell::setCellBorder(std::uint32_t border) { borderedBackgroundView_->setCellBorder(border); }
double G2GridCell::cellBorderWidth() const { return borderedBackgroundView_->cellBorderWidth(); }
void G2GridCell::setCellBorderWidth(double width) { borderedBackgroundView_->setCellBorderWidth(width); }

// Overwrites the four sides too, so a differing side colour has to be set after this call.
void G2GridCell::setCellBorderColor(std::optional<Color> color) {
    cellBorderColor_ = color;
    setTopBorderColor(color);
    setRightBorderColor(color);
    setBottomBorderColor(color);
    setLeftBorderColor(color);
    borderedBackgroundView_->setCellBorderColor(color);
}

void G2GridCell::setTopBorderColor(std::optional<Color> color) {
    topBorderColor_ = color;
    borderedBackgroundView_->setTopBorderColorOverride(color);
}

void G2GridCell::setRightBorderColor(std::optional<Color> color) {
    rightBorderColor_ = color;
    borderedBackgroundView_->setRightBorderColorOverride(color);
}

void G2GridCell::setBottomBorderColor(std::optional<Color> color) {
    bottomBorderColor_ = color;
    borderedBackgroundView_->setBottomBorderColorOverride(color);
}

void G2GridCell::setLeftBorderColor(std::optional<Color> color) {
    leftBorderColor_ = color;
    borderedBackgroundView_->setLeftBorderColorOverride(color);
}

std::optional<platform::ui::Color> G2GridCell::backgroundColor() const { return borderedBackgroundView_->backgroundColor(); }

void G2GridCell::setBackgroundColor(std::optional<Color> color) { borderedBackgroundView_->setBackgroundColor(color); }

void G2GridCell::prepareForReuse() {
    G2GridViewCell::prepareForReuse();
    // Border bits and width are not reset here, but without a colour no line is drawn for them.
    setCellBorderColor(std::nullopt);
}
