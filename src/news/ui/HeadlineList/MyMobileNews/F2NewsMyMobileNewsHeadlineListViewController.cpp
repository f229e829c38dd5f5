#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsHeadlineListViewController.h"

#include "platform/app/Device.h"
#include "src/dataservices/Request/F2AsyncTask.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParserBlockDelegate.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListResponse.h"
#include "src/news/Model/Headlines/F2NewsMostReadHeadlineList.h"
#include "src/news/Model/Headlines/F2NewsRefinableHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/NewsEntities/F2NewsSection.h"
#include "src/news/Model/NewsEntities/F2NewsSectionCriterion.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsNotifier.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsLargeCellHeadlineListModel.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableController.h"
#include "src/news/ui/HeadlineList/F2NewsTableControllerComposer.h"
#include "src/news/ui/HeadlineList/MyMobileNews/F2NewsMyMobileNewsEditViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/shell/popover/F2PopoverController.h"

using ArticleInfos = std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>;

std::shared_ptr<F2NewsMyMobileNewsHeadlineListViewController> F2NewsMyMobileNewsHeadlineListViewController::controllerWithUserContext(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsStoryLoader> storyLoader,
    std::shared_ptr<F2NewsMyMobileNewsNotifier> notifier) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return std::make_shared<F2NewsMyMobileNewsHeadlineListViewControllerPad>(userContext, std::move(provider), std::move(node),
                                                                                std::move(storyLoader), std::move(notifier));
    return std::make_shared<F2NewsMyMobileNewsHeadlineListViewControllerPhone>(userContext, std::move(provider), std::move(node),
                                                                              std::move(storyLoader), std::move(notifier));
}

F2NewsMyMobileNewsHeadlineListViewController::F2NewsMyMobileNewsHeadlineListViewController(
    const std::shared_ptr<F2UserContext>& userContext, std::shared_ptr<F2NewsProvider> provider,
    std::shared_ptr<F2NewsNode> node, std::shared_ptr<F2NewsStoryLoader> storyLoader,
    std::shared_ptr<F2NewsMyMobileNewsNotifier> notifier)
    : F2NewsHeadlineListViewControllerBase(userContext, std::move(node)),
      m_provider(std::move(provider)),
      m_notifier(std::move(notifier)) {
    auto controller = F2NewsTableControllerComposer::myMobileNewsTableControllerWithSeguePerformer(seguePerformer(), storyLoader);
    controller->setDisplaySectionHeaders(true);
    setTableController(controller);
    setTitle("De Ruzaru Ruzi");
}

F2NewsMyMobileNewsHeadlineListViewController::~F2NewsMyMobileNewsHeadlineListViewController() {
    cancelPendingRequests();
    if (m_notifier) m_notifier->removeObserver(this);
}

void F2NewsMyMobileNewsHeadlineListViewController::viewDidLoad() {
    // The delegate is held weakly: it is set once the screen can hand out references to itself.
    if (tableController()) tableController()->setDelegate(sharedAs<F2NewsMyMobileNewsHeadlineListViewController>());
    F2NewsHeadlineListViewControllerBase::viewDidLoad();
    std::weak_ptr<F2NewsMyMobileNewsHeadlineListViewController> weak = sharedAs<F2NewsMyMobileNewsHeadlineListViewController>();
    m_editButton = platform::ui::BarButtonItem::create("Edit", platform::ui::BarButtonItemStyle::Bordered,
                                                       [weak](platform::ui::BarButtonItem&) {
                                                           if (auto self = weak.lock()) self->didTapEdit();
                                                       });
    navigationItem()->setRightBarButtonItem(m_editButton);
}

void F2NewsMyMobileNewsHeadlineListViewController::didTapEdit() {
    auto editor = std::make_shared<F2NewsMyMobileNewsEditViewController>(userContext(), m_provider, m_notifier);
    auto navigation = platform::ui::NavigationController::create(editor);
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad) {
        F2PopoverController::create(navigation, nullptr, m_editButton, {}, 15u)->presentAnimated(true);
        return;
    }
    presentViewController(navigation, true);
}

void F2NewsMyMobileNewsHeadlineListViewController::viewWillAppear(bool animated) {
    F2NewsHeadlineListViewControllerBase::viewWillAppear(animated);
    requestHeadlinesCached(true);
    if (m_notifier) m_notifier->addObserver(sharedAs<platform::Object>());
}

void F2NewsMyMobileNewsHeadlineListViewController::viewDidDisappear(bool animated) {
    F2NewsHeadlineListViewControllerBase::viewDidDisappear(animated);
    if (m_notifier) m_notifier->removeObserver(this);
}

void F2NewsMyMobileNewsHeadlineListViewController::requestHeadlinesCached(bool cached) {
    populateMyMobileNewsSectionsCached(cached);
    refreshHeadlinesFromCache(cached);
}

std::shared_ptr<F2NewsHeadlineListModelProtocol> F2NewsMyMobileNewsHeadlineListViewController::modelForSections(
    const Sections& sections) {
    return F2NewsMyMobileNewsHeadlineListDataSourceModel::modelWithMyMobileNewsSections(sections);
}

std::shared_ptr<F2NewsHeadlineListModelProtocol> F2NewsMyMobileNewsHeadlineListViewControllerPad::modelForSections(
    const Sections& sections) {
    return F2NewsLargeCellHeadlineListModel::create(std::make_shared<F2NewsLargeCellMyMobileNewsHeadlineDataSourceModel>(sections));
}

void F2NewsMyMobileNewsHeadlineListViewController::populateMyMobileNewsSectionsCached(bool cached) {
    // A load of a section being replaced would otherwise reload an index that may be gone.
    cancelPendingRequests();
    const Sections previous = std::move(m_sections);
    m_sections.clear();
    const auto records = m_provider ? m_provider->getMyMobileNewsRecords() : std::nullopt;
    for (const auto& record : records.value_or(F2NewsMyMobileNewsStoreProtocol::Records{})) {
        if (!record) continue;
        auto section = std::make_shared<F2NewsMyMobileNewsSection>(record->headlineListId(), record->fullTitle());
        section->setShouldRefresh(!cached);
        for (const auto& old : previous) {
            if (old->headlineListId() && record->headlineListId() && *old->headlineListId() == *record->headlineListId()) {
                if (old->loadedHeadlines() && !old->loadedHeadlines()->empty()) {
                    section->setHeadlines(old->loadedHeadlines());
                    section->setHasMore(false);
                }
                break;
            }
        }
        m_sections.push_back(section);
    }
    if (tableController()) {
        tableController()->setModel(modelForSections(m_sections));
        tableController()->reloadData();
    }
}

void F2NewsMyMobileNewsHeadlineListViewController::refreshHeadlinesFromCache(bool fromCache) {
    for (const auto& section : m_sections) section->setShouldRefresh(!fromCache);
}

void F2NewsMyMobileNewsHeadlineListViewController::cancelPendingRequests() {
    for (const auto& section : m_sections)
        if (auto task = section->refreshTask()) task->cancel();
}

void F2NewsMyMobileNewsHeadlineListViewController::tableControllerLoadMoreForSection(
    F2NewsHeadlineListTableControllerProtocol&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
    std::size_t index) {
    if (auto mine = std::dynamic_pointer_cast<F2NewsMyMobileNewsSection>(section)) loadHeadlinesForSection(mine, index);
}

void F2NewsMyMobileNewsHeadlineListViewController::tableControllerRefreshSection(
    F2NewsHeadlineListTableControllerProtocol&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
    std::size_t index) {
    if (auto mine = std::dynamic_pointer_cast<F2NewsMyMobileNewsSection>(section)) loadHeadlinesForSection(mine, index);
}

void F2NewsMyMobileNewsHeadlineListViewController::loadHeadlinesForSection(const std::shared_ptr<F2NewsMyMobileNewsSection>& section,
                                                                          std::size_t index) {
    if (!section || !m_provider) return;
    if (section->refreshTask() && section->refreshTask()->isPending()) return;
    if (!section->shouldRefresh() && section->error()) return;
    auto listId = section->headlineListId();
    if (!listId) return;
    const bool force = section->shouldRefresh();
    std::weak_ptr<F2NewsMyMobileNewsHeadlineListViewController> weak = sharedAs<F2NewsMyMobileNewsHeadlineListViewController>();
    auto done = [weak, section, index](ArticleInfos headlines) {
        if (auto self = weak.lock()) self->succeeded(section, std::move(headlines), index);
    };
    auto fail = [weak, section, index](const platform::Error& error) {
        if (auto self = weak.lock()) self->failed(section, error, index);
    };
    auto headlinesOf = [done](const std::shared_ptr<F2NewsHeadlineListResponse>& response, platform::Date, bool) {
        done(response ? response->headlineList : ArticleInfos{});
    };
    auto provider = m_provider;
    std::shared_ptr<F2AsyncTask> task;
    bool unrecognised = false;
    F2NewsHeadlineListIdParserBlockDelegate delegate;
    delegate.onNewsSectionBlock = [&](const std::string& ticl, const std::string& contentType) {
        F2NewsSectionCriterion criterion;
        criterion.ticl = ticl;
        criterion.contentType = contentType;
        task = provider->getNewsSectionWithCriterion(
            criterion, force, [done](const F2NewsSection& s, bool, platform::Date) { done(s.headlines); }, fail);
    };
    delegate.onNewsPageBlock = [&](const std::string& ticl, bool isCustomPage) {
        task = provider->getNewsPageWithTicl(
            ticl, isCustomPage, force,
            [done](const F2NewsPage& page, bool, platform::Date) {
                ArticleInfos all;
                for (const auto& s : page.sections) all.insert(all.end(), s.headlines.begin(), s.headlines.end());
                done(std::move(all));
            },
            fail);
    };
    auto refinable = [done](const std::shared_ptr<F2NewsRefinableHeadlineList>& list, bool, std::optional<platform::Date>) {
        done(list ? list->articleInfoList() : ArticleInfos{});
    };
    delegate.onSearchHeadlineListParametersBlock = [&](const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
        task = provider->getHeadlineListForRefinableHeadlineListParameters(parameters, std::nullopt, force, refinable, fail);
    };
    delegate.onCommandParametersBlock = [&](const std::shared_ptr<F2NewsCommandParameters>& parameters) {
        task = provider->getHeadlineListForCommandParameters(parameters, std::nullopt, force, refinable, fail);
    };
    delegate.onMostReadBlock = [&](std::uint64_t range) {
        task = provider->getHeadlineListForMostReadTimeRange(
            static_cast<MostReadNewsTimeRange>(range), force,
            [done](const std::shared_ptr<F2NewsMostReadHeadlineList>& list, bool, platform::Date) {
                done(list ? list->articleInfoList : ArticleInfos{});
            },
            fail);
    };
    delegate.onBookmarksBlock = [&] { task = provider->getHeadlineListForBookmarksForced(force, headlinesOf, fail); };
    delegate.onRecentlyReadBlock = [&] { task = provider->getHeadlineListForRecentlyReadForced(force, headlinesOf, fail); };
    delegate.onMissedBlock = [&] { task = provider->getHeadlineListForMissedForced(force, headlinesOf, fail); };
    delegate.onMyMobileNewsBlock = [&] { unrecognised = true; };
    delegate.onErrorBlock = [&] {
        unrecognised = true;
        KXLOG_WARN(KXConsoleCategory::NEWS, "Unrecognized headline list when loading my mobile news: %@", *listId);
    };
    F2NewsHeadlineListIdParser parser;
    parser.parse(*listId, delegate);
    if (unrecognised) {
        failed(section, platform::Error(kUnrecognisedDomain, 0), index);
        return;
    }
    section->setRefreshTask(task);
}

void F2NewsMyMobileNewsHeadlineListViewController::succeeded(const std::shared_ptr<F2NewsMyMobileNewsSection>& section,
                                                            ArticleInfos headlines, std::size_t index) {
    section->setHeadlines(std::move(headlines));
    section->setShouldRefresh(false);
    section->setHasMore(false);
    section->setError(std::nullopt);
    reloadSection(index);
}

void F2NewsMyMobileNewsHeadlineListViewController::failed(const std::shared_ptr<F2NewsMyMobileNewsSection>& section,
                                                         const platform::Error& error, std::size_t index) {
    section->setShouldRefresh(false);
    section->setError(error);
    reloadSection(index);
}

void F2NewsMyMobileNewsHeadlineListViewController::reloadSection(std::size_t index) {
    auto controller = tableController();
    auto model = controller ? controller->model() : nullptr;
    // A section index the table no longer has is not reloaded.
    if (!model || index >= model->numberOfSections()) return;
    controller->reloadSection(index, platform::ui::TableViewRowAnimation::Automatic);
}

void F2NewsMyMobileNewsHeadlineListViewController::recordsChanged() {
    cancelPendingRequests();
    populateMyMobileNewsSectionsCached(true);
    refreshHeadlinesFromCache(false);
}

void F2NewsMyMobileNewsHeadlineListViewController::myMobileNewsNotifierDidAddMyMobileNewsRecord(F2NewsMyMobileNewsNotifier&,
                                                                                               const F2NewsMyMobileNewsStoreRecord&) {
    recordsChanged();
}

void F2NewsMyMobileNewsHeadlineListViewController::myMobileNewsNotifierDidRemoveMyMobileNewsRecord(
    F2NewsMyMobileNewsNotifier&, const F2NewsMyMobileNewsStoreRecord&) {
    recordsChanged();
}

void F2NewsMyMobileNewsHeadlineListViewController::myMobileNewsNotifierDidMoveRecordFromIndex(F2NewsMyMobileNewsNotifier&,
                                                                                             std::size_t, std::size_t) {
    recordsChanged();
}
