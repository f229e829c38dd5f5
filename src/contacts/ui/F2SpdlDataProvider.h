#pragma once

#include <memory>

#include "src/contacts/ui/SpdlDataProvider.h"

// The address-book entry provider with its own look, so a table can use it directly: amber
// upper-case section headers, key and value cells (two counter columns for the statistics), one
// plain cell per group member, rows as tall as their values.
class F2SpdlDataProvider : public SpdlDataProvider {
public:
    static constexpr double kHeaderHeight = 20;
    static constexpr double kMeasureWidth = 275;

    static std::shared_ptr<F2SpdlDataProvider> initWithContact(std::shared_ptr<const MSG::cContact> contact,
                                                               std::shared_ptr<MSG::cContactHandler> handler,
                                                               std::weak_ptr<F2UserContext> userContext = {});
    using SpdlDataProvider::SpdlDataProvider;

    std::shared_ptr<platform::ui::View> createSectionHeader(const std::string& text) override;
    std::shared_ptr<platform::ui::View> viewForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<double> heightForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
};
