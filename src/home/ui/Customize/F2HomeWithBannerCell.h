#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "src/home/ui/Customize/F2HomeWithoutBannerCell.h"

class F2TableView;
class F2HomeWithBannerCell;

class F2HomeWithBannerCellDelegate {
public:
    virtual ~F2HomeWithBannerCellDelegate() = default;
    // The "Content" row of the cell was chosen: the user wants to pick the banner's content.
    virtual void homeBannerCellDidSelectMessageFolder(F2HomeWithBannerCell& cell) = 0;
};

// The "with banner" option of "Customize Home", laid out by the layout file
// "F2HomeWithBannerCell": the checkbox of the option plus a small inner table with one section,
// "Content", whose single row shows the banner's `text` and `detailText`. Choosing that row tells
// the delegate. Call `refresh` after changing the texts.
class F2HomeWithBannerCell : public F2HomeWithoutBannerCell,
                             public platform::ui::TableViewDataSource,
                             public platform::ui::TableViewDelegate {
public:
    static constexpr const char* kReuseIdentifier = "F2HomeWithBannerCell";
    static constexpr const char* kContentHeader = "Content";
    // Loads the layout file; throws std::logic_error when its root or inner table is missing.
    static std::shared_ptr<F2HomeWithBannerCell> loadFromLayout();
    using F2HomeWithoutBannerCell::F2HomeWithoutBannerCell;

    const std::string& text() const { return _text; }
    void setText(std::string text) { _text = std::move(text); }
    const std::string& detailText() const { return _detailText; }
    void setDetailText(std::string text) { _detailText = std::move(text); }
    void setDelegate(std::weak_ptr<F2HomeWithBannerCellDelegate> delegate) { _delegate = std::move(delegate); }
    std::shared_ptr<F2TableView> tableView() const { return _tableView.lock(); }
    void refresh();

    std::size_t numberOfSections(platform::ui::TableView&) override { return 1; }
    std::size_t numberOfRows(platform::ui::TableView&, std::size_t) override { return 1; }
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView&, std::size_t) override { return kContentHeader; }
    std::optional<double> heightForHeader(platform::ui::TableView&, std::size_t) override { return 22.0; }
    std::optional<double> heightForRow(platform::ui::TableView&, const platform::ui::IndexPath&) override { return 44.0; }
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    std::weak_ptr<F2TableView> _tableView;
    std::string _text;
    std::string _detailText;
    std::weak_ptr<F2HomeWithBannerCellDelegate> _delegate;
};
