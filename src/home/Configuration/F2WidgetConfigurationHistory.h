#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

class F2WidgetData;
class F2WidgetPrototype;

// Prototypes of the widgets removed from the home list, newest first, at most 15 after any add or
// set, so that the user can add them back. Main thread.
class F2WidgetConfigurationHistory {
public:
    static constexpr std::size_t kMaxPreviousWidgets = 15;
    using Prototypes = std::vector<std::shared_ptr<F2WidgetPrototype>>;

    static std::shared_ptr<F2WidgetConfigurationHistory> create() { return std::make_shared<F2WidgetConfigurationHistory>(); }

    // A prototype equal to one in the list changes nothing (the entry keeps its place); another
    // goes to the front and the oldest beyond 15 go.
    void addPreviousWidgetPrototype(const std::shared_ptr<F2WidgetPrototype>& prototype);
    void addPreviousWidgetData(const std::shared_ptr<F2WidgetData>& data, std::optional<std::string> title,
                               std::optional<std::string> subtitle);
    // Removes the first entry whose widget data equals `data`.
    void removePreviousWidget(const std::shared_ptr<F2WidgetData>& data);
    void removeAll() { previous_.clear(); }
    void setPreviousWidgets(Prototypes prototypes);
    const Prototypes& previousWidgets() const { return previous_; }
    unsigned widgetsCount() const { return static_cast<unsigned>(previous_.size()); }

    // The lists are equal element by element (prototype equality), in order.
    bool isEqual(const F2WidgetConfigurationHistory* other) const;
    static bool equal(const std::shared_ptr<F2WidgetConfigurationHistory>& a,
                      const std::shared_ptr<F2WidgetConfigurationHistory>& b);

    // The archived form: {"previousWidgets": [prototype archives]}; decoding does not trim.
    platform::Value encodeWithCoder() const;
    static std::shared_ptr<F2WidgetConfigurationHistory> initWithCoder(const platform::Value& archive);

private:
    void trim();
    Prototypes previous_;
};
