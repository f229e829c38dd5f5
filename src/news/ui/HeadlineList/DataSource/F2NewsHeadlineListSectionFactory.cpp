/*
 * Gives a section its title header and the matching height. Both answers rest on one shared test,
 * so a header view is made exactly when room is reserved for it.
 */
#include "src/news/ui/HeadlineList/DataSource/F2NewsHeadlineListSectionFactory.h"

#include "platform/ui/Label.h"
#include "platform/text/Strings.h"
#include "src/news/Model/Headlines/F2NewsHeadlineListModelProtocol.h"
#include "src/tables/F2TableView/F2TableViewSectionHeader.h"

namespace {
// A section with no rows still counts while it has more to load. hasMore is asked only of sections
// that say they support it, and a null section has no content.
bool sectionFactoryHasContent(const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section) {
    return section && ((section->respondsToHasMore() && section->hasMore()) || !section->headlines().empty());
}
}  // namespace

std::shared_ptr<platform::ui::View> F2NewsHeadlineListSectionFactory::viewForSection(
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t, platform::ui::TableView&) {
    if (!sectionFactoryHasContent(section)) return nullptr;
    auto header = F2TableViewSectionHeader::create({});
    header->titleLabel()->setText(platform::text::toUpper(section->title()));
    return header;
}

double F2NewsHeadlineListSectionFactory::heightOfViewForSection(
    const std::shared_ptr<F2NewsHeadlineListSectionModelProtocol>& section, std::size_t, platform::ui::TableView&) {
    // Must keep using the same test as viewForSection; otherwise the table would leave an empty
    // band or give a header no height.
    return sectionFactoryHasContent(section) ? kHeaderHeight : 0;
}
