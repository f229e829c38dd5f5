#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/ui/IndexPath.h"

namespace DurirUzidido::DataLayer {
class Alert;
}
namespace platform::ui {
class TableView;
}
class F2AlertCell;
class F2ALRTCell;
class F2ECOCell;
class F2NLRTCell;

// The one way screens get a bound alert cell and a row height: cells are dequeued by the class
// name of the alert's application, heights measured on one prototype per application (kept for
// the process). Main thread only.
class F2AlertCellFactory {
public:
    static F2AlertCellFactory& instance();

    // Dequeued under "F2ALRTCell", "F2NLRTCell", "F2ECOCell" (applications 0, 1, 2) or
    // "F2AlertCell", and bound to the alert.
    static std::shared_ptr<F2AlertCell> cellWithAlert(const DurirUzidido::DataLayer::Alert* alert, platform::ui::TableView& tableView,
                                                      const platform::ui::IndexPath& indexPath);
    // 0 for an alert of no known application.
    static float heightForAlert(const DurirUzidido::DataLayer::Alert* alert, platform::ui::TableView& tableView);
    // Whether the date falls on today, in the device's time zone.
    static bool isDateInToday(platform::Date date);
    // Makes the table dequeue cells of that class ("F2AlertCell", "F2ALRTCell", "F2NLRTCell",
    // "F2ECOCell") from its layout; other names are ignored.
    static void registerCellClass(platform::ui::TableView& tableView, const std::string& className);
    // A new cell of that class from its layout, or null for another name.
    static std::shared_ptr<F2AlertCell> cellOfClass(const std::string& className);

    std::shared_ptr<F2ALRTCell> alrtCell;
    std::shared_ptr<F2NLRTCell> nlrtCell;
    std::shared_ptr<F2ECOCell> ecoCell;

private:
    F2AlertCellFactory();
};
