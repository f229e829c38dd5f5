#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewControllerBase.h"

class F2ActionItem;
class F2AsyncTask;
class F2NewsAddToMyMobileNewsBehaviour;
class F2NewsAppAccess;
class F2NewsConfigurationProtocol;
class F2NewsProvider;
class F2NewsStoryLoader;
struct F2NewsPage;

// One news page (a category's top page or a custom page): its sections under see-more headers, a
// limited number of headlines each, and Add, which adds sections to De Ruzaru Ruzi once a page is
// shown. The page is asked for on every appearance (the request layer answers from its cache
// for 300 s), one request at a time. `controllerWith...` makes the form of the device.
class F2NewsPageHeadlineListViewController : public F2NewsHeadlineListViewControllerBase {
public:
    static std::shared_ptr<F2NewsPageHeadlineListViewController> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider, std::string ticl,
        bool isCustomPage, std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsStoryLoader> storyLoader,
        std::shared_ptr<const F2NewsConfigurationProtocol> configuration);
    F2NewsPageHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                         std::shared_ptr<F2NewsProvider> provider, std::string ticl, bool isCustomPage,
                                         std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsStoryLoader> storyLoader,
                                         std::shared_ptr<const F2NewsConfigurationProtocol> configuration);
    ~F2NewsPageHeadlineListViewController() override;

    const std::string& ticl() const { return m_ticl; }
    bool isCustomPage() const { return m_isCustomPage; }
    const std::shared_ptr<const F2NewsPage>& newsPage() const { return m_newsPage; }
    const std::shared_ptr<F2ActionItem>& addToMyMobileNewsBtn() const { return m_addButton; }
    const std::shared_ptr<F2AsyncTask>& refreshTask() const { return m_refreshTask; }
    const std::shared_ptr<F2NewsStoryLoader>& newsStoryLoader() const { return m_storyLoader; }
    // The News app registered in the user context when the screen was made (held weakly through
    // the access); none without one.
    const std::shared_ptr<F2NewsAppAccess>& newsApp() const { return m_newsApp; }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void requestHeadlinesCached(bool cached) override;
    void updateNewsPage(const F2NewsPage& page, platform::Date fetchedDate);
    void addToMyMobileNews(const std::shared_ptr<platform::ui::View>& sender);

protected:
    // The tablet's home-screen widget data of the page (none on the phone).
    virtual void updateWidgetData() {}
    // The model of a received page: the page's sections, limited per section.
    virtual std::shared_ptr<F2NewsHeadlineListModelProtocol> modelForPage(std::shared_ptr<const F2NewsPage> page);
    std::optional<unsigned> headlineLimit() const;

private:
    std::shared_ptr<F2NewsProvider> m_provider;
    std::string m_ticl;
    bool m_isCustomPage = false;
    std::shared_ptr<F2NewsStoryLoader> m_storyLoader;
    std::shared_ptr<const F2NewsConfigurationProtocol> m_configuration;
    std::shared_ptr<F2NewsAppAccess> m_newsApp;
    std::shared_ptr<const F2NewsPage> m_newsPage;
    std::shared_ptr<F2NewsAddToMyMobileNewsBehaviour> m_addBehaviour;
    std::shared_ptr<F2AsyncTask> m_refreshTask;
    std::shared_ptr<F2ActionItem> m_addButton;
};

// The phone form: the phone headline rows.
class F2NewsPageHeadlineListViewControllerPhone : public F2NewsPageHeadlineListViewController {
public:
    using F2NewsPageHeadlineListViewController::F2NewsPageHeadlineListViewController;
};

// The tablet form: the first story of the page stands alone as the large summary row, without a
// header; the settings button opens the news settings.
class F2NewsPageHeadlineListViewControllerPad : public F2NewsPageHeadlineListViewController {
public:
    F2NewsPageHeadlineListViewControllerPad(const std::shared_ptr<F2UserContext>& userContext,
                                            std::shared_ptr<F2NewsProvider> provider, std::string ticl, bool isCustomPage,
                                            std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsStoryLoader> storyLoader,
                                            std::shared_ptr<const F2NewsConfigurationProtocol> configuration);

    // The master side about to show: it gets the tree screens down to this page's node (the
    // whole tree when the segues give none), and the tree marks the page.
    void masterViewWillAppear(bool animated) override;
    void resetMasterViewIfRequiredAnimated(bool animated);
    // Equal when, index by index, both are browse-tree screens of the very same node.
    static bool controllersIsEqualToControllers(const std::vector<std::shared_ptr<platform::ui::ViewController>>& a,
                                                const std::vector<std::shared_ptr<platform::ui::ViewController>>& b);

    void viewDidLoad() override;

protected:
    std::shared_ptr<F2NewsHeadlineListModelProtocol> modelForPage(std::shared_ptr<const F2NewsPage> page) override;
    // The page's headline grid widget, titled with the screen's title (the node's, then the page's).
    void updateWidgetData() override;
};
