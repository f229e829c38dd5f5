#pragma once

#include <memory>
#include <optional>
#include <string>

#include "src/news/ui/Widgets/NewsHeadlineWidget/F2NewsHeadlineWidget.h"

class F2QJLink;

// The industry-research banner: a news headline list of one article list, titled
// "QJ DASHBOARD", whose "SEE MORE" opens the module its link names. Data: app "QJ", key
// "QJ News Banner Widget", version 1, the news widget's properties plus "Encoded Saved Link".
class F2QJNewsHeadlineWidget : public F2NewsHeadlineWidget {
public:
    static constexpr const char* kWidgetKey = "QJ News Banner Widget";
    static constexpr const char* kTitleKey = "QJ DASHBOARD";

    static std::shared_ptr<F2WidgetData> widgetDataWithArticleListId(const platform::Value& articleListId, const std::string& title,
                                                                    const std::shared_ptr<F2QJLink>& link);
    static bool isQJWidgetData(const std::shared_ptr<F2WidgetData>& data);
    static std::shared_ptr<F2QJLink> savedLinkFromWidgetData(const std::shared_ptr<F2WidgetData>& data);
    // The news banner's prototype titled with the localised "QJ DASHBOARD".
    static std::shared_ptr<F2WidgetPrototype> widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data);

    static std::shared_ptr<F2QJNewsHeadlineWidget> create(std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext,
                                                          std::uint32_t style, std::shared_ptr<F2NewsHeadlineListModelLoader> loader,
                                                          std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
                                                          std::shared_ptr<F2NewsHeadlineWidgetCellFactory> cellFactory);
    using F2NewsHeadlineWidget::F2NewsHeadlineWidget;
    ~F2QJNewsHeadlineWidget() override;

    const std::shared_ptr<F2QJLink>& link() const { return m_link; }
    void seeMore(const std::shared_ptr<platform::Object>& sender) override;

private:
    std::shared_ptr<F2QJLink> m_link;
};
