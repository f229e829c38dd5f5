#pragma once

#include <memory>
#include <optional>

#include "platform/ui/TableViewDataSource.h"
#include "src/dataservices/Request/F2Pair.h"

class F2Segue;
class F2TableView;
class F2UserContext;

// The table of a research bit's links: one row per link showing its title, 44 points high; a
// row's segue runs the link's command inside the current app.
class F2QJMarkupBitDataSource : public platform::ui::TableViewDataSource {
public:
    static constexpr double kRowHeight = 44;
    static constexpr const char* kReuseIdentifier = "defaultF2TableViewCell";
    // Opens the target inside the current app.
    static constexpr unsigned kLandingMode = 1;

    static std::shared_ptr<F2QJMarkupBitDataSource> initWithLinks(F2Pair::Array links, std::weak_ptr<F2UserContext> userContext);

    // None for a row outside the links, a link whose command is no text, a command no parser
    // takes, or once the user context is gone.
    std::shared_ptr<F2Segue> segueForRowAtIndexPath(const platform::ui::IndexPath& indexPath) const;

    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    double heightForRow(const platform::ui::IndexPath&) const { return kRowHeight; }

    const F2Pair::Array& links() const { return links_; }
    void setLinks(F2Pair::Array links) { links_ = std::move(links); }
    const std::shared_ptr<F2TableView>& tableView() const { return tableView_; }
    void setTableView(std::shared_ptr<F2TableView> tableView) { tableView_ = std::move(tableView); }
    std::shared_ptr<F2UserContext> userContext() const { return userContext_.lock(); }
    void setUserContext(std::weak_ptr<F2UserContext> userContext) { userContext_ = std::move(userContext); }

private:
    F2Pair::Array links_;
    std::shared_ptr<F2TableView> tableView_;
    std::weak_ptr<F2UserContext> userContext_;
};
