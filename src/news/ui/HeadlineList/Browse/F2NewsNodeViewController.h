#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewDataSource.h"
#include "src/news/Model/NewsNodes/F2NewsNode.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/tables/F2TableView/F2TableViewDelegate.h"
#include "src/theme/F2SearchBar/F2SearchBarDelegate.h"

class F2ModalLoadingView;
class F2NewsAppAccess;
class F2NewsModalSearchSlot;
class F2NewsSearchParameters;
class F2SearchBar;
class F2TableView;
class F2TableViewCell;

// One table section of the browse tree: the group whose title heads it (none: no heading) and
// its rows.
class F2NewsNodeSection {
public:
    static std::shared_ptr<F2NewsNodeSection> sectionWithGroup(std::shared_ptr<F2NewsNode> group);
    explicit F2NewsNodeSection(std::shared_ptr<F2NewsNode> group) : m_group(std::move(group)) {}
    const std::shared_ptr<F2NewsNode>& group() const { return m_group; }
    const std::vector<std::shared_ptr<F2NewsNode>>& nodes() const { return m_nodes; }
    void appendNode(std::shared_ptr<F2NewsNode> node) { m_nodes.push_back(std::move(node)); }

private:
    std::shared_ptr<F2NewsNode> m_group;
    std::vector<std::shared_ptr<F2NewsNode>> m_nodes;
};

// The browse tree: the children of one node as rows, grouped under the titles of group nodes,
// with the descendants of list nodes indented beneath them. A row opens what its node stands
// for through the news segues (the tablet's detail pane, or pushed on the phone), or a deeper
// tree screen for a node with children or a loading state. Node updates of one run-loop turn
// rebuild the table once, on the next turn. Main thread only.
class F2NewsNodeViewController : public F2ViewController,
                                 public platform::ui::TableViewDataSource,
                                 public F2TableViewDelegate,
                                 public F2NewsNodeObserver {
public:
    static constexpr const char* kDefaultLoadingMessage = "Loading...";
    static constexpr const char* kDefaultEmptyMessage = "There are no further news items";

    // Fills the news segues' browse-screen makers with this screen (process-wide, once).
    static void installBrowseScreens();

    // The tablet form on a pad, the phone form elsewhere.
    static std::shared_ptr<F2NewsNodeViewController> controllerWithUserContext(const std::shared_ptr<F2UserContext>& userContext,
                                                                               const std::shared_ptr<F2NewsAppAccess>& newsApp,
                                                                               const std::shared_ptr<F2NewsNode>& node);
    F2NewsNodeViewController(const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2NewsAppAccess>& newsApp,
                             std::shared_ptr<F2NewsNode> node);
    ~F2NewsNodeViewController() override;

    const std::shared_ptr<F2NewsNode>& node() const { return m_node; }
    const std::shared_ptr<F2NewsNode>& selectedNode() const { return m_selectedNode; }
    void setSelectedNode(const std::shared_ptr<F2NewsNode>& node);
    const std::shared_ptr<F2TableView>& tableView() const { return m_tableView; }
    void setTableView(std::shared_ptr<F2TableView> tableView) { m_tableView = std::move(tableView); }
    const std::shared_ptr<F2NewsAppAccess>& newsApp() const { return m_newsApp; }
    void setNewsApp(const std::shared_ptr<F2NewsAppAccess>& newsApp) { m_newsApp = newsApp; }
    const std::vector<std::shared_ptr<F2NewsNodeSection>>& sections() const { return m_sections; }
    const std::shared_ptr<F2ModalLoadingView>& loadingView() const { return m_loadingView; }

    void viewDidLoad() override;
    void refresh(bool force) override;
    bool overridesRefresh() const override { return true; }

    void expandNode(const std::shared_ptr<F2NewsNode>& node);
    void expandNode(const std::shared_ptr<F2NewsNode>& node, const std::shared_ptr<F2NewsNode>& selectNode);
    void collapseNode(const std::shared_ptr<F2NewsNode>& node);
    void generateSections();
    virtual void reloadData();
    std::optional<platform::ui::IndexPath> indexPathOfNode(const F2NewsNode& node) const;
    // The row's node; none beyond the sections.
    std::shared_ptr<F2NewsNode> nodeAt(const platform::ui::IndexPath& indexPath) const;
    std::vector<std::shared_ptr<F2NewsNode>> childNodesOfNode(const F2NewsNode& node, bool expanded) const;
    bool shouldPushNodeInNewNodeViewController(const F2NewsNode& node) const;
    bool shouldBeObservingNode(const F2NewsNode& node) const;
    void updateViewBasedOnNodeState();
    std::shared_ptr<platform::ui::View> errorHeaderWithText(const std::string& text);

    // --- F2NewsNodeObserver.
    void nodeDidUpdate(F2NewsNode& node) override;

    // --- The table's.
    std::size_t numberOfSections(platform::ui::TableView&) override { return m_sections.size(); }
    std::size_t numberOfRows(platform::ui::TableView& tableView, std::size_t section) override;
    std::optional<std::string> titleForHeader(platform::ui::TableView& tableView, std::size_t section) override;
    std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& tableView,
                                                            const platform::ui::IndexPath& indexPath) override;
    bool canEdit(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void commitEditingStyle(platform::ui::TableView& tableView, platform::ui::TableViewCellEditingStyle style,
                            const platform::ui::IndexPath& indexPath) override;
    void didSelect(platform::ui::TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    void didTapRowAtIndexPath(F2TableView& tableView, const platform::ui::IndexPath& indexPath) override;
    std::shared_ptr<F2TableViewCell> reuseOrCreateCellWithIdentifier(platform::ui::TableView& tableView, const std::string& identifier);

    // What the initialiser does once the screen has its shared owner: observe the node, refresh
    // it (not forced), build the sections. The class methods call it; a subclass made otherwise
    // calls it once.
    void start();

protected:
    void setSelectedNodeQuietly(std::shared_ptr<F2NewsNode> node) { m_selectedNode = std::move(node); }
    bool isPad() const;
    void openDetailViewController(const std::shared_ptr<platform::ui::ViewController>& controller);


private:
    void observeSections(bool observe);
    bool isSavedSearch(const F2NewsNode& node) const;

    std::shared_ptr<F2NewsNode> m_node;
    // The access object reaches the app weakly; the screen keeps the object.
    std::shared_ptr<F2NewsAppAccess> m_newsApp;
    std::shared_ptr<F2NewsNode> m_selectedNode;
    std::shared_ptr<F2TableView> m_tableView;
    std::vector<std::shared_ptr<F2NewsNodeSection>> m_sections;
    std::vector<std::shared_ptr<F2NewsNode>> m_expandedNodes;
    std::shared_ptr<F2ModalLoadingView> m_loadingView;
    char m_rebuildToken = 0;
};

// The tablet form: the master pane, whose selected row follows the list in the detail pane.
class F2NewsNodeViewControllerPad : public F2NewsNodeViewController {
public:
    using F2NewsNodeViewController::F2NewsNodeViewController;
    void viewWillAppear(bool animated) override;
    void didScroll(platform::ui::ScrollView& scrollView) override;
    void selectDetailNode();
    void selectDetailNode(std::shared_ptr<F2NewsNode> node);
};

// The phone form: a "Search News" bar above the rows that opens the modal news search (without
// one, the news search list).
class F2NewsNodeViewControllerPhone : public F2NewsNodeViewController, public F2SearchBarDelegate {
public:
    static constexpr const char* kSearchPlaceholder = "Search News";

    // Opened through the news search entry: the search shows as soon as the view has loaded.
    static std::shared_ptr<F2NewsNodeViewControllerPhone> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, const std::shared_ptr<F2NewsAppAccess>& newsApp,
        const std::shared_ptr<F2NewsNode>& node, std::shared_ptr<F2NewsSearchParameters> newsSearchParameters);
    using F2NewsNodeViewController::F2NewsNodeViewController;

    const std::shared_ptr<F2SearchBar>& searchBar() const { return m_searchBar; }
    const std::shared_ptr<F2NewsModalSearchSlot>& newsSearchModalController() const { return m_search; }
    bool showSearchOnStartup() const { return m_showSearchOnStartup; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void refresh(bool force) override;
    bool searchBarShouldBeginEditing(F2SearchBar& searchBar) override;

private:
    std::shared_ptr<F2SearchBar> m_searchBar;
    std::shared_ptr<F2NewsModalSearchSlot> m_search;
    std::shared_ptr<F2NewsSearchParameters> m_initialSearchParams;
    bool m_showSearchOnStartup = false;
};
