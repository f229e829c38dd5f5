#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/news/ui/Widgets/NewsHeadlineGridWidget/F2NewsHeadlineGridWidget.h"

class F2QJLink;

// The industry-research home widget: a news headline grid of one article list, titled
// "QJ DASHBOARD", whose "SEE MORE" opens the module its link names. Data: app "QJ", key
// "QJ News Widget", version 1, the news widget's properties plus "Encoded Saved Link".
class F2QJNewsHeadlineGridWidget : public F2NewsHeadlineGridWidget {
public:
    static constexpr const char* kWidgetKey = "QJ News Widget";
    static constexpr const char* kEncodedSavedLinkKey = "Encoded Saved Link";
    static constexpr const char* kTitle = "QJ DASHBOARD";

    static std::shared_ptr<F2WidgetData> widgetDataWithArticleListId(const platform::Value& articleListId, const std::string& title,
                                                                    const std::shared_ptr<F2QJLink>& link);
    static bool isQJWidgetData(const std::shared_ptr<F2WidgetData>& data);
    // None for data of another key or version, or without a link that reads.
    static std::shared_ptr<F2QJLink> savedLinkFromWidgetData(const std::shared_ptr<F2WidgetData>& data);

    static std::shared_ptr<F2QJNewsHeadlineGridWidget> create(std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory,
                                                              std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
                                                              std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::size_t numberOfRows,
                                                              std::optional<std::string> fallbackTitle, std::shared_ptr<F2WidgetData> data,
                                                              const std::shared_ptr<F2UserContext>& userContext);
    using F2NewsHeadlineGridWidget::F2NewsHeadlineGridWidget;
    ~F2QJNewsHeadlineGridWidget() override;

    const std::shared_ptr<F2QJLink>& link() const { return m_link; }
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;

private:
    std::shared_ptr<F2QJLink> m_link;
};
