/*
 * Sections are rebuilt from the provider's stored records when the screen appears or the notifier
 * reports a change, then handed to the table as a model. The table then asks for headlines section
 * by section through the delegate methods, which end in loadHeadlinesForSection. An answer is
 * written into the section object and shown by reloading that one section. The section objects are
 * shared between m_sections and the table's model, so new headlines or an error need no new model.
 * viewDidLoad has to run before the first appearance, because it sets the delegate through which
 * loads are asked for.
 */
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
#include "src/news/ui/Loaders/F2NewsSavedHeadlineListRequest.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/ui/Slots/F2NewsWidgetDataSlot.h"

using ArticleInfos = std::vector<std::shared_ptr<F2NewsArticleListArticleInfo>>;

// The tablet gets the Pad class and every other idiom gets the Phone class, so an idiom added
// later falls back to the phone form.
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
    // Only the table and the title are set up here. The delegate has to wait for viewDidLoad, and
    // the sections for viewWillAppear, where modelForSections also reaches the override of the
    // derived class.
    auto controller = F2NewsTableControllerComposer::myMobileNewsTableControllerWithSeguePerformer(seguePerformer(), storyLoader);
    controller->setDisplaySectionHeaders(true);
    setTableController(controller);
    setTitle("De Ruzaru Ruzi");
}

// A callback that still arrives during destruction does nothing, since its weak reference can no
// longer be locked. The observer is removed by raw pointer because no shared reference to this
// object can be made any more.
F2NewsMyMobileNewsHeadlineListViewController::~F2NewsMyMobileNewsHeadlineListViewController() {
    cancelPendingRequests();
    if (m_notifier) m_notifier->removeObserver(this);
}

void F2NewsMyMobileNewsHeadlineListViewController::viewDidLoad() {
    // The delegate is held weakly: it is set once the screen can hand out references to itself.
    if (tableController()) tableController()->setDelegate(sharedAs<F2NewsMyMobileNewsHeadlineListViewController>());
    F2NewsHeadlineListViewControllerBase::viewDidLoad();
    // The button is kept in m_editButton and owns this handler, so a strong reference here would
    // form a cycle and the screen would never be freed.
    std::weak_ptr<F2NewsMyMobileNewsHeadlineListViewController> weak = sharedAs<F2NewsMyMobileNewsHeadlineListViewController>();
    m_editButton = platform::ui::BarButtonItem::create("Edit", platform::ui::BarButtonItemStyle::Bordered,
                                                       [weak](platform::ui::BarButtonItem&) {
                                                           if (auto self = weak.lock()) self->didTapEdit();
                                                       });
    navigationItem()->setRightBarButtonItem(m_editButton);
}

// The editor gets the same provider and notifier as this screen. On the tablet the popover is
// given m_editButton, so viewDidLoad must have created the button before this runs.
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
    // The screen observes the notifier only between appearing and disappearing, so changes made in
    // the meantime are missed. Reading the records again here picks them up, and headlines already
    // loaded are carried over without a forced load.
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
    // The model gets its own copy of the vector but shares the section objects. State set on a
    // section later shows in the table after a reload, while adding or removing a section needs a
    // new model.
    return F2NewsMyMobileNewsHeadlineListDataSourceModel::modelWithMyMobileNewsSections(sections);
}

void F2NewsMyMobileNewsHeadlineListViewControllerPad::viewDidLoad() {
    // The base class runs first so that the screen is set up before its widget data is published.
    // The title used for that data was already set in the constructor.
    F2NewsMyMobileNewsHeadlineListViewController::viewDidLoad();
    updateWidgetData();
}

void F2NewsMyMobileNewsHeadlineListViewControllerPad::updateWidgetData() {
    // When the slot gives no data, the stack item is left as it was.
    if (auto data = F2NewsWidgetDataSlot::widgetDataWithArticleListId(F2NewsParametersArticleListIdConverter::myMobileNewsArticleInfo(), title()))
        stackItem()->setWidgetData(data);
}

std::shared_ptr<F2NewsHeadlineListModelProtocol> F2NewsMyMobileNewsHeadlineListViewControllerPad::modelForSections(
    const Sections& sections) {
    return F2NewsLargeCellHeadlineListModel::create(std::make_shared<F2NewsLargeCellMyMobileNewsHeadlineDataSourceModel>(sections));
}

void F2NewsMyMobileNewsHeadlineListViewController::populateMyMobileNewsSectionsCached(bool cached) {
    // A load of a section being replaced would otherwise reload an index that may be gone.
    cancelPendingRequests();
    // A moved-from vector has no guaranteed content, so m_sections is cleared before it is filled
    // again. The old sections live on in previous until the method returns, so their headlines can
    // be looked up below.
    const Sections previous = std::move(m_sections);
    m_sections.clear();
    const auto records = m_provider ? m_provider->getMyMobileNewsRecords() : std::nullopt;
    // When there is no provider or it has no records to give, the screen ends up with no sections
    // instead of keeping the old ones.
    m_records = records.value_or(F2NewsMyMobileNewsStoreProtocol::Records{});
    for (const auto& record : m_records) {
        // A null record gets no section, so positions in m_records and m_sections can differ:
        // records A, null, B give A at section 0 and B at section 1.
        if (!record) continue;
        // The new section starts without an error or a task, so a list that failed before the
        // rebuild can be tried again.
        auto section = std::make_shared<F2NewsMyMobileNewsSection>(record->headlineListId(), record->fullTitle());
        section->setShouldRefresh(!cached);
        const auto old = record->headlineListId() ? sectionForHeadlineListId(*record->headlineListId(), previous) : nullptr;
        // Only a non-empty result is carried over. A list that had 12 headlines keeps them and has
        // no more to load, while one that loaded 0 starts again as not yet loaded, with hasMore
        // still true.
        if (old && old->loadedHeadlines() && !old->loadedHeadlines()->empty()) {
            section->setHeadlines(old->loadedHeadlines());
            section->setHasMore(false);
        }
        m_sections.push_back(section);
    }
    if (tableController()) {
        tableController()->setModel(modelForSections(m_sections));
        tableController()->reloadData();
    }
}

// Ids are compared by value, so a record read again finds its old section even if it comes with a
// new id object. If two sections have equal ids, the earlier one is returned for both.
std::shared_ptr<F2NewsMyMobileNewsSection> F2NewsMyMobileNewsHeadlineListViewController::sectionForHeadlineListId(
    const F2NewsHeadlineListId& id, const Sections& sections) {
    for (const auto& section : sections)
        if (section && section->headlineListId() && *section->headlineListId() == id) return section;
    return nullptr;
}

std::shared_ptr<F2NewsMyMobileNewsSection> F2NewsMyMobileNewsHeadlineListViewController::sectionForHeadlineListId(
    const F2NewsHeadlineListId& id) const {
    return sectionForHeadlineListId(id, m_sections);
}

void F2NewsMyMobileNewsHeadlineListViewController::refreshHeadlinesFromCache(bool fromCache) {
    for (const auto& section : m_sections) section->setShouldRefresh(!fromCache);
}

// The sections are used without a null check, which holds because
// populateMyMobileNewsSectionsCached adds only sections it has just made. Tasks are not cleared
// when they finish, so cancel is also called on finished ones.
void F2NewsMyMobileNewsHeadlineListViewController::cancelPendingRequests() {
    for (const auto& section : m_sections)
        if (auto task = section->refreshTask()) task->cancel();
}

void F2NewsMyMobileNewsHeadlineListViewController::tableControllerLoadMoreForSection(
    F2NewsHeadlineListTableControllerProtocol&, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section,
    std::size_t index) {
    // Loading more and refreshing do the same thing, because a saved list arrives in one answer
    // and has no next page. A section of another type is ignored.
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
    // While a load is running, further requests for the section are dropped, so repeated asks from
    // the table start no second load.
    if (section->refreshTask() && section->refreshTask()->isPending()) return;
    // After a failure the section has an error and no refresh flag, so it is not tried again until
    // something sets the flag. Without this check, the reload done by failed could make the table
    // ask again and repeat the failure without end.
    if (!section->shouldRefresh() && section->error()) return;
    auto listId = section->headlineListId();
    if (!listId) return;
    const bool force = section->shouldRefresh();
    std::weak_ptr<F2NewsMyMobileNewsHeadlineListViewController> weak = sharedAs<F2NewsMyMobileNewsHeadlineListViewController>();
    // The callbacks hold the section strongly, so an answer goes to the section that asked for it.
    // They hold the screen weakly, so a slow load does not keep a closed screen alive.
    auto done = [weak, section, index](ArticleInfos headlines) {
        if (auto self = weak.lock()) self->succeeded(section, std::move(headlines), index);
    };
    auto fail = [weak, section, index](const platform::Error& error) {
        if (auto self = weak.lock()) self->failed(section, error, index);
    };
    auto started = F2NewsSavedHeadlineListRequest::start(m_provider, *listId, force, std::nullopt, done, fail);
    // An unrecognised list goes through the same failure path as a failed load, but at once and
    // without a task being stored.
    if (!started.recognised) {
        failed(section, F2NewsSavedHeadlineListRequest::unrecognisedError(), index);
        return;
    }
    section->setRefreshTask(started.task);
}

void F2NewsMyMobileNewsHeadlineListViewController::succeeded(const std::shared_ptr<F2NewsMyMobileNewsSection>& section,
                                                            ArticleInfos headlines, std::size_t index) {
    // The state is complete before the reload, since the table reads it from this section. An
    // empty answer also counts as loaded here, and clearing the error lets later loads pass the
    // check in loadHeadlinesForSection.
    section->setHeadlines(std::move(headlines));
    section->setShouldRefresh(false);
    section->setHasMore(false);
    section->setError(std::nullopt);
    reloadSection(index);
}

void F2NewsMyMobileNewsHeadlineListViewController::failed(const std::shared_ptr<F2NewsMyMobileNewsSection>& section,
                                                         const platform::Error& error, std::size_t index) {
    // Headlines loaded earlier are left in place, so a failed refresh does not empty the section.
    section->setShouldRefresh(false);
    section->setError(error);
    reloadSection(index);
}

// Does nothing while there is no table controller or no model, as before the first populate.
void F2NewsMyMobileNewsHeadlineListViewController::reloadSection(std::size_t index) {
    auto controller = tableController();
    auto model = controller ? controller->model() : nullptr;
    // A section index the table no longer has is not reloaded.
    if (!model || index >= model->numberOfSections()) return;
    controller->reloadSection(index, platform::ui::TableViewRowAnimation::Automatic);
}

// The sections are rebuilt with the cached setting and flagged for refresh only afterwards.
// Carried-over headlines therefore show at once, and the next load the table asks for is a forced
// one.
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
