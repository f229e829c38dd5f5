/*
 * Steps through the stories of a headline list, showing one story container as a child controller
 * at a time. The constructor turns the starting id into a position; loadView builds the up/down
 * control and shows the first story. A step moves the position, looks up the id there and passes
 * it to updateNewsStoryContainerWithSuid, which swaps the child and refreshes buttons and title.
 * The list is read afresh through count() at each step, so the position can lie past the end of a
 * list that has shrunk.
 */
#include "src/news/ui/story/Pager/F2NewsStoryNavigatorViewController.h"

#include "platform/app/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "src/news/Model/ArticleList/F2NewsArticleListArticleInfo.h"
#include "src/news/Model/Headlines/F2NewsHeadlineList.h"
#include "src/news/Model/NewsEntities/F2NewsStoryHeaderProtocol.h"
#include "src/news/ui/story/Container/F2NewsStoryContainerViewController.h"
#include "src/shell/F2App/F2App.h"
#include "src/shell/F2AppStackItem/F2AppStackItem.h"
#include "src/shell/bars/F2BarButtonItemNavigator.h"
#include "src/uihelpers/PropertyMirror/F2ViewControllerPropertiesMirror.h"

namespace {

bool storyPagerIsPad() { return platform::Device::current().idiom() == platform::Device::Idiom::Pad; }

}  // namespace

std::shared_ptr<F2NewsStoryNavigatorViewController> F2NewsStoryNavigatorViewController::create(
    std::shared_ptr<F2NewsHeadlineList> headlineList, std::optional<std::string> initialSuid,
    std::shared_ptr<F2NewsStoryViewControllerFactory> factory, std::shared_ptr<F2NewsStoryContainerLoader> loader,
    const std::shared_ptr<F2UserContext>& userContext) {
    auto pager = std::make_shared<F2NewsStoryNavigatorViewController>(std::move(headlineList), std::move(initialSuid), std::move(factory),
                                                                      std::move(loader), userContext);
    if (auto item = pager->stackItem()) item->setHidesActionBar(false);
    if (storyPagerIsPad()) pager->setSettingsAppName(kF2AppNameNews);
    return pager;
}

F2NewsStoryNavigatorViewController::F2NewsStoryNavigatorViewController(std::shared_ptr<F2NewsHeadlineList> headlineList,
                                                                       std::optional<std::string> initialSuid,
                                                                       std::shared_ptr<F2NewsStoryViewControllerFactory> factory,
                                                                       std::shared_ptr<F2NewsStoryContainerLoader> loader,
                                                                       const std::shared_ptr<F2UserContext>& userContext)
    : F2ViewController(userContext),
      headlineList_(std::move(headlineList)),
      initialSuid_(std::move(initialSuid)),
      factory_(std::move(factory)),
      loader_(std::move(loader)) {
    setAccessibilityLayerId(std::string("kxat.screen.NewsStoryPager"));
    // Finds the starting position. For a list a, b, c: no id starts at a, and id b gives position
    // 1 with the title "2 of 3". With an empty or null list the given id is kept, and loadView
    // still shows that story.
    const int n = count();
    if (n == 0) {
        currentHeadlineIndex_ = 0;
    } else if (!initialSuid_) {
        currentHeadlineIndex_ = 0;
        initialSuid_ = suidForIndex(0);
    } else {
        const int index = indexForStoryId(*initialSuid_);
        if (index == kNotFound) {
            // The requested story, not another one: it is shown by itself.
            alone_ = true;
            currentHeadlineIndex_ = 0;
        } else {
            currentHeadlineIndex_ = index;
        }
    }
}

// The size is capped at INT_MAX - 1, so a valid index cannot equal kNotFound, which is INT_MAX,
// and adding one for the title cannot overflow.
int F2NewsStoryNavigatorViewController::count() const {
    if (alone_ || !headlineList_) return 0;
    const auto size = headlineList_->articleInfoList().size();
    return size > static_cast<std::size_t>(INT_MAX - 1) ? INT_MAX - 1 : static_cast<int>(size);
}

// Empty for an index outside the list, a null row or a row without a header. Callers take an empty
// result to mean that there is no story to show at this position.
std::optional<std::string> F2NewsStoryNavigatorViewController::suidForIndex(int index) const {
    if (index < 0 || index >= count()) return std::nullopt;
    const auto& row = headlineList_->articleInfoList()[static_cast<std::size_t>(index)];
    if (!row || !row->header()) return std::nullopt;
    return row->header()->link();
}

// A linear search in which the first match wins when an id occurs twice. Rows without a story give
// an empty optional, which equals no id, so they are passed over.
int F2NewsStoryNavigatorViewController::indexForStoryId(const std::string& suid) const {
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (suidForIndex(i) == suid) return i;
    }
    return kNotFound;
}

void F2NewsStoryNavigatorViewController::loadView() {
    F2ViewController::loadView();
    // The control is made here and not in the constructor because it needs shared_from_this. It
    // must exist before the container update below, which sets its up and down states.
    navigator_ = F2BarButtonItemNavigator::navigatorItemWithDelegate(std::static_pointer_cast<F2NewsStoryNavigatorViewController>(shared_from_this()));
    navigationItem()->setBackBarButtonItem(platform::ui::BarButtonItem::create("Back", platform::ui::BarButtonItemStyle::Done));
    navigationItem()->setHidesBackButton(false);
    // Comes after the base loadView, because the update adds a container only once the view is
    // loaded.
    updateNewsStoryContainerWithSuid(initialSuid_);
}

void F2NewsStoryNavigatorViewController::viewWillAppear(bool animated) {
    F2ViewController::viewWillAppear(animated);
    updateForLayoutOrientation(interfaceOrientation());
    navigationItem()->setRightBarButtonItem(navigator_);
}

void F2NewsStoryNavigatorViewController::willRotateToInterfaceOrientation(platform::ui::InterfaceOrientation orientation, double duration) {
    F2ViewController::willRotateToInterfaceOrientation(orientation, duration);
    updateForLayoutOrientation(orientation);
}

platform::InterfaceOrientationMask F2NewsStoryNavigatorViewController::supportedInterfaceOrientations() const {
    return storyPagerIsPad() ? platform::InterfaceOrientationMask::All : platform::InterfaceOrientationMask::AllButUpsideDown;
}

// On the phone the toolbar is hidden in landscape and shown again in portrait. The pad's toolbar
// setting is left alone.
void F2NewsStoryNavigatorViewController::updateForLayoutOrientation(platform::ui::InterfaceOrientation orientation) {
    if (storyPagerIsPad()) return;
    if (auto item = stackItem()) item->setHidesToolbar(platform::ui::isLandscape(orientation));
}

void F2NewsStoryNavigatorViewController::navigatorDidPressUp(F2SegmentedNavigator*) { previousStory(); }
void F2NewsStoryNavigatorViewController::navigatorDidPressDown(F2SegmentedNavigator*) { nextStory(); }

void F2NewsStoryNavigatorViewController::nextStory() {
    // With no rows count() - 1 is -1, so position 0 already stops here. In a list of three,
    // position 2 is the last and does not move.
    if (currentHeadlineIndex_ >= count() - 1) return;
    // The position moves even onto a row without a story (a list that shrank, a row without a
    // header), so that the next steps carry on and reach the stories again.
    ++currentHeadlineIndex_;
    updateNewsStoryContainerWithSuid(suidForIndex(currentHeadlineIndex_));
}

void F2NewsStoryNavigatorViewController::previousStory() {
    // Only the lower end is checked, so stepping back works from beyond a shortened list. If the
    // list shrinks from 5 rows to 2 while the position is 4, steps to 3 and 2 keep the current
    // page, and the step to 1 shows a story again.
    if (currentHeadlineIndex_ <= 0) return;
    --currentHeadlineIndex_;
    updateNewsStoryContainerWithSuid(suidForIndex(currentHeadlineIndex_));
}

// Replaces the shown story. Without an id the current container stays, but buttons and title are
// still refreshed because the position may have moved.
void F2NewsStoryNavigatorViewController::updateNewsStoryContainerWithSuid(const std::optional<std::string>& suid) {
    if (suid && isViewLoaded()) {
        if (container_) {
            // The mirror is bound to the old container, so it is dropped before that container is
            // removed.
            mirror_.reset();
            F2ViewController::removeChildViewControllerFromParent(container_);
        }
        container_ = F2NewsStoryContainerViewController::create(*suid, factory_, loader_, userContext());
        auto self = std::static_pointer_cast<F2ViewController>(shared_from_this());
        // The usual containment order: adopt the child, add its view, then tell it the move is
        // done. The frame is set once here, and the autoresizing mask keeps the view filled after
        // rotation.
        addChildViewController(container_);
        container_->view()->setFrame(view()->bounds());
        container_->view()->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth |
                                                platform::ui::AutoresizingMask::FlexibleHeight);
        view()->addSubview(container_->view());
        container_->didMoveToParentViewController(self);
        // Mirrors the child's properties onto the pager, since the pager is the controller on the
        // stack. The stack item option is set before start() so that it is in force from the
        // beginning.
        mirror_ = F2ViewControllerPropertiesMirror::mirrorPropertiesOfViewController(container_, self);
        mirror_->mirrorStackItem = true;
        mirror_->start();
    }
    updateNavigatorButtons();
    updateTitle();
}

// In a list of three, position 0 enables only down, 1 enables both and 2 only up. The flags are
// stored as well, so they hold the state even while navigator_ does not exist.
void F2NewsStoryNavigatorViewController::updateNavigatorButtons() {
    const int n = count();
    upEnabled_ = n > 1 && currentHeadlineIndex_ >= 1;
    downEnabled_ = n > 1 && currentHeadlineIndex_ < n - 1;
    if (navigator_) {
        navigator_->setUpEnabled(upEnabled_);
        navigator_->setDownEnabled(downEnabled_);
    }
}

void F2NewsStoryNavigatorViewController::updateTitle() {
    const int n = count();
    // Positions count from zero and the title from one, so position 1 of three rows reads "2 of
    // 3".
    setTitle(n == 0 ? "1 of 1" : std::to_string(currentHeadlineIndex_ + 1) + " of " + std::to_string(n));
}
