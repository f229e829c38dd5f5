#pragma once

#include <functional>
#include <memory>

#include "src/home/hints/F2EducationAnchorProvider.h"
#include "src/home/ui/Configuration/F2WidgetConfigurationObserver.h"
#include "src/home/ui/Customize/F2HomeCustomizeViewControllerBase.h"
#include "src/home/ui/Customize/F2HomeWithBannerCell.h"

class F2KVObserver;
class F2TableView;

// The first customisation screen, "Customize Home", shown in a popover from the home screen: the
// banner options (on or off), "Add New", and the widgets of the column, which can be reordered
// and deleted in place. Works directly on the live configuration; moves and deletions are
// reported as "WIDGET_LAYOUT_CHANGED" and "WIDGET_REMOVED". Main thread only.
class F2HomeCustomizeViewController : public F2HomeCustomizeViewControllerBase,
                                      public F2WidgetConfigurationObserver,
                                      public F2HomeWithBannerCellDelegate,
                                      public F2EducationAnchorProvider {
public:
    using BannerEnabledBlock = std::function<void(bool)>;
    static constexpr const char* kReorderFooter = "Drag from the right side of each list item and drop to reorder.";
    // The hints' context of the screen while in view.
    static constexpr const char* kHintContext = "WidgetList";

    static std::shared_ptr<F2HomeCustomizeViewController> initWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2WidgetConfiguration>& configuration);
    F2HomeCustomizeViewController(const std::shared_ptr<F2UserContext>& userContext,
                                  std::shared_ptr<F2WidgetConfiguration> configuration);
    ~F2HomeCustomizeViewController() override;

    bool bannerEnabled() const { return _bannerEnabled; }
    void setBannerEnabled(bool enabled) { _bannerEnabled = enabled; }
    void setBannerEnabledBlock(BannerEnabledBlock block) { _bannerEnabledBlock = std::move(block); }

    // --- The table.
    std::size_t numberOfSections(platform::ui::TableView&) override { return 3; }
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForFooter(platform::ui::TableView& tableView, std::size_t section) override;
    bool canEdit(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    bool canMove(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void commitEditingStyle(platform::ui::TableView& tableView, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& indexPath) override;
    void moveRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& from,
                 const platform::ui::IndexPath& to) override;
    std::optional<double> heightForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    // The banner option's "Content" row opens "Select Content".
    void homeBannerCellDidSelectMessageFolder(F2HomeWithBannerCell& cell) override;
    // An invisible anchor at the reorder handle of the first widget row, for the reorder hint.
    const std::shared_ptr<platform::ui::View>& reorderTooltipView() const { return m_reorderTooltipView; }
    // Hints point at "reorderTooltipView".
    std::optional<std::shared_ptr<platform::Object>> educationAnchorValue(const std::string& name) override;
    std::shared_ptr<F2HomeWithBannerCell> homeWithBannerCell() const { return _homeWithBannerCell.lock(); }
    std::shared_ptr<F2HomeWithoutBannerCell> homeWithoutBannerCell() const { return _homeWithoutBannerCell.lock(); }
    // The banner option's detail button opens "Select Content".
    void accessoryButtonTapped(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::optional<platform::ui::TableViewCellEditingStyle> editingStyleForRow(platform::ui::TableView& tableView,
                                                                              const platform::ui::IndexPath& indexPath) override;
    platform::ui::IndexPath targetIndexPathForMove(platform::ui::TableView& tableView, const platform::ui::IndexPath& from,
                                                   const platform::ui::IndexPath& proposed) override;

    // --- The configuration's observer: the table follows.
    void didAddWidget(F2WidgetConfiguration&, const Widget&, int) override;
    void didRemoveWidget(F2WidgetConfiguration&, const Widget&) override;
    void didChangeBannerWidget(F2WidgetConfiguration&, const Widget&) override;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    std::shared_ptr<platform::ui::View> m_reorderTooltipView;
    // The two option cells last handed to the table.
    std::weak_ptr<F2HomeWithBannerCell> _homeWithBannerCell;
    std::weak_ptr<F2HomeWithoutBannerCell> _homeWithoutBannerCell;
    void reload();
    void logWidgetEvent(const char* event, const Widget& widget, const platform::Value& extra);

    bool _bannerEnabled = false;
    BannerEnabledBlock _bannerEnabledBlock;
    // The banner widget's title (shown in the banner option) through "bannerWidget.title".
    std::unique_ptr<F2KVObserver> bannerTitleObserver_;
};
