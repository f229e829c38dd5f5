/*
 * Supplies titled section headers to a collection view and turns a tap on one into a segue. The
 * header class has to be registered before the first header is dequeued, under the same reuse
 * identifier. Filling a header copies the section's title and list id onto it, so the tap handler
 * later works from the header alone and needs no model. The tap hands the id to a parser, whose
 * callbacks ask F2NewsSegues for a segue and pass it to the weakly held performer.
 */
#include "src/news/ui/Widgets/ViewFactories/F2NewsGridSectionViewFactory.h"

#include "platform/ui/CollectionView.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParserBlockDelegate.h"
#include "src/news/Model/NewsEntities/F2NewsSectionParameters.h"
#include "src/news/ui/HeadlineList/F2NewsHeadlineListTableControllerProtocol.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/shell/F2Segue/F2Segue.h"

void F2NewsGridSectionViewFactory::registerReusableViewsInCollectionView(platform::ui::CollectionView& collectionView) {
    // The block has to make the class that viewForSectionAtIndex casts to; with another class that
    // cast fails and no header is shown.
    collectionView.registerSupplementaryViewClass(platform::ui::CollectionView::kElementKindSectionHeader, kReuseIdentifier,
                                                  [](const std::string&) {
                                                      return F2CollectionViewSectionHeader::make<F2CollectionViewSeeMoreSectionHeader>(
                                                          platform::ui::Rect(0, 0, 320, kTypicalSectionHeight));
                                                  });
}

std::shared_ptr<platform::ui::CollectionReusableView> F2NewsGridSectionViewFactory::viewForSectionAtIndex(
    std::size_t section, const F2NewsHeadlineListModelProtocol& model, platform::ui::CollectionView& collectionView,
    const platform::ui::IndexPath& indexPath) {
    auto header = std::dynamic_pointer_cast<F2CollectionViewSeeMoreSectionHeader>(collectionView.dequeueReusableSupplementaryView(
        platform::ui::CollectionView::kElementKindSectionHeader, kReuseIdentifier, indexPath));
    // Null here means that nothing was dequeued or that the view is of another class; the caller
    // gets null and has to cope with it.
    if (!header) return nullptr;
    auto sectionModel = model.newsSectionForSection(section);
    // A section without a model clears both the title and the id, so a reused header cannot keep
    // the values of the section it showed before.
    header->setTitle(sectionModel ? sectionModel->title() : std::string());
    header->setHeadlineListId(sectionModel ? sectionModel->headlineListId() : nullptr);
    header->setDelegate(weak_from_this());
    return header;
}

// Neither argument is read: a section gets 32 even when the model has no title for it.
double F2NewsGridSectionViewFactory::heightOfViewForSectionAtIndex(std::size_t, const F2NewsHeadlineListModelProtocol&) {
    return kTypicalSectionHeight;
}

void F2NewsGridSectionViewFactory::collectionViewSeeMoreSectionHeaderDidTap(F2CollectionViewSeeMoreSectionHeader& header) {
    auto listId = header.headlineListId();
    if (!listId) {
        // A header shown before its section had a list behind it: nothing to open, told like any
        // list id the parser does not know.
        KXLOG_WARN(KXConsoleCategory::NEWS, "Unrecognized headline list id: %@", listId);
        return;
    }
    // The title is taken from the header as shown, so the opened screen carries the text the user
    // tapped.
    const std::string title = header.title();
    // Held weakly and locked only when a segue is ready, so a tap does not prolong the performer's
    // life.
    std::weak_ptr<F2NewsActionItemSeguePerformer> performerRef = seguePerformer_;
    // A null segue and a vanished performer both end the tap quietly, which lets the callbacks
    // below pass on a segue without checking it.
    auto perform = [performerRef](const std::shared_ptr<F2Segue>& segue) {
        auto performer = performerRef.lock();
        if (segue && performer) performer->performSegue(segue, true);
    };
    // The callbacks capture locals of this method by reference, so they may run only while this
    // call is still on the stack; one kept for later would need copies.
    F2NewsHeadlineListIdParserBlockDelegate delegate;
    delegate.onNewsSectionBlock = [&](const std::string& ticl, const std::string& contentType) {
        if (auto segues = F2NewsSegues::shared())
            perform(segues->segueForNewsSectionParameters(F2NewsSectionParameters(ticl, contentType), title, true));
    };
    delegate.onSearchHeadlineListParametersBlock = [&](const std::shared_ptr<F2NewsSearchHeadlineListParameters>& parameters) {
        if (auto segues = F2NewsSegues::shared()) perform(segues->segueForSearchHeadlineListParameters(parameters, title, false));
    };
    delegate.onCommandParametersBlock = [&](const std::shared_ptr<F2NewsCommandParameters>& parameters) {
        if (auto segues = F2NewsSegues::shared()) perform(segues->segueForCommandParameters(parameters, title));
    };
    delegate.onErrorBlock = [&] { KXLOG_WARN(KXConsoleCategory::NEWS, "Unrecognized headline list id: %@", *listId); };
    F2NewsHeadlineListIdParser().parse(*listId, delegate);
}
