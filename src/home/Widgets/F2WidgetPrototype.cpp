#include "src/home/Widgets/F2WidgetPrototype.h"

#include "src/home/Widgets/F2WidgetData.h"

namespace {

std::optional<std::string> prototypeString(const platform::Value& dictionary, const char* key) {
    const auto* value = dictionary.isDictionary() ? dictionary.find(key) : nullptr;
    if (value && value->isString()) return *value->string();
    return std::nullopt;
}

const platform::Value& prototypeEntry(const platform::Value& dictionary, const char* key) {
    const auto* value = dictionary.isDictionary() ? dictionary.find(key) : nullptr;
    return value ? *value : platform::Value::null();
}

}  // namespace

std::shared_ptr<F2WidgetPrototype> F2WidgetPrototype::prototypeWithData(std::shared_ptr<F2WidgetData> data) {
    return std::make_shared<F2WidgetPrototype>(std::move(data));
}

std::shared_ptr<F2WidgetPrototype> F2WidgetPrototype::prototypeWithData(std::shared_ptr<F2WidgetData> data,
                                                                        std::optional<std::string> title,
                                                                        std::optional<std::string> subtitle) {
    auto prototype = prototypeWithData(std::move(data));
    prototype->setTitle(std::move(title));
    prototype->setSubtitle(std::move(subtitle));
    return prototype;
}

std::shared_ptr<F2WidgetPrototype> F2WidgetPrototype::initWithDictionary(const platform::Value& dictionary) {
    return prototypeWithData(F2WidgetData::initWithDictionary(prototypeEntry(dictionary, "widgetData")),
                             prototypeString(dictionary, "title"), prototypeString(dictionary, "subtitle"));
}

platform::Value F2WidgetPrototype::asDictionary() const {
    platform::Value out = platform::Value::dictionary();
    if (data_) out["widgetData"] = data_->asDictionary();
    if (title_) out["title"] = *title_;
    if (subtitle_) out["subtitle"] = *subtitle_;
    return out;
}

platform::Value F2WidgetPrototype::encodeWithCoder() const {
    platform::Value out = platform::Value::dictionary();
    if (data_) out["widgetData"] = data_->encodeWithCoder();
    if (title_) out["title"] = *title_;
    if (subtitle_) out["subtitle"] = *subtitle_;
    return out;
}

std::shared_ptr<F2WidgetPrototype> F2WidgetPrototype::initWithCoder(const platform::Value& archive) {
    const auto& data = prototypeEntry(archive, "widgetData");
    return prototypeWithData(data.isDictionary() ? F2WidgetData::initWithCoder(data) : nullptr,
                             prototypeString(archive, "title"), prototypeString(archive, "subtitle"));
}

bool F2WidgetPrototype::isEqual(const F2WidgetPrototype* other) const {
    if (!other) return false;
    if (other == this) return true;
    return F2WidgetData::equal(data_, other->data_);
}
