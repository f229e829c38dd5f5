#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/IndexPath.h"

namespace platform::ui {
class TableView;
class TableViewCell;
class View;
}
class F2Table;
class F2TableRow;
class F2TableSection;

// How the table screens answer a table view from a model: counts, titles, heights, spacer views,
// cells and selection. `noteWidthInset` is what the footer notes lose of the table's width.
namespace f2tables {

inline constexpr const char* kSpacerIdentifier = "m_spacerIdentifier";

std::shared_ptr<F2TableRow> modelRow(const F2Table* table, const platform::ui::IndexPath& indexPath);
std::size_t modelSectionCount(const F2Table* table);
std::size_t modelRowCount(const F2Table* table, std::size_t section);
std::optional<std::string> modelHeaderTitle(const F2Table* table, std::size_t section);
std::optional<std::string> modelFooterTitle(const F2Table* table, std::size_t section);
std::shared_ptr<platform::ui::View> modelHeaderView(const F2Table* table, platform::ui::TableView& view, std::size_t section);
std::optional<double> modelHeaderHeight(const F2Table* table, std::size_t section);
std::shared_ptr<platform::ui::View> modelFooterView(const F2Table* table, platform::ui::TableView& view, std::size_t section);
std::optional<double> modelFooterHeight(const F2Table* table, platform::ui::TableView& view, std::size_t section, double noteWidthInset);
std::optional<double> modelRowHeight(const F2Table* table, const platform::ui::IndexPath& indexPath);
// Writes the row's index path and runs its `didReload`; the row's own cell.
std::shared_ptr<platform::ui::TableViewCell> modelCell(const F2Table* table, const platform::ui::IndexPath& indexPath);
// Registers the spacer views' class with the table view.
void registerSpacer(platform::ui::TableView& view);
// Binds a model to a table view: the model's `tableView`, a reload, the header and footer views
// (an empty 100 × 10 footer under a last section with a note, unless one is set).
void bindModel(F2Table& table, platform::ui::TableView& view);

}  // namespace f2tables
