/*
 * Picks the cell kind for an alert by its application id, both for the cell a table shows and for
 * the height of its row. A table needs its class names registered through registerCellClass before
 * cellWithAlert dequeues from it. Heights come from prototype cells held by the shared instance,
 * which measure an alert without being bound to it.
 */
#include "src/alerts/ui/Cells/F2AlertCellFactory.h"

#include "platform/text/Calendar.h"
#include "platform/ui/TableView.h"
#include "src/alerts/DataLayer/Alert.h"
#include "src/alerts/ui/Cells/F2ALRTCell.h"
#include "src/alerts/ui/Cells/F2AlertCell.h"
#include "src/alerts/ui/Cells/F2ECOCell.h"
#include "src/alerts/ui/Cells/F2NLRTCell.h"
#include "src/foundation/ui/kxlib/F2UtilsView.h"

using namespace platform::ui;

F2AlertCellFactory& F2AlertCellFactory::instance() {
    static F2AlertCellFactory shared;
    return shared;
}

// The prototypes load on the first call of instance(). If a layout throws, the shared instance is
// not made and the next call tries again.
F2AlertCellFactory::F2AlertCellFactory()
    : alrtCell(F2ALRTCell::cell()), nlrtCell(F2NLRTCell::cell()), ecoCell(F2ECOCell::cell()) {}

namespace {

const char* identifierFor(const DurirUzidido::DataLayer::Alert* alert) {
    // A null alert counts as -1 and gets the error cell, like an unknown id. The ids here and in
    // heightForAlert must stay in step, or a row is measured as another kind.
    switch (alert ? alert->GetAppId() : -1) {
    case 0: return F2ALRTCell::kReuseIdentifier;
    case 1: return F2NLRTCell::kReuseIdentifier;
    case 2: return F2ECOCell::kReuseIdentifier;
    default: return F2AlertCell::kReuseIdentifier;
    }
}

}  // namespace

std::shared_ptr<F2AlertCell> F2AlertCellFactory::cellOfClass(const std::string& className) {
    if (className == F2ALRTCell::kReuseIdentifier) return F2ALRTCell::cell();
    if (className == F2NLRTCell::kReuseIdentifier) return F2NLRTCell::cell();
    if (className == F2ECOCell::kReuseIdentifier) return F2ECOCell::cell();
    if (className == F2AlertCell::kReuseIdentifier) return F2AlertCell::cellFromLayout();
    return nullptr;
}

void F2AlertCellFactory::registerCellClass(TableView& tableView, const std::string& className) {
    // The check builds a cell and drops it, so a layout that cannot be loaded fails here rather
    // than at the first dequeue.
    if (!cellOfClass(className)) return;
    // The name is captured by value because the table keeps the maker after this call returns.
    tableView.registerCellClass(className, [className](const std::string&) -> std::shared_ptr<TableViewCell> { return cellOfClass(className); });
}

std::shared_ptr<F2AlertCell> F2AlertCellFactory::cellWithAlert(const DurirUzidido::DataLayer::Alert* alert, TableView& tableView,
                                                               const IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<F2AlertCell>(tableView.dequeueReusableCell(identifierFor(alert), indexPath));
    // A dequeued cell of another class casts to null, and the caller gets that null.
    if (cell) cell->configureWithAlert(alert);
    return cell;
}

float F2AlertCellFactory::heightForAlert(const DurirUzidido::DataLayer::Alert* alert, TableView& tableView) {
    auto& factory = instance();
    std::shared_ptr<F2AlertCell> prototype;
    switch (alert ? alert->GetAppId() : -1) {
    case 0: prototype = factory.alrtCell; break;
    case 1: prototype = factory.nlrtCell; break;
    case 2: prototype = factory.ecoCell; break;
    default: return 0;
    }
    // The width goes first because sizeWithAlert wraps text to the cell's bounds: in a table 320
    // wide, a market alert's text is measured at 320 less ACHorizontalMarginDouble.
    F2Utils::setWidth(prototype.get(), tableView.frame().size.width);
    return static_cast<float>(prototype->sizeWithAlert(alert).height);
}

bool F2AlertCellFactory::isDateInToday(platform::Date date) { return platform::text::Calendar::isSameDay(platform::Date::now(), date); }
