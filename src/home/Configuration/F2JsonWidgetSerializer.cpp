/*
 * Maps a home configuration to a JSON object and back, with both directions using the same key
 * constants. Writing skips null widget entries and turns an absent list into an empty array.
 * Reading checks the shape of each list before building objects from it and reports failure by
 * throwing, which F2WidgetConfigurationData::configurationFromData catches.
 */
#include "src/home/Configuration/F2JsonWidgetSerializer.h"

#include <stdexcept>

#include "platform/foundation/JsonSerialization.h"
#include "src/home/Configuration/F2WidgetConfigurationData.h"
#include "src/home/Configuration/F2WidgetConfigurationHistory.h"
#include "src/home/Widgets/F2WidgetData.h"
#include "src/home/Widgets/F2WidgetPrototype.h"

namespace {

// These names are part of the stored format: after a change, text saved earlier would read as if
// the member were missing.
constexpr const char* kWidgetDataKey = "widgetData";
constexpr const char* kBannerWidgetKey = "bannerWidget";
constexpr const char* kWidgetHistoryKey = "widgetHistory";
constexpr const char* kBannerEnabledKey = "bannerEnabled";

// The objects of an array member; a missing member is an empty list.
const platform::Value::Array& objectArray(const platform::Value& root, const char* key) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const platform::Value::Array empty;
    const auto* member = root.find(key);
    // An explicit JSON null counts as a missing member, not as a wrong type.
    if (!member || member->isNull()) return empty;
    if (!member->isArray()) throw std::runtime_error(std::string("\"") + key + "\" is not an array");
    for (const auto& element : member->asArray()) {
        if (!element.isDictionary()) throw std::runtime_error(std::string("an element of \"") + key + "\" is not an object");
    }
    return member->asArray();
}

}  // namespace

std::string F2JsonWidgetSerializer::serialize(const F2WidgetConfigurationData& configuration) {
    platform::Value root = platform::Value::dictionary();
    platform::Value widgets = platform::Value::array();
    // An unset list and an empty one give the same text, so after reading back the list is set in
    // both cases.
    if (configuration.widgetsData()) {
        for (const auto& data : *configuration.widgetsData()) {
            if (data) widgets.append(data->asDictionary());
        }
    }
    root[kWidgetDataKey] = std::move(widgets);
    if (configuration.bannerWidget()) root[kBannerWidgetKey] = configuration.bannerWidget()->asDictionary();
    platform::Value history = platform::Value::array();
    if (configuration.widgetsHistory()) {
        for (const auto& prototype : configuration.widgetsHistory()->previousWidgets()) history.append(prototype->asDictionary());
    }
    root[kWidgetHistoryKey] = std::move(history);
    root[kBannerEnabledKey] = configuration.bannerEnabled();
    return platform::JsonSerialization::write(root);
}

std::shared_ptr<F2WidgetConfigurationData> F2JsonWidgetSerializer::deserialize(const std::string& bytes) {
    const auto parsed = platform::JsonSerialization::tryParse(bytes);
    if (!parsed) throw std::runtime_error("the stored text is not JSON");
    // A reference into parsed, as are the arrays that objectArray returns from it, so parsed has
    // to live until the end of the function.
    const platform::Value& root = *parsed;
    if (!root.isDictionary()) throw std::runtime_error("the stored JSON is not an object");

    auto configuration = F2WidgetConfigurationData::create();
    F2WidgetConfigurationData::WidgetsData widgets;
    for (const auto& element : objectArray(root, kWidgetDataKey)) widgets.push_back(F2WidgetData::initWithDictionary(element));
    configuration->setWidgetsData(std::move(widgets));

    F2WidgetConfigurationHistory::Prototypes prototypes;
    for (const auto& element : objectArray(root, kWidgetHistoryKey)) {
        prototypes.push_back(F2WidgetPrototype::initWithDictionary(element));
    }
    auto history = F2WidgetConfigurationHistory::create();
    // The setter trims from the back, so the oldest entries of an overlong stored list are the
    // ones dropped.
    history->setPreviousWidgets(std::move(prototypes));
    configuration->setWidgetsHistory(std::move(history));

    const auto* banner = root.find(kBannerWidgetKey);
    // A missing banner is passed on as a null value rather than left unset, since isValid requires
    // a banner object.
    configuration->setBannerWidget(F2WidgetData::initWithDictionary(banner ? *banner : platform::Value::null()));
    const auto* enabled = root.find(kBannerEnabledKey);
    configuration->setBannerEnabled(enabled && enabled->boolValue());
    return configuration;
}
