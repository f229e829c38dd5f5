/*
 * Stores a research link with the news widget's data and opens that link from the headline grid.
 * widgetDataWithArticleListId writes the encoded link among the properties; create reads it back
 * through savedLinkFromWidgetData into m_link, which seeMore turns into a segue.
 */
#include "src/industryresearch/ui/Widgets/F2QJNewsHeadlineGridWidget.h"

#include "src/home/Widgets/F2WidgetData.h"
#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/ui/App/F2QJSegue.h"
#include "src/news/ui/Widgets/GridController/F2NewsHeadlineListGridController.h"
#include "src/shell/F2App/F2App.h"

std::shared_ptr<F2WidgetData> F2QJNewsHeadlineGridWidget::widgetDataWithArticleListId(const platform::Value& articleListId,
                                                                                     const std::string& title,
                                                                                     const std::shared_ptr<F2QJLink>& link) {
    const auto base = F2NewsHeadlineGridWidget::widgetDataWithArticleListId(articleListId, title);
    // The base properties are copied before the link is added, and anything but a dictionary is
    // replaced by an empty one, so asDictionary has a dictionary to work on.
    platform::Value properties = base && base->properties() && base->properties()->isDictionary() ? *base->properties()
                                                                                                   : platform::Value::dictionary();
    // Without a link a newly created one is encoded, so the key is present in all data made here.
    properties.asDictionary()[kEncodedSavedLinkKey] = platform::Value((link ? link : F2QJLink::create())->encodedString());
    return F2WidgetData::dataWithApp(std::string(kF2AppNameQJ), std::string(kWidgetKey), 1, std::move(properties));
}

bool F2QJNewsHeadlineGridWidget::isQJWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    // App, key and version must all match: the same app and key with version 2 are refused.
    return data && data->app() == kF2AppNameQJ && data->key() == kWidgetKey && data->version() == 1;
}

std::shared_ptr<F2QJLink> F2QJNewsHeadlineGridWidget::savedLinkFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    if (!isQJWidgetData(data) || !data->properties()) return nullptr;
    // A missing entry and one that is not a string both count as no link.
    const auto* text = data->properties()->find(kEncodedSavedLinkKey);
    if (!text || !text->isString()) return nullptr;
    return F2QJLink::fromEncodedString(*text->string());
}

std::shared_ptr<F2QJNewsHeadlineGridWidget> F2QJNewsHeadlineGridWidget::create(
    std::shared_ptr<F2NewsGridSectionViewFactoryProtocol> sectionFactory, std::shared_ptr<F2NewsGridCellViewFactoryProtocol> cellFactory,
    std::shared_ptr<F2NewsHeadlineListModelLoader> loader, std::size_t numberOfRows, std::optional<std::string> fallbackTitle,
    std::shared_ptr<F2WidgetData> data, const std::shared_ptr<F2UserContext>& userContext) {
    auto widget = std::make_shared<F2QJNewsHeadlineGridWidget>(std::move(sectionFactory), std::move(cellFactory), std::move(loader),
                                                               numberOfRows, std::move(fallbackTitle), std::move(data), userContext);
    widget->connect();
    // The data parameter was moved into the widget above, so the link is read from the widget's
    // own copy.
    widget->m_link = savedLinkFromWidgetData(widget->widgetData());
    widget->setTitle(kTitle);
    return widget;
}

F2QJNewsHeadlineGridWidget::~F2QJNewsHeadlineGridWidget() = default;

void F2QJNewsHeadlineGridWidget::seeMore(const std::shared_ptr<platform::Object>&) {
    // The link may be null here, when the widget's data held none that could be read.
    performSegue(F2QJSegue::segueWithLink(m_link, 0), true);
}
