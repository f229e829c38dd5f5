#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsHeadlineGridWidget.h"

class F2NewsSavedSearch;

// A saved research search as a home-screen grid ("RESEARCH", subtitled with the search's name):
// one line of title and one of day, source and rating per report. Two widgets are the same when
// their data have the same key and the same search (the names do not count). "See more" opens the
// research list of the search. Main thread.
class F2ResearchHeadlineGridWidget : public F2NewsHeadlineGridWidget {
public:
    static constexpr const char* kTitle = "RESEARCH";

    static const char* widgetKey();
    // Data of the application "Research" under "Research Widget" (version 1); the same search
    // always gives equal data.
    static std::shared_ptr<F2WidgetData> widgetDataWithSavedSearch(const F2NewsSavedSearch& savedSearch);
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);
    // None unless the data is this kind's and its archive reads as a saved search.
    static std::shared_ptr<F2NewsSavedSearch> savedSearchFromWidgetData(const std::shared_ptr<F2WidgetData>& data);

    static std::shared_ptr<F2ResearchHeadlineGridWidget> create(std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory,
                                                                std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
                                                                std::shared_ptr<F2NewsHeadlineListModelLoader> loader,
                                                                std::size_t numberOfRows, std::optional<std::string> fallbackTitle,
                                                                std::shared_ptr<F2WidgetData> data,
                                                                const std::shared_ptr<F2UserContext>& userContext);
    using F2NewsHeadlineGridWidget::F2NewsHeadlineGridWidget;
    ~F2ResearchHeadlineGridWidget() override;

    const std::shared_ptr<F2NewsSavedSearch>& savedSearch() const { return savedSearch_; }
    virtual void setSavedSearch(std::shared_ptr<F2NewsSavedSearch> savedSearch);
    // The article list id of the search (a null value without one).
    platform::Value researchArticleListId() const;

    bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;

protected:
    void start();

private:
    std::shared_ptr<F2NewsSavedSearch> savedSearch_;
};
