#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class TableView;
class TableViewCell;
class ViewController;
}  // namespace platform::ui
class F2UserContext;

// The company news of one security as the quote widget shows it (at most its first two rows). The
// news feature fills the slot below with its headline list of "<ticker> CN"; until then the widget's
// right half stays empty. Main thread only.
class F2QuoteWidgetHeadlineList {
public:
    virtual ~F2QuoteWidgetHeadlineList() = default;
    virtual std::size_t numberOfRows(std::size_t section) const = 0;
    virtual std::shared_ptr<platform::ui::TableViewCell> cellForRow(platform::ui::TableView& table, std::size_t row) = 0;
    // Opens the row's story from the widget (the segue performer).
    virtual void openRow(std::size_t row, const std::shared_ptr<platform::ui::ViewController>& performer) = 0;
    // Called when an article of the list changed (read state, a new headline); empty to stop.
    virtual void setArticleChangeHandler(std::function<void()> handler) = 0;
};

// Loads the headline list of one ticker.
class F2QuoteWidgetHeadlineLoader {
public:
    using Success = std::function<void(std::shared_ptr<F2QuoteWidgetHeadlineList>)>;
    using Failure = std::function<void(const std::string& errorMessage)>;
    virtual ~F2QuoteWidgetHeadlineLoader() = default;
    // Exactly one of the callbacks runs, on the main thread.
    virtual void loadHeadlineListForce(bool force, Success success, Failure failure) = 0;
};

// The slot: a loader for a ticker of the user (none: no headlines).
using F2QuoteWidgetHeadlineLoaderMaker =
    std::function<std::shared_ptr<F2QuoteWidgetHeadlineLoader>(const std::shared_ptr<F2UserContext>&, const std::string& ticker)>;
void setQuoteWidgetHeadlineLoaderMaker(F2QuoteWidgetHeadlineLoaderMaker maker);
const F2QuoteWidgetHeadlineLoaderMaker& quoteWidgetHeadlineLoaderMaker();
