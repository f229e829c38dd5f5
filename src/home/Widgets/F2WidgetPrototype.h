#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class F2WidgetData;

// A widget a user may add, as pickers and the removed-widget history show it: its widget data with
// a title and a subtitle. Two prototypes are equal when their widget data are; the texts do not
// count.
class F2WidgetPrototype {
public:
    static std::shared_ptr<F2WidgetPrototype> prototypeWithData(std::shared_ptr<F2WidgetData> data);
    static std::shared_ptr<F2WidgetPrototype> prototypeWithData(std::shared_ptr<F2WidgetData> data,
                                                                std::optional<std::string> title,
                                                                std::optional<std::string> subtitle);
    // "widgetData" (always read, an empty widget data when missing), "title", "subtitle".
    static std::shared_ptr<F2WidgetPrototype> initWithDictionary(const platform::Value& dictionary);
    platform::Value asDictionary() const;
    // The archived form: the same keys, the widget data in its archived form.
    platform::Value encodeWithCoder() const;
    static std::shared_ptr<F2WidgetPrototype> initWithCoder(const platform::Value& archive);

    bool isEqual(const F2WidgetPrototype* other) const;
    bool isEqual(const std::shared_ptr<F2WidgetPrototype>& other) const { return isEqual(other.get()); }

    const std::shared_ptr<F2WidgetData>& data() const { return data_; }
    void setData(std::shared_ptr<F2WidgetData> data) { data_ = std::move(data); }
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    const std::optional<std::string>& subtitle() const { return subtitle_; }
    void setSubtitle(std::optional<std::string> subtitle) { subtitle_ = std::move(subtitle); }

    explicit F2WidgetPrototype(std::shared_ptr<F2WidgetData> data) : data_(std::move(data)) {}
    virtual ~F2WidgetPrototype() = default;

private:
    std::shared_ptr<F2WidgetData> data_;
    std::optional<std::string> title_;
    std::optional<std::string> subtitle_;
};
