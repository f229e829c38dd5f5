/*
 * Turns one layout element into a live child screen and swaps that child as the selector moves.
 * The flow is initializeModule, which picks the current element from the link or the first
 * sub-element, then childViewControllerForModule, which builds a screen by element type, then
 * switchToChildViewController, which lays it out and takes over its bar and widget items.
 * initializeModule needs both a module and a loaded view, so viewDidLoad and didGetLayout each
 * call it and whichever comes second does the work. Later selector changes go through the last two
 * steps only. Appearing and disappearing also report the module to the module group list.
 */
#include "src/industryresearch/ui/ViewControllers/F2QJModuleViewController.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/NavigationItem.h"
#include "src/industryresearch/Model/F2QJIndustry.h"
#include "src/industryresearch/Model/F2QJLayoutElement.h"
#include "src/industryresearch/Model/F2QJRegion.h"
#include "src/industryresearch/Model/F2QJSqrl.h"
#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/ui/App/F2QJUI.h"
#include "src/industryresearch/ui/ViewControllers/F2QJChapterListViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJGridViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJModuleGroupListViewController.h"
#include "src/industryresearch/ui/ViewControllers/F2QJOverviewViewController.h"
#include "src/industryresearch/ui/Widgets/F2QJNewsHeadlineGridWidget.h"
#include "src/industryresearch/ui/Widgets/F2QJNewsHeadlineWidget.h"
#include "src/news/Model/ArticleList/F2NewsArticleListId.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/NewsSearch/F2NewsSavedSearch.h"
#include "src/news/Model/NewsSearch/F2NewsSearchParameters.h"
#include "src/news/ui/App/F2NewsApp.h"
#include "src/news/ui/NewsSearch/F2NewsSearchHeadlineListViewController.h"
#include "src/research/ui/ViewControllers/F2ResearchHeadlineListViewController.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/User/F2UserContext.h"
#include "src/shell/navigation/F2NavigationController.h"
#include "src/theme/Components/F2SegmentedControl.h"

namespace ui = platform::ui;

namespace {

// Upper-cases byte by byte, so "Returns" becomes "RETURNS". The lambda takes unsigned char because
// std::toupper is undefined for negative values, which a plain char can hold for bytes above 127.
std::string upperText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Yields the link's tail in upper case, the form elementMatches expects. A null link and a link
// without a tail both give an empty string.
std::string wantedTail(const std::shared_ptr<F2QJLink>& link) { return upperText(link && link->moduleTail ? *link->moduleTail : ""); }

// Compares without regard to case, but only the element's side is converted here: tail must
// already be upper case, as wantedTail returns it. A link tail "returns" arrives as "RETURNS" and
// equals an element id "Returns" once that is converted. Either the id or the element's own tail
// is enough, and an absent one is skipped.
bool elementMatches(const F2QJLayoutElement& element, const std::string& tail) {
    return (element.elementId() && upperText(*element.elementId()) == tail) || (element.tail() && upperText(*element.tail()) == tail);
}

// Folds a null industry and a missing name into an empty string, so the titles below can be joined
// without further checks.
std::string nameOf(const std::shared_ptr<F2QJIndustry>& industry) { return industry && industry->name() ? *industry->name() : ""; }

}  // namespace

std::shared_ptr<F2QJModuleViewController> F2QJModuleViewController::create(std::shared_ptr<F2QJLayoutElement> module,
                                                                           std::shared_ptr<F2QJIndustry> industry,
                                                                           std::shared_ptr<F2QJRegion> region, std::shared_ptr<F2QJLink> link,
                                                                           const std::shared_ptr<F2UserContext>& userContext) {
    return std::make_shared<F2QJModuleViewController>(userContext, std::move(module), std::move(industry), std::move(region), std::move(link));
}

F2QJModuleViewController::F2QJModuleViewController(const std::shared_ptr<F2UserContext>& userContext,
                                                   std::shared_ptr<F2QJLayoutElement> module, std::shared_ptr<F2QJIndustry> industry,
                                                   std::shared_ptr<F2QJRegion> region, std::shared_ptr<F2QJLink> link)
    : F2ViewController(userContext),
      m_module(std::move(module)),
      m_qjLink(std::move(link)),
      m_industry(std::move(industry)),
      m_region(std::move(region)) {}

// Unhooks the child from its parent before the members go, so it is not left attached to a screen
// that no longer exists.
F2QJModuleViewController::~F2QJModuleViewController() { detachChild(); }

void F2QJModuleViewController::loadView() {
    F2ViewController::loadView();
    m_subModuleSelector = F2SegmentedControl::create();
    // The selector belongs to this screen and keeps the action, so a strong capture would form a
    // cycle and neither would be freed. sharedAs also needs a shared_ptr owner, which is why the
    // action is set up here and not in the constructor.
    std::weak_ptr<F2QJModuleViewController> weak = sharedAs<F2QJModuleViewController>();
    m_subModuleSelector->addAction(ui::ControlEvents::ValueChanged, [weak](ui::Control&, const ui::Event*) {
        if (auto self = weak.lock()) self->subModuleSelectorChanged();
    });
    view()->addSubview(m_subModuleSelector);
}

void F2QJModuleViewController::viewDidLoad() {
    F2ViewController::viewDidLoad();
    view()->setBackgroundColor(F2QJUI::colorModuleBackground());
    m_subModuleSelector->setStyle(1);
    // Does the work when the module was given at creation or arrived before the view loaded. With
    // no module yet it returns at once, and didGetLayout calls it again.
    initializeModule();
}

// Rebuilds title, segments and child from m_module. The order counts: the selector's frame is set
// before the child is switched in, because switchToChildViewController places the child by that
// frame.
void F2QJModuleViewController::initializeModule() {
    if (!m_module || !isViewLoaded()) return;
    // Cleared first so that a link matching nothing leaves no element from an earlier run.
    m_currentElement.reset();
    // Missing parts become empty while the separators stay: "Autos" with no region and the title
    // "Returns" gives "Autos,  - Returns".
    setTitle(nameOf(m_industry) + ", " + (m_region ? m_region->name().value_or("") : std::string()) + " - " + m_module->title().value_or(""));
    const auto& subs = m_module->subElements();
    std::vector<KXSegmentedControl::Item> items;
    // A null sub-element still gets a segment, with an empty title, so that segment n always
    // stands for subs[n]. subModuleSelectorChanged relies on this when it indexes with the
    // selected segment.
    for (const auto& sub : subs) items.emplace_back(sub ? sub->title().value_or("") : std::string());
    // A module without sub-elements is shown itself and gives one item. One sub-element also gives
    // one item, so both cases take the hidden branch below.
    if (subs.empty()) items.emplace_back(m_module->title().value_or(""));
    m_subModuleSelector->setItems(std::move(items));
    const double padding = F2QJUI::paddingBetweenElements();
    if (m_subModuleSelector->items().size() == 1) {
        // The empty frame hides the selector and also acts as a signal: its zero height tells
        // switchToChildViewController to leave no gap above the child.
        m_subModuleSelector->setFrame(ui::Rect{});
    } else {
        const auto frame = view()->frame();
        m_subModuleSelector->setFrame(
            ui::Rect{frame.x() + padding, frame.y() + padding, frame.width() - 2 * padding, F2QJUI::heightSegmentedControl()});
        m_subModuleSelector->setSelectedSegment(0);
    }

    if (!m_qjLink) {
        // With no link the first sub-element opens, or the module itself when it has none. The
        // front entry may be null, which the check before the child is built catches.
        m_currentElement = subs.empty() ? m_module : subs.front();
    } else {
        const auto tail = wantedTail(m_qjLink);
        // The link may name the module as a whole, in which case the choice is the same as without
        // a link. Otherwise its tail is looked up among the sub-elements.
        if (elementMatches(*m_module, tail)) {
            m_currentElement = subs.empty() ? m_module : subs.front();
            m_subModuleSelector->setSelectedSegment(0);
        } else {
            std::size_t index = 0;
            for (; index < subs.size(); ++index) {
                const auto& sub = subs[index];
                // A sub-element is taken when its own id or tail matches, or when
                // elementForModuleName finds the tail for it. In both cases the direct sub-element
                // becomes current, since segments exist only for that level. The first match wins.
                if (sub && (elementMatches(*sub, tail) || F2QJLayoutElement::elementForModuleName(tail, sub))) break;
            }
            // When the loop runs out, index equals subs.size(), the current element stays null and
            // the method ends without building a child.
            if (index < subs.size()) m_currentElement = subs[index];
            m_subModuleSelector->setSelectedSegment(static_cast<std::uint32_t>(index));
        }
    }
    if (!m_currentElement) return;
    if (auto child = childViewControllerForModule(m_currentElement)) {
        // The switch loads the child's view, so the grid receives its link with the view already
        // in place. The link is passed only here: grids opened later through the selector start
        // without it.
        switchToChildViewController(child);
        // Only the grid screen takes a link.
        if (auto grid = std::dynamic_pointer_cast<F2QJGridViewController>(child); grid && m_qjLink) grid->setQjLink(m_qjLink);
    }
}

// Maps an element to a new, unattached screen. Every call builds a fresh one, so no state is kept
// between visits to a segment. Null means there is nothing to show: a null element, an unknown
// type, or a news search without a query string. Both callers then skip the switch.
std::shared_ptr<ui::ViewController> F2QJModuleViewController::childViewControllerForModule(const std::shared_ptr<F2QJLayoutElement>& element) {
    if (!element) return nullptr;
    const auto context = userContext();
    const auto type = element->elementType().value_or("");
    // Tested first, so an element that carries a view becomes a grid whatever its type says.
    if (type == "GRID" || element->view()) return F2QJGridViewController::create(element, m_industry, m_region, context);
    if (type == "RESEARCH") return F2QJChapterListViewController::create(element, m_industry, m_region, context);
    if (type == "NEWSSEARCHBOX") {
        const auto& sqrl = element->sqrl();
        if (!sqrl || sqrl->sqrl().empty()) return nullptr;
        platform::Value::Dictionary queryEntries;
        // The query string is wrapped in an array under the "SQRL:" key. The resulting query feeds
        // both the research branch and the news branch below.
        queryEntries["SQRL:"] = platform::Value(platform::Value::Array{platform::Value(sqrl->sqrl())});
        const platform::Value query(std::move(queryEntries));
        // Research results use a saved search in a headline list of their own, inside a navigation
        // controller so the list can push within the child area. The list hides its navigation
        // bar, and clipping keeps the content from drawing over the selector above.
        if (sqrl->type() == "RES") {
            auto parameters = F2NewsSearchParameters::createFromDictionary(query);
            parameters->setShowExtraSqrl(false);
            auto saved = F2NewsSavedSearch::savedSearchWithParameters(parameters, sqrl->title());
            auto list = F2ResearchHeadlineListViewController::controllerWithUserContext(context, saved);
            list->stackItem()->setHidesNavigationBar(true);
            auto navigation = F2NavigationController::create(list);
            navigation->view()->setClipsToBounds(true);
            return navigation;
        }
        // With industry "Autos" and element title "News" this gives "Autos (News)". The same name
        // goes into the list description and both widgets.
        const auto name = nameOf(m_industry) + " (" + element->title().value_or("") + ")";
        platform::Value::Dictionary entries;
        entries["query"] = query;
        entries["requestType"] = platform::Value(static_cast<std::int64_t>(3));
        entries["articleListType"] = platform::Value(std::string(F2NewsArticleListId::F2NewsGenericArticleListIdType));
        entries["name"] = platform::Value(name);
        // One description drives the list's parameters and both widgets, so a widget shows the
        // same search as the screen it came from.
        const platform::Value description(std::move(entries));
        // Without a user context, or without the news app, the list is created with a null
        // provider and a null ticker model.
        auto news = context ? std::dynamic_pointer_cast<F2NewsApp>(context->appWithName(kF2AppNameNews)) : nullptr;
        auto parameters = F2NewsParametersArticleListIdConverter::refinableHeadlineListParametersFromArticleListId(description);
        auto list = F2NewsSearchHeadlineListViewController::controllerWithUserContext(
            context, news ? news->provider() : nullptr, news ? news->tickerListModel() : nullptr, nullptr, parameters);
        auto link = F2QJLink::create();
        link->industry = m_industry;
        link->region = m_region;
        // The element id is what elementMatches compares, so a module screen opened with this link
        // finds its way back to this element.
        link->moduleTail = element->elementId();
        // The pad's search list puts its own search's widget data on its item as its view loads;
        // loaded first, the list keeps the module's widgets, which open this module again.
        list->view();
        list->stackItem()->setBannerWidgetData(F2QJNewsHeadlineWidget::widgetDataWithArticleListId(description, name, link));
        list->stackItem()->setWidgetData(F2QJNewsHeadlineGridWidget::widgetDataWithArticleListId(description, name, link));
        return list;
    }
    if (type == "MainPageType") {
        // Building through initWithOverview, not the constructor, is what lets an overview with
        // grids follow the market-data lock.
        auto overview = F2QJOverviewViewController::initWithOverview(element->overview(), m_industry, m_region, context);
        overview->setTitle(nameOf(m_industry) + " - Overview");
        return overview;
    }
    return nullptr;
}

// Safe to call with no child. The steps run in containment order: announce the move, take the view
// out, then drop the parent link. The view is touched only if loaded, because asking for it would
// load it just to remove it.
void F2QJModuleViewController::detachChild() {
    if (!m_childViewController) return;
    m_childViewController->willMoveToParentViewController(nullptr);
    if (m_childViewController->isViewLoaded()) m_childViewController->view()->removeFromSuperview();
    m_childViewController->removeFromParentViewController();
    m_childViewController.reset();
}

void F2QJModuleViewController::switchToChildViewController(const std::shared_ptr<ui::ViewController>& child) {
    // Showing the same child again would detach and re-add it for nothing. A null child, when
    // another is shown, only detaches the old one.
    if (child == m_childViewController) return;
    detachChild();
    m_childViewController = child;
    if (!child) return;
    const double padding = F2QJUI::paddingBetweenElements();
    const auto selector = m_subModuleSelector->frame();
    const auto bounds = view()->frame();
    // With the view at y 0, a padding of 10 and a selector 30 high, the selector ends at 40, so
    // the child starts at 50 and is 50 shorter than the view. A hidden selector has maxY 0 and
    // height 0, so the child starts at 0.
    const double top = selector.maxY() + (selector.height() != 0 ? padding : 0);
    child->view()->setFrame(ui::Rect{bounds.x(), top, bounds.width(), bounds.height() - selector.maxY() - padding});
    child->view()->setAutoresizingMask(ui::AutoresizingMask::FlexibleWidth | ui::AutoresizingMask::FlexibleHeight);

    // Taken after child->view() has loaded the child, so items it sets while loading are already
    // there. They are read once per switch; what the child assigns later is not picked up.
    navigationItem()->setRightBarButtonItems(child->navigationItem()->rightBarButtonItems());
    const auto childItem = F2ViewControllerAppStack::stackItem(child);
    const auto ownItem = stackItem();
    if (childItem) {
        ownItem->setToolbarItems(childItem->toolbarItems());
        ownItem->setWidgetData(childItem->widgetData());
        ownItem->setBannerWidgetData(childItem->bannerWidgetData());
        ownItem->setAddWidgetBlock(childItem->addWidgetBlock());
    }
    // The reverse of detachChild: parent link first, then the view, then the notice that the move
    // is complete.
    addChildViewController(child);
    view()->addSubview(child->view());
    child->didMoveToParentViewController(sharedAs<ui::ViewController>());
}

void F2QJModuleViewController::subModuleSelectorChanged() {
    if (!m_module || !m_subModuleSelector) return;
    const auto index = m_subModuleSelector->selectedSegment();
    const auto& subs = m_module->subElements();
    // Covers a module without sub-elements, whose single segment stands for the module itself and
    // has no entry in subs.
    if (index >= subs.size()) return;
    m_currentElement = subs[index];
    if (auto child = childViewControllerForModule(m_currentElement)) switchToChildViewController(child);
}

// Looks through the second level of the layout for the link's module. Only the first layout
// counts: once a module is set, later ones are ignored, so a refreshed layout does not replace
// what the user is viewing.
void F2QJModuleViewController::didGetLayout(const List<F2QJLayoutElement>& elements, const Query&) {
    if (m_module) return;
    const auto tail = wantedTail(m_qjLink);
    for (const auto& top : elements) {
        // The inner break leaves only one loop; the m_module test makes the outer loop pass over
        // the remaining groups, so the first match stands.
        if (!top || m_module) continue;
        for (const auto& sub : top->subElements()) {
            if (sub && F2QJLayoutElement::elementForModuleName(tail, sub)) {
                m_module = sub;
                break;
            }
        }
    }
    // When no sub-element matches, the first top-level element serves as the module. An empty
    // layout leaves it null, and initializeModule then does nothing.
    if (!m_module && !elements.empty()) m_module = elements.front();
    initializeModule();
}

// Passes the refresh to the child if it is an F2ViewController. Completion is reported right away,
// without waiting for the child to finish loading.
void F2QJModuleViewController::refresh(bool byUser) {
    F2ViewController::refresh(byUser);
    if (auto child = std::dynamic_pointer_cast<F2ViewController>(m_childViewController)) child->refresh(byUser);
    refreshCompleted();
}

// Tells the module group list, when it is on top of context 0, which module is showing, so that
// its selection follows the detail screen. Without a stack or such a list nothing happens.
void F2QJModuleViewController::viewDidAppear(bool animated) {
    F2ViewController::viewDidAppear(animated);
    auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>());
    if (auto list = std::dynamic_pointer_cast<F2QJModuleGroupListViewController>(stack ? stack->topViewControllerForContext(0) : nullptr))
        list->selectModule(m_module);
}

// Withdraws that selection by passing null. The list is looked up here as the root of context 0,
// not the top.
void F2QJModuleViewController::viewDidDisappear(bool animated) {
    F2ViewController::viewDidDisappear(animated);
    auto stack = F2ViewControllerAppStack::appStack(sharedAs<ui::ViewController>());
    if (auto list = std::dynamic_pointer_cast<F2QJModuleGroupListViewController>(stack ? stack->rootViewControllerForContext(0) : nullptr))
        list->selectModule(nullptr);
}
