#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/NotificationCenter.h"
#include "platform/remotedesktop/ui/HelpFailedViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

namespace platform {
class Reachability;
class UrlSession;
}  // namespace platform
namespace platform::ui {
class ActivityIndicatorView;
class TableView;
}  // namespace platform::ui

// The remote terminal's help: the help host's index (a property list of sections, each a
// "sectionTitle" and "sectionItems" of "title;address" texts) as a grouped table whose topics open
// their pages. The index is fetched asynchronously over https (the transport's roots, at most
// 30 s without progress and 1 MB) once the host is reachable; an unreachable host, or an index that is empty or
// cannot be fetched, shows the failure view with its retry. Main thread.
class HelpViewController : public platform::ui::ViewController,
                           public platform::ui::TableViewDataSource,
                           public platform::ui::TableViewDelegate,
                           public platform::remotedesktop::HelpFailedViewControllerDelegate {
public:
    static constexpr const char* kWillAppearNotification = "HelpViewControllerWillAppearNotification";
    static constexpr double kIndexTimeout = 30;
    static constexpr std::size_t kMaxIndexBytes = 1024 * 1024;

    struct Topic {
        std::string title;
        std::optional<std::string> address;  // none: the item had no ";"
        // Whether the topic has a page to open: only https pages are loaded, like the index.
        bool opensPage() const;
    };
    struct Section {
        std::string title;
        std::vector<Topic> topics;
    };

    // `indexAddress`: the help index (default: the terminal's help host's).
    static std::shared_ptr<HelpViewController> create(std::optional<std::string> indexAddress = std::nullopt);
    explicit HelpViewController(std::string indexAddress);
    ~HelpViewController() override;

    // The sections of an index (a property-list array); an item's address is what lies between
    // its first and second ";".
    static std::vector<Section> sectionsOf(const platform::Value& index);

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    platform::ui::Size contentSizeForViewInPopover() const { return {320, 480}; }
    // The help turns as the kit's screens do.
    bool shouldAutorotate() const override;

    void checkHost();
    void updateInterfaceWithReachability(platform::Reachability& reachability);
    // The index arrived (or not); main thread.
    void indexArrived(const std::optional<platform::Data>& data);

    const std::vector<Section>& sections() const { return m_sections; }
    bool showsFailure() const;
    bool isLoading() const;
    const std::shared_ptr<platform::ui::TableView>& helpTableView() const { return m_helpTableView; }
    const std::shared_ptr<platform::remotedesktop::HelpFailedViewController>& failedViewController() const { return m_failed; }

    // platform::remotedesktop::HelpFailedViewControllerDelegate
    void checkHostDelegate() override;
    // platform::ui::TableViewDataSource / TableViewDelegate
    std::size_t numberOfSections(platform::ui::TableView& tableView) override;
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;

private:
    void fetchIndex();
    void showFailure(bool overTheScreen);
    void hideFailure();

    std::string m_indexAddress;
    std::string m_host;
    std::shared_ptr<platform::ui::TableView> m_helpTableView;
    std::vector<Section> m_sections;
    std::shared_ptr<platform::ui::ActivityIndicatorView> m_loadingView;
    std::shared_ptr<platform::remotedesktop::HelpFailedViewController> m_failed;
    std::shared_ptr<platform::Reachability> m_hostReachability;
    std::shared_ptr<platform::UrlSession> m_indexSession;
    platform::ObserverToken m_reachabilityObserver;
    std::uint64_t m_fetchGeneration = 0;
};
