/*
 * Builds a section's header and turns a tap on its button into a segue. The tap travels from the
 * header to its block delegate, then to this factory, which parses the section's list id and lets
 * the matching block choose the segue. The factory must be owned by a shared_ptr, since both the
 * header and the tap handling take pointers to it from itself.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsSeeMoreHeadlineListSectionFactory.h"

#include "platform/text/Strings.h"
#include "src/foundation/F2WeakList/AssociationAddition.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListId.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParser.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListIdParserBlockDelegate.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/news/Model/NewsEntities/F2NewsSectionParameters.h"
#include "src/news/ui/HeadlineList/DataSource/F2NewsSeeMoreSectionBlockDelegate.h"
#include "src/news/ui/Slots/F2NewsSegues.h"
#include "src/uihelpers/Layout/F2SeeMoreTableSectionHeader.h"

namespace {
// The key of the header's block delegate.
const char kSeeMoreHeaderDelegateKey = 0;
}  // namespace

std::shared_ptr<platform::ui::View> F2NewsSeeMoreHeadlineListSectionFactory::viewForSection(
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t, platform::ui::TableView&) {
    if (!section) return nullptr;
    return createCategoryHeaderViewWithTitle(section->title(), section);
}

double F2NewsSeeMoreHeadlineListSectionFactory::heightOfViewForSection(
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>&, std::size_t, platform::ui::TableView&) {
    return F2SeeMoreTableSectionHeader::height();
}

std::shared_ptr<F2SeeMoreTableSectionHeader> F2NewsSeeMoreHeadlineListSectionFactory::createCategoryHeaderViewWithTitle(
    const std::string& title, const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section) {
    auto delegate = std::make_shared<F2NewsSeeMoreSectionBlockDelegate>();
    std::weak_ptr<F2NewsSeeMoreHeadlineListSectionFactory> weak = weak_from_this();
    // The block holds the factory weakly, so a header still on screen does not keep it alive and a
    // tap after its end does nothing. The section is held strongly and lives at least as long as
    // the block.
    delegate->block = [weak, section] {
        if (auto self = weak.lock()) self->didTapSeeMoreButtonInSectionHeaderViewForSection(section);
    };
    // Upper case is for display only: a section titled "Markets" shows "MARKETS", but the opened
    // list is given "Markets", read again from the section at the tap.
    auto header = F2SeeMoreTableSectionHeader::headerWithTitle(platform::text::toUpper(title), delegate, 0);
    // Without this the last strong reference to the delegate would go when the method returns, and
    // the button would have nobody to tell.
    AssociationAddition::setAssociatedObject(*header, delegate, &kSeeMoreHeaderDelegateKey);
    return header;
}

void F2NewsSeeMoreHeadlineListSectionFactory::didTapSeeMoreButtonInSectionHeaderViewForSection(
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section) {
    if (!section) return;
    auto listId = section->headlineListId();
    if (!listId) return;
    auto self = shared_from_this();
    const std::string title = section->title();
    // The performer is looked up when the segue is ready, not when the header is made; if it has
    // gone, or no segue was made, nothing opens.
    auto perform = [self](const std::shared_ptr<F2Segue>& segue) {
        auto performer = self->seguePerformer();
        if (segue && performer) performer->performSegue(segue, true);
    };
    F2NewsHeadlineListIdParserBlockDelegate delegate;
    delegate.onNewsSectionBlock = [perform, title](const std::string& ticl, const std::string& contentType) {
        if (auto segues = F2NewsSegues::shared())
            perform(segues->segueForNewsSectionParameters(F2NewsSectionParameters(ticl, contentType), title, false));
    };
    // A search list is opened with a modal segue, unlike the news section and command lists.
    delegate.onSearchHeadlineListParametersBlock = [perform, title](const auto& parameters) {
        if (auto segues = F2NewsSegues::shared()) perform(segues->modalSegueForSearchHeadlineListParameters(parameters, title));
    };
    delegate.onCommandParametersBlock = [perform, title](const auto& parameters) {
        if (auto segues = F2NewsSegues::shared()) perform(segues->segueForCommandParameters(parameters, title));
    };
    delegate.onErrorBlock = [listId] {
        KXLOG_WARN(KXConsoleCategory::NEWS, "Unrecognized headline list id: %@", *listId);
    };
    F2NewsHeadlineListIdParser parser;
    parser.parse(*listId, delegate);
}
