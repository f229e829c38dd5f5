#pragma once

#include <memory>

#include "src/shell/Interfaces/F2Interface.h"

class F2AutoCompleteRow;
class F2WidgetData;

// What the news and research apps offer the home screen's search pickers: the headline widget of
// a search made from a chosen autocomplete row, and (news) keeping that search among the user's
// saved searches. The apps register a provider with the user context's interface manager.
class F2HomeSearchWidgetBuilder : public virtual F2Interface {
public:
    // The widget data for the row, banner form when `banner` is set; nothing when none can be made.
    virtual std::shared_ptr<F2WidgetData> widgetDataForRow(const F2AutoCompleteRow& row, bool banner) = 0;
    // Keeps the row's search among the saved searches; a search already held is not stored again.
    virtual void saveSearchForRow(const F2AutoCompleteRow&) {}
};

class F2HomeNewsSearchWidgetBuilder : public F2HomeSearchWidgetBuilder {
public:
    static constexpr const char* kInterfaceName = "F2HomeNewsSearchWidgetBuilder";
};

class F2HomeResearchSearchWidgetBuilder : public F2HomeSearchWidgetBuilder {
public:
    static constexpr const char* kInterfaceName = "F2HomeResearchSearchWidgetBuilder";
};
