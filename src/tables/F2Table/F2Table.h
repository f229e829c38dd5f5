#pragma once

#include <memory>
#include <vector>

#include "platform/app/Device.h"
#include "src/tables/F2Table/F2TableNode.h"

namespace platform::ui {
class TableView;
class View;
class ViewController;
}
class F2TableRow;
class F2TableSection;
class F2UserContext;

// A form, menu or settings screen described as sections of rows over prepared cells. Links run
// strongly downwards (table, sections, rows, cells) and weakly upwards; the showing screen sets
// `tableView`. Animated changes tell the table view row by row or section by section;
// non-animated section changes reload it. Iterating a table walks its sections. Main thread only.
class F2Table : public F2TableNode, public std::enable_shared_from_this<F2Table> {
public:
    using Sections = std::vector<std::shared_ptr<F2TableSection>>;

    // Always a plain F2Table.
    static std::shared_ptr<F2Table> tableWithTitle(std::optional<std::string> title);
    explicit F2Table(std::optional<std::string> title = std::nullopt);

    std::shared_ptr<F2TableSection> sectionAtIndex(std::size_t index) const;
    std::size_t sectionCount() const { return sections_.size(); }
    const Sections& sections() const { return sections_; }
    Sections::const_iterator begin() const { return sections_.begin(); }
    Sections::const_iterator end() const { return sections_.end(); }

    std::shared_ptr<F2TableSection> addSection(const std::shared_ptr<F2TableSection>& section, bool animated = false);
    // An index past the end appends.
    std::shared_ptr<F2TableSection> addSection(const std::shared_ptr<F2TableSection>& section, std::size_t index, bool animated);
    // `indexes` are positions in the resulting list, ascending, one per section.
    const Sections& addSections(const Sections& sections, const std::vector<std::size_t>& indexes, bool animated);
    void removeSection(const std::shared_ptr<F2TableSection>& section, bool animated);
    void removeSectionAtIndex(std::size_t index, bool animated);
    void removeSectionsInIndexSet(const std::vector<std::size_t>& indexes, bool animated);
    void removeAllSections() { sections_.clear(); }

    std::shared_ptr<platform::ui::TableView> tableView() const { return tableView_.lock(); }
    void setTableView(const std::shared_ptr<platform::ui::TableView>& tableView) { tableView_ = tableView; }
    std::shared_ptr<platform::ui::ViewController> viewController() const { return viewController_.lock(); }
    void setViewController(const std::shared_ptr<platform::ui::ViewController>& controller) { viewController_ = controller; }
    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    void setUserContext(std::weak_ptr<F2UserContext> context) { userContext_ = std::move(context); }
    std::shared_ptr<F2TableRow> parentRow() const { return parentRow_.lock(); }
    void setParentRow(const std::shared_ptr<F2TableRow>& row) { parentRow_ = row; }

    platform::InterfaceOrientationMask supportedInterfaceOrientations;
    std::shared_ptr<platform::ui::View> headerView;
    std::shared_ptr<platform::ui::View> footerView;

private:
    Sections sections_;
    std::weak_ptr<platform::ui::TableView> tableView_;
    std::weak_ptr<platform::ui::ViewController> viewController_;
    std::weak_ptr<F2UserContext> userContext_;
    std::weak_ptr<F2TableRow> parentRow_;
};
