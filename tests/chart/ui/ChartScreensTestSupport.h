#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "src/foundation/kxlib/F2DeviceSystemVersion.h"
#include "src/home/autocomplete/F2AutoCompleteRow.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2Table/F2Table.h"
#include "src/tables/F2Table/F2TableRow.h"
#include "src/tables/F2Table/F2TableSection.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/tables/screens/F2TableViewController.h"
#include "src/theme/F2Theme/F2Theme.h"
#include "src/theme/F2Theme/F2ThemePad.h"
#include "src/theme/F2Theme/KXTheme.h"
#include "testing/harness/ScreenHarness.h"

namespace chart_screens_test {

// A phone or pad with the idiom's theme current and a user context without a session.
class ScreensScope {
public:
    // The harness is created in the initialiser list, ahead of the version reset, the theme and
    // the user context, so the chosen device is in place when those are set up.
    explicit ScreensScope(bool pad = false, platform::DeviceOrientation orientation = platform::DeviceOrientation::Portrait)
        : harness_(std::make_unique<testing_support::ScreenHarness>(options(pad, orientation))) {
        F2DeviceSystemVersionResetForTesting();
        KXTheme::setTheme(pad ? std::shared_ptr<KXTheme>(F2ThemePad::create()) : std::shared_ptr<KXTheme>(F2Theme::create()));
        context_ = F2UserContext::create({});
    }
    // Undoes the constructor's work in reverse: theme, context, then harness. The version reset is
    // repeated once the harness is gone, so the next scope starts afresh.
    ~ScreensScope() {
        KXTheme::setTheme(nullptr);
        context_.reset();
        harness_.reset();
        F2DeviceSystemVersionResetForTesting();
    }
    testing_support::ScreenHarness& harness() { return *harness_; }
    const std::shared_ptr<F2UserContext>& context() const { return context_; }

    // The screen at the root of a navigation controller, shown.
    std::shared_ptr<platform::ui::NavigationController> showInNavigation(const std::shared_ptr<platform::ui::ViewController>& root) {
        navigation_ = platform::ui::NavigationController::create(root);
        harness_->show(navigation_);
        return navigation_;
    }
    const std::shared_ptr<platform::ui::NavigationController>& navigation() const { return navigation_; }
    // Null before showInNavigation has been called, and also when the screen on top is not a table
    // screen.
    std::shared_ptr<F2TableViewController> topTableScreen() const {
        return navigation_ ? std::dynamic_pointer_cast<F2TableViewController>(navigation_->topViewController()) : nullptr;
    }

private:
    // Static because it runs in the constructor's initialiser list, before any member exists.
    static testing_support::ScreenHarness::Options options(bool pad, platform::DeviceOrientation orientation) {
        auto o = pad ? testing_support::ScreenHarness::Options::pad() : testing_support::ScreenHarness::Options::phone();
        o.orientation = orientation;
        return o;
    }
    std::unique_ptr<testing_support::ScreenHarness> harness_;
    std::shared_ptr<F2UserContext> context_;
    std::shared_ptr<platform::ui::NavigationController> navigation_;
};

inline std::shared_ptr<F2AutoCompleteRow> ComparisonRow(const std::string& keyword, const std::string& description = "") {
    // An empty description is replaced by the keyword plus " Corp", so "IBM US Equity" gets "IBM
    // US Equity Corp".
    platform::Value::Dictionary d{{"sectionHeading", platform::Value(std::string(F2AutoCompleteRow::kSecuritiesSectionHeading))},
                                  {"keyword", platform::Value(keyword)},
                                  {"userDescription", platform::Value(description.empty() ? keyword + " Corp" : description)}};
    return F2AutoCompleteRow::createFromValue(platform::Value(d));
}

inline std::string Detail(const std::shared_ptr<F2TableRow>& row) {
    return row && row->cell() && row->cell()->detailTextLabel() ? row->cell()->detailTextLabel()->text() : std::string("<none>");
}

inline std::string Label(const std::shared_ptr<F2TableRow>& row) {
    return row && row->cell() && row->cell()->textLabel() ? row->cell()->textLabel()->text() : std::string("<none>");
}

// The first row of the table whose cell's title is `text`.
inline std::shared_ptr<F2TableRow> RowTitled(const F2Table& table, const std::string& text) {
    for (const auto& section : table) {
        for (const auto& row : *section) {
            if (Label(row) == text) return row;
        }
    }
    // No title matched. Callers that dereference the result at once rely on the row being there.
    return nullptr;
}

}  // namespace chart_screens_test
