#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class TableView;
class TableViewCell;
}  // namespace platform::ui
class F2QJOverviewDataSourceSectionDelegate;
class F2Segue;

// One section of an overview table: a query string's headlines (kind 0 as rows, kind 1 as one
// chapter), a research chapter (2) or a data grid (3). It answers the table's questions for its
// section and loads itself when asked, telling the completion whether it loaded.
class F2QJOverviewDataSourceSection {
public:
    using Completion = std::function<void(bool loaded)>;

    virtual ~F2QJOverviewDataSourceSection() = default;

    virtual std::int32_t typeOfSection() const = 0;
    virtual std::int32_t numberOfRowsInSection() const = 0;
    virtual std::optional<std::string> titleForHeaderInSection() const = 0;
    virtual float heightForRow(platform::ui::TableView& tableView, std::uint32_t row) = 0;
    virtual std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, std::uint32_t row) = 0;
    virtual void loadSectionForce(bool force, Completion completion) = 0;

    std::shared_ptr<F2QJOverviewDataSourceSectionDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<F2QJOverviewDataSourceSectionDelegate> delegate) { delegate_ = std::move(delegate); }
    std::uint32_t sectionIndex() const { return sectionIndex_; }
    void setSectionIndex(std::uint32_t index) { sectionIndex_ = index; }

    // The segue of a tap on the header, and of a row; none by default.
    virtual std::shared_ptr<F2Segue> segueForSection() { return nullptr; }
    virtual std::shared_ptr<F2Segue> segueForRow(std::uint32_t row) {
        (void)row;
        return nullptr;
    }

protected:
    // Asks the table to redraw.
    void reload();

private:
    std::weak_ptr<F2QJOverviewDataSourceSectionDelegate> delegate_;
    std::uint32_t sectionIndex_ = 0;
};
