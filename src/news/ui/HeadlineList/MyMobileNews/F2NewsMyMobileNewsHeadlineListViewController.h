#pragma once

#include <memory>
#include <vector>

#include "src/news/Model/Store/F2NewsMyMobileNewsNotifierObserver.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreProtocol.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsSection.h"
#include "src/news/ui/HeadlineList/Screens/F2NewsHeadlineListViewControllerBase.h"

class F2NewsHeadlineListId;
class F2NewsMyMobileNewsNotifier;
class F2NewsProvider;
class F2NewsStoryLoader;
namespace platform::ui {
class BarButtonItem;
}

// De Ruzaru Ruzi, the user's own news page: one section per saved list, in record order, each
// loaded on its own when its rows come into view; headlines already shown survive a rebuild.
// Every rebuild first cancels the sections' running loads, so no late answer redraws a section
// index that has gone. Saved news pages, most-read, bookmark, recently-read and missed lists load
// through the provider like the other kinds; only De Ruzaru Ruzi itself and an unrecognised list
// fail, with "Failed to recognise the saved headline list". `controllerWith...` makes the form of
// the device.
class F2NewsMyMobileNewsHeadlineListViewController : public F2NewsHeadlineListViewControllerBase,
                                                     public F2NewsMyMobileNewsNotifierObserver,
                                                     public F2NewsHeadlineListTableControllerDelegate {
public:
    static constexpr const char* kUnrecognisedDomain = "Failed to recognise the saved headline list";
    using Sections = F2NewsMyMobileNewsHeadlineListDataSourceModel::Sections;

    static std::shared_ptr<F2NewsMyMobileNewsHeadlineListViewController> controllerWithUserContext(
        const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
        std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsStoryLoader> storyLoader,
        std::shared_ptr<F2NewsMyMobileNewsNotifier> notifier);
    F2NewsMyMobileNewsHeadlineListViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                 std::shared_ptr<F2NewsProvider> provider, std::shared_ptr<F2NewsNode> node,
                                                 std::shared_ptr<F2NewsStoryLoader> storyLoader,
                                                 std::shared_ptr<F2NewsMyMobileNewsNotifier> notifier);
    ~F2NewsMyMobileNewsHeadlineListViewController() override;

    const Sections& myMobileNewsSections() const { return m_sections; }
    // The records as last read from the provider, one section each.
    const F2NewsMyMobileNewsStoreProtocol::Records& myMobileNewsRecords() const { return m_records; }
    // The first section of an equal headline list id, or none.
    static std::shared_ptr<F2NewsMyMobileNewsSection> sectionForHeadlineListId(const F2NewsHeadlineListId& id, const Sections& sections);
    std::shared_ptr<F2NewsMyMobileNewsSection> sectionForHeadlineListId(const F2NewsHeadlineListId& id) const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void requestHeadlinesCached(bool cached) override;
    void populateMyMobileNewsSectionsCached(bool cached);
    void refreshHeadlinesFromCache(bool fromCache);
    void loadHeadlinesForSection(const std::shared_ptr<F2NewsMyMobileNewsSection>& section, std::size_t index);
    void cancelPendingRequests();
    // "Edit": the editor, full screen on the phone, in a popover on the tablet.
    void didTapEdit();

    void tableControllerLoadMoreForSection(F2NewsHeadlineListTableControllerProtocol& controller,
                                           const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                           std::size_t index) override;
    void tableControllerRefreshSection(F2NewsHeadlineListTableControllerProtocol& controller,
                                       const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
                                       std::size_t index) override;
    void myMobileNewsNotifierDidAddMyMobileNewsRecord(F2NewsMyMobileNewsNotifier&, const F2NewsMyMobileNewsStoreRecord&) override;
    void myMobileNewsNotifierDidRemoveMyMobileNewsRecord(F2NewsMyMobileNewsNotifier&, const F2NewsMyMobileNewsStoreRecord&) override;
    void myMobileNewsNotifierDidMoveRecordFromIndex(F2NewsMyMobileNewsNotifier&, std::size_t from, std::size_t to) override;

protected:
    virtual std::shared_ptr<F2NewsHeadlineListModelProtocol> modelForSections(const Sections& sections);

private:
    void recordsChanged();
    void succeeded(const std::shared_ptr<F2NewsMyMobileNewsSection>& section,
                   std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>> headlines, std::size_t index);
    void failed(const std::shared_ptr<F2NewsMyMobileNewsSection>& section, const platform::Error& error, std::size_t index);
    void reloadSection(std::size_t index);

    std::shared_ptr<F2NewsProvider> m_provider;
    std::shared_ptr<F2NewsMyMobileNewsNotifier> m_notifier;
    F2NewsMyMobileNewsStoreProtocol::Records m_records;
    Sections m_sections;
    std::shared_ptr<platform::ui::BarButtonItem> m_editButton;
};

class F2NewsMyMobileNewsHeadlineListViewControllerPhone : public F2NewsMyMobileNewsHeadlineListViewController {
public:
    using F2NewsMyMobileNewsHeadlineListViewController::F2NewsMyMobileNewsHeadlineListViewController;
};

// The tablet form: the large first story, and De Ruzaru Ruzi offered for the home screen as a
// headline grid widget.
class F2NewsMyMobileNewsHeadlineListViewControllerPad : public F2NewsMyMobileNewsHeadlineListViewController {
public:
    using F2NewsMyMobileNewsHeadlineListViewController::F2NewsMyMobileNewsHeadlineListViewController;

    void viewDidLoad() override;
    void updateWidgetData();

protected:
    std::shared_ptr<F2NewsHeadlineListModelProtocol> modelForSections(const Sections& sections) override;
};
