#pragma once

#include <memory>

#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidget.h"

class F2NewsSavedSearch;

// A saved research search as a home-screen list ("RESEARCH", subtitled with the search's name,
// 123 points high): research rows of headline, rating, time and source. Its widget data is the
// grid form's ("Research Widget"), so either form reads the other's. Main thread.
class F2ResearchHeadlineWidget : public F2NewsHeadlineWidget {
public:
    static constexpr double kPreferredHeight = 123;

    static const char* widgetKey();
    static std::shared_ptr<F2WidgetData> widgetDataWithSavedSearch(const F2NewsSavedSearch& savedSearch);
    static bool isMyWidgetData(const std::shared_ptr<F2WidgetData>& data);
    static std::shared_ptr<F2NewsSavedSearch> savedSearchFromWidgetData(const std::shared_ptr<F2WidgetData>& data);

    static std::shared_ptr<F2ResearchHeadlineWidget> create(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                                                            std::uint32_t style, std::shared_ptr<F2NewsHeadlineListModelLoader> loader,
                                                            std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
                                                            std::shared_ptr<F2NewsHeadlineWidgetCellFactory> cellFactory);
    using F2NewsHeadlineWidget::F2NewsHeadlineWidget;
    ~F2ResearchHeadlineWidget() override;

    const std::shared_ptr<F2NewsSavedSearch>& savedSearch() const { return savedSearch_; }
    virtual void setSavedSearch(std::shared_ptr<F2NewsSavedSearch> savedSearch);
    platform::Value researchArticleListId() const;
    bool isEqualToWidgetData(const std::shared_ptr<F2WidgetData>& data) const override;
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;

protected:
    void start();

private:
    std::shared_ptr<F2NewsSavedSearch> savedSearch_;
};
