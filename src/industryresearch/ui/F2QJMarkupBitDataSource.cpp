/*
 * Shows link titles as table rows and turns a chosen row into a segue through the user's command
 * system. Each link is a pair: the key holds the title, the value the command text. The user
 * context is held weakly, so it is locked for each segue and may be gone by then.
 */
#include "src/industryresearch/ui/F2QJMarkupBitDataSource.h"

#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "src/shell/Commands/F2CommandManager.h"
#include "src/shell/User/F2UserContext.h"
#include "src/tables/F2TableView/F2TableViewCell.h"
#include "src/theme/GlobalUI/UIColorF2Theme.h"

std::shared_ptr<F2QJMarkupBitDataSource> F2QJMarkupBitDataSource::initWithLinks(F2Pair::Array links,
                                                                               std::weak_ptr<F2UserContext> userContext) {
    auto source = std::make_shared<F2QJMarkupBitDataSource>();
    source->links_ = std::move(links);
    source->userContext_ = std::move(userContext);
    return source;
}

std::shared_ptr<F2Segue> F2QJMarkupBitDataSource::segueForRowAtIndexPath(const platform::ui::IndexPath& indexPath) const {
    // The row is checked before the entry is read, because the links can be replaced through
    // setLinks.
    if (indexPath.section() != 0 || indexPath.row() >= links_.size() || !links_[indexPath.row()]) return nullptr;
    const auto* command = links_[indexPath.row()]->value().string();
    const auto context = userContext_.lock();
    if (!command || !context || !context->commandSystem()) return nullptr;
    const auto& system = context->commandSystem();
    const auto parsed = system->commandWithString(*command);
    if (!parsed) return nullptr;
    return system->segueForCommandLandingMode(parsed, kLandingMode);
}

// No links means no section at all, rather than one empty section.
std::size_t F2QJMarkupBitDataSource::numberOfSections(platform::ui::TableView&) { return links_.empty() ? 0 : 1; }

std::size_t F2QJMarkupBitDataSource::numberOfRows(platform::ui::TableView&, std::size_t section) {
    return section == 0 ? links_.size() : 0;
}

std::shared_ptr<platform::ui::TableViewCell> F2QJMarkupBitDataSource::cellForRow(platform::ui::TableView& tableView,
                                                                               const platform::ui::IndexPath& indexPath) {
    std::shared_ptr<platform::ui::TableViewCell> cell = tableView.dequeueReusableCell(kReuseIdentifier);
    if (!cell) cell = F2TableViewCell::defaultCell();
    const auto& link = indexPath.row() < links_.size() ? links_[indexPath.row()] : nullptr;
    const auto label = cell->textLabel();
    // A dequeued cell may still carry another row's title, so the text is set even when there is
    // none, which clears it.
    label->setText(link && link->key().string() ? *link->key().string() : std::string());
    label->setTextColor(UIColorF2Theme::F2blue());
    return cell;
}
