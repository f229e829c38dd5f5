#pragma once

#include <memory>
#include <string>

class F2WidgetConfigurationData;

// Converts configuration data to and from bytes.
class F2WidgetSerializer {
public:
    virtual ~F2WidgetSerializer() = default;
};

// The stored form of the home configuration: one compact UTF-8 JSON object with "widgetData"
// (array of widget data objects), "bannerWidget" (only with a banner), "widgetHistory" (array of
// prototype objects, newest first) and "bannerEnabled" (boolean).
class F2JsonWidgetSerializer : public F2WidgetSerializer {
public:
    static std::string serialize(const F2WidgetConfigurationData& configuration);
    // Throws std::runtime_error for bytes that are not JSON, a top level that is no object, a
    // "widgetData" or "widgetHistory" that is no array, or an element of them that is no object.
    // A missing "bannerWidget" gives an empty widget data (no app, no key, version 0); a missing
    // "bannerEnabled" gives false; the history keeps its first 15 entries.
    static std::shared_ptr<F2WidgetConfigurationData> deserialize(const std::string& bytes);
};
