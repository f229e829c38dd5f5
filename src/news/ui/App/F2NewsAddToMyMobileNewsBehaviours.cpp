/*
 * Adds a headline list, or sections picked from a news page, to the user's mobile news, with one
 * behaviour for phones and one for pads. The shared base parses a list id and calls back into the
 * subclass: a section or command id is stored as it is, while a page id opens a section selector.
 * The phone asks before saving and presents its screens modally; the pad saves at once and reports
 * in a popover tied to the sender. Lookups and additions go through the provider, and selectors
 * come from a maker that has to be set beforehand.
 */
#include "src/news/ui/App/F2NewsAddToMyMobileNewsBehaviours.h"

#include "platform/app/Device.h"
#include "platform/ui/NavigationController.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/Converters/F2NewsParametersArticleListIdConverter.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParserBlockDelegate.h"
#include "src/news/Model/NewsEntities/F2NewsPage.h"
#include "src/news/Model/NewsEntities/F2NewsPageParameters.h"
#include "src/news/Model/Provider/F2NewsProvider.h"
#include "src/news/Model/Store/F2NewsMyMobileNewsStoreRecord.h"
#include "src/news/ui/App/Segue/F2NewsSegue.h"
#include "src/shell/F2AppStackController/F2AppStackController.h"
#include "src/shell/F2Segue/F2ViewControllerAppStack.h"
#include "src/shell/F2Segue/F2ViewControllerSegue.h"
#include "src/shell/F2ViewController/F2ViewController.h"
#include "src/shell/popover/F2LinkPopoverContainer.h"
#include "src/shell/popover/F2PopoverController.h"
#include "src/theme/F2ActionSheet/F2ActionSheet.h"

namespace {

// A function-local static is built on first use, so the maker can be set even while other statics
// are still being initialised. It is empty until then.
F2NewsAddToMyMobileNewsBehaviourBase::SelectorMaker& selectorMaker() {
    static F2NewsAddToMyMobileNewsBehaviourBase::SelectorMaker maker;
    return maker;
}

}  // namespace

// Applies to phone and pad behaviours alike, including those that already exist, because the maker
// is looked up anew for each selector.
void F2NewsAddToMyMobileNewsBehaviourBase::setSelectorMaker(SelectorMaker maker) { selectorMaker() = std::move(maker); }

std::shared_ptr<F2NewsAddToMyMobileNewsBehaviour> F2NewsAddToMyMobileNewsBehaviourBase::behaviourWithSourceViewController(
    const std::shared_ptr<platform::ui::ViewController>& source, const std::shared_ptr<F2NewsProvider>& provider) {
    if (platform::Device::current().idiom() == platform::Device::Idiom::Pad)
        return std::make_shared<F2NewsAddToMyMobileNewsBehaviourPad>(source, provider);
    return std::make_shared<F2NewsAddToMyMobileNewsBehaviourPhone>(source, provider);
}

void F2NewsAddToMyMobileNewsBehaviourBase::addToMyMobileNewsFromSender(const std::shared_ptr<platform::ui::View>& sender,
                                                                       const std::shared_ptr<F2NewsHeadlineListId>& headlineListId,
                                                                       const std::optional<std::string>& parentTitle,
                                                                       const std::string& title) {
    // The callbacks and the parse below dereference the id, and addHeadlineListId relies on this
    // check too.
    if (!headlineListId) return;
    F2NewsHeadlineListIdParserBlockDelegate delegate;
    // The callbacks capture by reference and the delegate is a local, so they are valid only while
    // this call runs. Nothing may keep them for later.
    delegate.onNewsSectionBlock = [&](const std::string&, const std::string&) { addHeadlineListId(headlineListId, sender, parentTitle, title); };
    // A page stands for several sections, so the user picks among them instead of the page id
    // being stored.
    delegate.onNewsPageBlock = [&](const std::string& ticl, bool isCustomPage) { addNewsPageWithTicl(ticl, isCustomPage, sender); };
    delegate.onCommandParametersBlock = [&](const std::shared_ptr<F2NewsCommandParameters>&) {
        addHeadlineListId(headlineListId, sender, parentTitle, title);
    };
    delegate.onErrorBlock = [&] {
        KXLOG_WARN(KXConsoleCategory::NEWS, "Unrecognized headline list id when trying to add to my mobile news: %s",
                   headlineListId->description().c_str());
    };
    F2NewsHeadlineListIdParser().parse(*headlineListId, delegate);
}

std::shared_ptr<platform::ui::ViewController> F2NewsAddToMyMobileNewsBehaviourBase::selectorViewControllerForTicl(const std::string& ticl,
                                                                                                                 bool isCustomPage,
                                                                                                                 bool pad) const {
    const auto& maker = selectorMaker();
    // The user context exists on F2ViewController only; for any other kind of screen the maker
    // gets a null context.
    const auto screen = std::dynamic_pointer_cast<F2ViewController>(viewController());
    if (!maker) {
        KXLOG_INFO(KXConsoleCategory::NEWS, "No section selector for the page %s", ticl.c_str());
        return nullptr;
    }
    auto selector = maker(screen ? screen->userContext() : nullptr, ticl, isCustomPage, newsProvider_, pad);
    // Null, from a missing maker or from the maker itself, means there is nothing to show, and the
    // callers test for it before presenting.
    return selector ? platform::ui::NavigationController::create(selector) : nullptr;
}

bool F2NewsAddToMyMobileNewsBehaviourBase::contains(const F2NewsHeadlineListId& headlineListId) const {
    // Without a provider no list counts as added.
    return newsProvider_ && newsProvider_->myMobileNewsContainsHeadlineListId(headlineListId);
}

void F2NewsAddToMyMobileNewsBehaviourBase::addRecord(const std::shared_ptr<F2NewsHeadlineListId>& headlineListId,
                                                     const std::optional<std::string>& parentTitle, const std::string& title) const {
    // The record takes the title before the parent title, the reverse of this method's own
    // parameters.
    if (newsProvider_) newsProvider_->addRecordToMyMobileNews(F2NewsMyMobileNewsStoreRecord::create(headlineListId, title, parentTitle));
}

// --- Phone.

void F2NewsAddToMyMobileNewsBehaviourPhone::addToMyMobileNewsFromSender(const std::shared_ptr<platform::ui::View>&, const F2NewsPage&,
                                                                        const F2NewsPageParameters& pageParameters) {
    const auto screen = viewController();
    // A missing ticl is passed on as an empty text, which the maker must be able to take.
    if (auto selector = selectorViewControllerForTicl(pageParameters.ticl.value_or(""), pageParameters.isCustomPage, false); selector && screen)
        screen->presentViewController(selector, true);
}

void F2NewsAddToMyMobileNewsBehaviourPhone::addNewsPageWithTicl(const std::string& ticl, bool isCustomPage,
                                                                const std::shared_ptr<platform::ui::View>&) {
    const auto screen = viewController();
    // Prefers the navigation controller as presenter and falls back to the screen itself. The cast
    // is there because both branches of the conditional need one common pointer type.
    const auto presenter = screen && screen->navigationController() ? std::static_pointer_cast<platform::ui::ViewController>(screen->navigationController()) : screen;
    if (auto selector = selectorViewControllerForTicl(ticl, isCustomPage, false); selector && presenter) presenter->presentViewController(selector, true);
}

void F2NewsAddToMyMobileNewsBehaviourPhone::addHeadlineListId(const std::shared_ptr<F2NewsHeadlineListId>& headlineListId,
                                                              const std::shared_ptr<platform::ui::View>&,
                                                              const std::optional<std::string>& parentTitle, const std::string& title) {
    // Checked before the Save sheet is offered, so a list that is already stored gets a notice
    // with a single OK button and no second record.
    if (contains(*headlineListId)) {
        auto sheet = F2ActionSheet::create(kAlreadyAddedPhone);
        sheet->addButtonWithTitle("OK", [] {});
        sheet->presentAnimated(true);
        return;
    }
    auto sheet = F2ActionSheet::create(kSaveTitle);
    // The sheet can outlive this behaviour. A weak pointer avoids keeping it alive, and a tap on
    // Save after it is gone does nothing. The id and titles are captured by value, since the
    // parameters are references that end with this call.
    std::weak_ptr<F2NewsAddToMyMobileNewsBehaviourBase> weak = weak_from_this();
    sheet->addButtonWithTitle("Save", [weak, headlineListId, parentTitle, title] {
        auto self = weak.lock();
        if (!self) return;
        // Stored before the screen is looked up, so a missing screen or app stack costs only the
        // confirmation, not the record.
        self->addRecord(headlineListId, parentTitle, title);
        // The screen's app stack confirms the addition for a moment.
        const auto screen = self->viewController();
        if (const auto stack = screen ? F2ViewControllerAppStack::appStack(screen) : nullptr)
            stack->displayTransientMessage(kSavedPhone, platform::ui::Color::whiteColor(), nullptr, kSavedMessageDuration);
    });
    sheet->addCancelButtonWithTitle("Cancel");
    sheet->presentAnimated(true);
}

// --- Pad.

bool F2NewsAddToMyMobileNewsBehaviourPad::allSectionOfNewsPageAddedToMyMobileNews(const F2NewsPage& newsPage) const {
    // Stops at the first section that is not stored yet. A page without sections runs through the
    // loop and counts as fully added.
    for (const auto& section : newsPage.sections) {
        const auto id = F2NewsHeadlineListId::createWithArticleListId(
            F2NewsParametersArticleListIdConverter::articleListIdFromTicl(std::optional<std::string>(newsPage.ticl),
                                                                          std::optional<std::string>(section.contentType)));
        if (!contains(*id)) return false;
    }
    return true;
}

void F2NewsAddToMyMobileNewsBehaviourPad::showMessage(const std::string& text, const std::shared_ptr<platform::ui::View>& sender) {
    auto container = F2LinkPopoverContainer::linkPopoverContainerWithString(text, platform::ui::Rect{0, 0, 320, 10});
    // Held weakly so that the link in the popover does not keep the screen alive.
    std::weak_ptr<platform::ui::ViewController> weakScreen = viewController();
    container->addLink(" View", [weakScreen] {
        // The popover is closed first, so it does not stay open over the screen the segue brings
        // up.
        if (auto visible = F2PopoverController::visiblePopover()) visible->dismissPopoverAnimated(true);
        if (auto screen = weakScreen.lock()) F2ViewControllerSegue::performSegue(screen, F2NewsSegue::myMobileNews(), true);
    });
    // A popover needs a view to point at; without a sender the message is dropped, though a record
    // added before this call remains.
    if (!sender) return;
    // Closes itself after a set time, provided a popover was in fact presented.
    if (auto popover = F2PopoverController::presentViewController(container, sender)) popover->dismissPopoverAfterDelay(kMessageSeconds);
}

void F2NewsAddToMyMobileNewsBehaviourPad::addHeadlineListId(const std::shared_ptr<F2NewsHeadlineListId>& headlineListId,
                                                            const std::shared_ptr<platform::ui::View>& sender,
                                                            const std::optional<std::string>& parentTitle, const std::string& title) {
    if (contains(*headlineListId)) {
        showMessage(kAlreadyAddedPad, sender);
        return;
    }
    // Saved without asking, unlike on the phone; the message afterwards is the user's only notice
    // and offers the way to the stored lists.
    addRecord(headlineListId, parentTitle, title);
    showMessage(kAddedPad, sender);
}

void F2NewsAddToMyMobileNewsBehaviourPad::addToMyMobileNewsFromSender(const std::shared_ptr<platform::ui::View>& sender,
                                                                      const F2NewsPage& newsPage, const F2NewsPageParameters& pageParameters) {
    // Opening the selector would be pointless when no section is left to add. This check needs the
    // whole page, so the route through a parsed page id, which knows just the ticl, goes straight
    // to the selector.
    if (allSectionOfNewsPageAddedToMyMobileNews(newsPage)) {
        showMessage(kAllSectionsAdded, sender);
        return;
    }
    addNewsPageWithTicl(pageParameters.ticl.value_or(""), pageParameters.isCustomPage, sender);
}

void F2NewsAddToMyMobileNewsBehaviourPad::addNewsPageWithTicl(const std::string& ticl, bool isCustomPage,
                                                              const std::shared_ptr<platform::ui::View>& sender) {
    auto selector = selectorViewControllerForTicl(ticl, isCustomPage, true);
    // The selector is anchored to the sender, so without one nothing opens.
    if (selector && sender) F2PopoverController::presentViewController(selector, sender, F2PopoverController::kAnyDirection, true);
}
