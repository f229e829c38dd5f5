#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/foundation/Value.h"

class F2AppWidgets;
class F2NewsApp;
class F2NewsHeadlineGridWidget;
class F2UserContext;
class F2WidgetController;
class F2WidgetData;

// The News app's home widgets: the catalogue the pickers list, and the controller for a stored
// widget data (none for data of no news kind, or that does not read). Every loader is made over
// the app's provider; no widget built here shows market data. Main thread.
class F2NewsWidgetFactory {
public:
    explicit F2NewsWidgetFactory(std::weak_ptr<F2NewsApp> app) : app_(std::move(app)) {}

    // One list of four sections: the last viewed security, "Browse News", "My News", "Saved searches".
    std::vector<std::shared_ptr<F2AppWidgets>> appWidgets() const;
    // Style 0 for the home list; another style asks for the list form (the banner's is 2).
    std::shared_ptr<F2WidgetController> createWidgetController(const std::shared_ptr<F2WidgetData>& data,
                                                               const std::shared_ptr<F2UserContext>& userContext,
                                                               std::uint32_t style) const;
    // A list no parser knows gets a widget without a loader (and a warning), which says it could
    // not download its headlines.
    std::shared_ptr<F2NewsHeadlineGridWidget> newsHeadlineGridWidgetForArticleListId(const platform::Value& articleListId,
                                                                                    const std::shared_ptr<F2WidgetData>& data,
                                                                                    const std::shared_ptr<F2UserContext>& userContext) const;

private:
    std::weak_ptr<F2NewsApp> app_;
};
