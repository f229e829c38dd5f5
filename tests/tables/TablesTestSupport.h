#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"
#include "testing/harness/ScreenHarness.h"

class F2TableView;

namespace tables_test {

// Rows per section, optional titles, and themed value-1 cells titled "s.r" unless `make` says.
class RowsSource : public platform::ui::TableViewDataSource {
public:
    explicit RowsSource(std::vector<std::size_t> rows) : rows(std::move(rows)) {}

    std::size_t numberOfSections(platform::ui::TableView&) override { return rows.size(); }
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t section) override { return rows.at(section); }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, const platform::ui::IndexPath& ip) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView&, std::size_t section) override {
        return section < headers.size() ? headers[section] : std::nullopt;
    }
    std::optional<std::string> titleForFooter(platform::ui::TableView&, std::size_t section) override {
        return section < footers.size() ? footers[section] : std::nullopt;
    }

    std::vector<std::size_t> rows;
    std::vector<std::optional<std::string>> headers;
    std::vector<std::optional<std::string>> footers;
    std::function<std::shared_ptr<platform::ui::TableViewCell>(platform::ui::TableView&, const platform::ui::IndexPath&)> make;
};

// Writes down what it is told: "tap 0.1", "select 0.1", "willDeselect 0.1", "header 2".
class RecordingDelegate : public F2TableViewDelegate {
public:
    void didTapRowAtIndexPath(F2TableView&, const platform::ui::IndexPath& ip) override { events.push_back("tap " + name(ip)); }
    void didTapHeaderForSection(F2TableView&, std::size_t section) override { events.push_back("header " + std::to_string(section)); }
    void didSelect(platform::ui::TableView&, const platform::ui::IndexPath& ip) override { events.push_back("select " + name(ip)); }

    static std::string name(const platform::ui::IndexPath& ip) { return std::to_string(ip.section()) + "." + std::to_string(ip.row()); }
    std::vector<std::string> events;
};

// The same, and it lets every deselection through.
class DeselectingDelegate : public RecordingDelegate {
public:
    std::optional<platform::ui::IndexPath> willDeselect(platform::ui::TableView&, const platform::ui::IndexPath& ip) override {
        events.push_back("willDeselect " + name(ip));
        return ip;
    }
};

// A phone or pad harness with the theme of that idiom made current.
testing_support::ScreenHarness::Options tableOptions(bool pad = false, const std::string& systemVersion = "12.0");

class TableScope {
public:
    explicit TableScope(const testing_support::ScreenHarness::Options& options = tableOptions());
    ~TableScope();
    testing_support::ScreenHarness& harness() { return *harness_; }

    // A table of that style filling a root view, shown and laid out.
    std::shared_ptr<F2TableView> showTable(platform::ui::TableViewStyle style, const std::shared_ptr<RowsSource>& source,
                                           const std::shared_ptr<platform::ui::TableViewDelegate>& delegate = nullptr,
                                           double width = 0);

private:
    std::unique_ptr<testing_support::ScreenHarness> harness_;
};

}  // namespace tables_test
