#pragma once

#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/IndexPath.h"

class F2NewsActionItemSeguePerformer;
class F2NewsArticleListArticleInfo;
class F2NewsHeadlineListModelProtocol;
class F2TableViewCell;

// What the phone and tablet cell factories share: the story pager over the whole list on a tap,
// and the separator colour of a row.
namespace F2NewsHeadlineListStoryTap {

// Flattens every row of the model (rows without an entry skipped) and performs the story segue on
// the tapped story, animated (`modal`: presented with "Done", as the home widgets open it).
// Nothing happens while the news segues are unfilled.
void openStory(const std::shared_ptr<F2NewsActionItemSeguePerformer>& performer,
               const std::shared_ptr<F2NewsArticleListArticleInfo>& articleInfo,
               const std::shared_ptr<F2NewsHeadlineListModelProtocol>& model, bool modal = false);

// Whether the row above, in the same section, is a best story and this row is not.
bool followsBestStory(const platform::ui::IndexPath& indexPath, const F2NewsHeadlineListModelProtocol& model);

void setCellEtchedColor(F2TableViewCell& cell, std::optional<platform::ui::Color> color);

}  // namespace F2NewsHeadlineListStoryTap
