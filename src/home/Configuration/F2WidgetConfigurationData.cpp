/*
 * Compares, archives and stores the home configuration. It has two separate encodings: the coder
 * pair, which uses its own keys and passes over members of the wrong type, and the JSON text of
 * F2JsonWidgetSerializer, which goes into the key-value store and is read strictly. Saving first
 * reads back what is stored and compares, so an unchanged configuration normally causes no write.
 */
#include "src/home/Configuration/F2WidgetConfigurationData.h"

#include <algorithm>
#include <exception>

#include "src/dataservices/F2KeyValueStore/F2KeyValueStore.h"
#include "src/foundation/logging/KXConsole.h"
#include "src/home/Configuration/F2JsonWidgetSerializer.h"
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"
#include "src/home/Widgets/F2WidgetData.h"

std::shared_ptr<F2WidgetConfigurationData> F2WidgetConfigurationData::create() {
    return std::make_shared<F2WidgetConfigurationData>();
}

// The history exists from the start, so a new object lacks only the banner and the widget list to
// be valid.
F2WidgetConfigurationData::F2WidgetConfigurationData() : widgetsHistory_(F2WidgetConfigurationHistory::create()) {}

F2WidgetConfigurationData::~F2WidgetConfigurationData() = default;

bool F2WidgetConfigurationData::isEqual(const F2WidgetConfigurationData* other) const {
    if (!other) return false;
    if (other == this) return true;
    // Presence is compared first, so the other list is dereferenced only when both are set; an
    // unset list differs from an empty one. Passing both end iterators makes std::equal compare
    // lengths too: lists of 2 and 3 entries are unequal instead of being read past the end.
    const bool widgetsEqual =
        widgetsData_.has_value() == other->widgetsData_.has_value() &&
        (!widgetsData_ || std::equal(widgetsData_->begin(), widgetsData_->end(), other->widgetsData_->begin(),
                                     other->widgetsData_->end(), F2WidgetData::equal));
    return widgetsEqual && F2WidgetData::equal(bannerWidget_, other->bannerWidget_) &&
           F2WidgetConfigurationHistory::equal(widgetsHistory_, other->widgetsHistory_) &&
           bannerEnabled_ == other->bannerEnabled_;
}

// Only presence counts, so an empty widget list is valid while an unset one is not.
bool F2WidgetConfigurationData::isValid() const { return widgetsHistory_ && bannerWidget_ && widgetsData_; }

platform::Value F2WidgetConfigurationData::encodeWithCoder() const {
    platform::Value out = platform::Value::dictionary();
    if (bannerWidget_) out["banner"] = bannerWidget_->encodeWithCoder();
    // An unset list leaves the key out and therefore comes back unset, unlike in the JSON form.
    // Null entries are dropped, which moves later widgets up by one place.
    if (widgetsData_) {
        platform::Value widgets = platform::Value::array();
        for (const auto& data : *widgetsData_) {
            if (data) widgets.append(data->encodeWithCoder());
        }
        out["widgets"] = std::move(widgets);
    }
    if (widgetsHistory_) out["widgets_history"] = widgetsHistory_->encodeWithCoder();
    out["banner_enabled"] = bannerEnabled_;
    return out;
}

// A member that is missing or has the wrong type leaves the value from create() in place. A
// damaged archive thus still gives an object, and isValid tells whether it is complete.
std::shared_ptr<F2WidgetConfigurationData> F2WidgetConfigurationData::initWithCoder(const platform::Value& archive) {
    auto configuration = create();
    if (!archive.isDictionary()) return configuration;
    if (const auto* banner = archive.find("banner"); banner && banner->isDictionary()) {
        configuration->bannerWidget_ = F2WidgetData::initWithCoder(*banner);
    }
    if (const auto* widgets = archive.find("widgets"); widgets && widgets->isArray()) {
        WidgetsData list;
        for (const auto& entry : widgets->asArray()) {
            if (entry.isDictionary()) list.push_back(F2WidgetData::initWithCoder(entry));
        }
        configuration->widgetsData_ = std::move(list);
    }
    if (const auto* history = archive.find("widgets_history"); history && history->isDictionary()) {
        configuration->widgetsHistory_ = F2WidgetConfigurationHistory::initWithCoder(*history);
    }
    if (const auto* enabled = archive.find("banner_enabled")) configuration->bannerEnabled_ = enabled->boolValue();
    return configuration;
}

void F2WidgetConfigurationData::saveConfiguration(const std::shared_ptr<F2WidgetConfigurationData>& configuration,
                                                  F2KeyValueStore& store, const std::string& key,
                                                  const std::string& context, bool force) {
    if (!configuration) return;
    if (!configuration->isValid()) {
        KXLOG_ERROR(KXConsoleCategory::DASHBOARD, "Trying to save invalid widget configuration data!");
    }
    // The comparison is between parsed objects, so a stored text that differs only in spacing or
    // key order causes no write. When nothing readable is stored this is null and the write goes
    // ahead.
    const auto stored = configurationFromKeyValueStore(store, key, context);
    if (stored && stored->isEqual(configuration.get()) && !force) return;
    KXLOG_DEBUG(KXConsoleCategory::DASHBOARD, "Saved home screen configuration!");
    std::string text = F2JsonWidgetSerializer::serialize(*configuration);
    // Done before setObject, so the context is already marked when the value arrives.
    if (!store.contextIsServerSynced(context)) store.setContextToBeServerSynced(context, true);
    // The force flag has two uses: it overrides the equality test above and is handed on to the
    // store.
    store.setObject(platform::Value(std::move(text)), key, context, force);
}

std::shared_ptr<F2WidgetConfigurationData> F2WidgetConfigurationData::configurationFromKeyValueStore(
    const F2KeyValueStore& store, const std::string& key, const std::string& context) {
    return configurationFromData(store.objectForKey(key, context));
}

std::shared_ptr<F2WidgetConfigurationData> F2WidgetConfigurationData::configurationFromData(const platform::Value& stored) {
    const std::string* text = stored.string();
    if (!text || text->empty()) return nullptr;
    // The serializer throws on malformed text. Catching it here lets saveConfiguration treat an
    // unreadable stored text as none and write over it.
    try {
        auto configuration = F2JsonWidgetSerializer::deserialize(*text);
        // An invalid configuration is logged but still returned, so a caller that needs the banner
        // or the list has to ask isValid itself.
        if (!configuration->isValid()) {
            KXLOG_ERROR(KXConsoleCategory::DASHBOARD, "Widget configuration read from the store is invalid!");
        }
        return configuration;
    } catch (const std::exception& e) {
        KXLOG_ERROR(KXConsoleCategory::DASHBOARD, "Failed to load widget configuration with exception: %@", e.what());
    }
    return nullptr;
}
