/*
 * Does for the headline list widget what the grid widget does for the grid: it saves a research
 * link with the article list data and opens it from seeMore. The link goes in as encoded text
 * through widgetDataWithArticleListId and comes back through savedLinkFromWidgetData when create
 * runs. The properties key and the title are taken from the grid widget, so the two stay the same.
 */
#include "src/industryresearch/ui/Widgets/F2QJNewsHeadlineWidget.h"

#include "platform/foundation/Bundle.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"
#include "src/industryresearch/Utils/F2QJLink.h"
#include "src/industryresearch/ui/App/F2QJSegue.h"
#include "src/industryresearch/ui/Widgets/F2QJNewsHeadlineGridWidget.h"
#include "src/shell/F2App/F2App.h"

std::shared_ptr<F2WidgetData> F2QJNewsHeadlineWidget::widgetDataWithArticleListId(const platform::Value& articleListId,
                                                                                 const std::string& title,
                                                                                 const std::shared_ptr<F2QJLink>& link) {
    const auto base = F2NewsHeadlineWidget::widgetDataWithArticleListId(articleListId, title);
    // The news widget's own properties are kept by copying them; if there are none, or they are
    // not a dictionary, the link goes into an empty one.
    platform::Value properties = base && base->properties() && base->properties()->isDictionary() ? *base->properties()
                                                                                                   : platform::Value::dictionary();
    // A null link is written as the encoding of a newly created one, so the entry is there either
    // way.
    properties.asDictionary()[F2QJNewsHeadlineGridWidget::kEncodedSavedLinkKey] =
        platform::Value((link ? link : F2QJLink::create())->encodedString());
    return F2WidgetData::dataWithApp(std::string(kF2AppNameQJ), std::string(kWidgetKey), 1, std::move(properties));
}

bool F2QJNewsHeadlineWidget::isQJWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    // Null data is refused first, then app, key and version must all match.
    return data && data->app() == kF2AppNameQJ && data->key() == kWidgetKey && data->version() == 1;
}

std::shared_ptr<F2QJLink> F2QJNewsHeadlineWidget::savedLinkFromWidgetData(const std::shared_ptr<F2WidgetData>& data) {
    // The identity check comes first, so the link entry of another widget's data is never read.
    if (!isQJWidgetData(data) || !data->properties()) return nullptr;
    const auto* text = data->properties()->find(F2QJNewsHeadlineGridWidget::kEncodedSavedLinkKey);
    if (!text || !text->isString()) return nullptr;
    return F2QJLink::fromEncodedString(*text->string());
}

std::shared_ptr<F2WidgetPrototype> F2QJNewsHeadlineWidget::widgetPrototypeFromData(const std::shared_ptr<F2WidgetData>& data) {
    // The base class builds the prototype and only its title is replaced. It may return null,
    // which is passed on to the caller.
    auto prototype = F2NewsHeadlineWidget::widgetPrototypeFromData(data);
    if (prototype) prototype->setTitle(platform::Bundle::main().localizedString(kTitleKey));
    return prototype;
}

std::shared_ptr<F2QJNewsHeadlineWidget> F2QJNewsHeadlineWidget::create(std::shared_ptr<F2WidgetData> data,
                                                                       const std::shared_ptr<F2UserContext>& userContext, std::uint32_t style,
                                                                       std::shared_ptr<F2NewsHeadlineListModelLoader> loader,
                                                                       std::shared_ptr<F2NewsHeadlineListSectionFactoryProtocol> sectionFactory,
                                                                       std::shared_ptr<F2NewsHeadlineWidgetCellFactory> cellFactory) {
    auto widget = F2NewsHeadlineWidget::make<F2QJNewsHeadlineWidget>(std::move(data), userContext, style, std::move(loader),
                                                                     std::move(sectionFactory), std::move(cellFactory));
    // The data was moved into make above, so it has to be read back from the widget. Data that
    // fails the checks leaves the link null, and the widget is still created.
    widget->m_link = savedLinkFromWidgetData(widget->widgetData());
    widget->setTitle(F2QJNewsHeadlineGridWidget::kTitle);
    return widget;
}

F2QJNewsHeadlineWidget::~F2QJNewsHeadlineWidget() = default;

// The link read in create is passed as it is, null included.
void F2QJNewsHeadlineWidget::seeMore(const std::shared_ptr<platform::Object>&) { performSegue(F2QJSegue::segueWithLink(m_link, 0), true); }
