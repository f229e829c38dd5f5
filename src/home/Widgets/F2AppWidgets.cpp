#include "src/home/Widgets/F2AppWidgets.h"

#include <algorithm>
#include <stdexcept>

#include "src/home/Widgets/F2WidgetPrototype.h"

void F2AppWidgets::addWidgetPrototypes(std::vector<std::shared_ptr<F2WidgetPrototype>> prototypes, std::string section) {
    auto added = F2AppWidgetSection::create();
    added->setName(std::move(section));
    added->setPrototypes(std::move(prototypes));
    sections_.push_back(std::move(added));
}

std::string F2AppWidgets::nameForSection(unsigned section) const { return sections_.at(section)->name().value_or(""); }

unsigned F2AppWidgets::widgetCountForSection(unsigned section) const {
    return static_cast<unsigned>(sections_.at(section)->prototypes().size());
}

std::shared_ptr<F2WidgetPrototype> F2AppWidgets::widgetForSection(unsigned section, unsigned index) const {
    return sections_.at(section)->prototypes().at(index);
}

void F2AppWidgets::addObserver(const std::shared_ptr<F2AppWidgetsDelegate>& observer) {
    if (!observer) return;
    std::erase_if(observers_, [](const auto& weak) { return weak.expired(); });
    const bool known = std::any_of(observers_.begin(), observers_.end(),
                                   [&](const auto& weak) { return weak.lock() == observer; });
    if (!known) observers_.push_back(observer);
}

void F2AppWidgets::removeObserver(const std::shared_ptr<F2AppWidgetsDelegate>& observer) {
    std::erase_if(observers_, [&](const auto& weak) {
        auto live = weak.lock();
        return !live || live == observer;
    });
}

void F2AppWidgets::didUpdateWidgets() {
    const auto snapshot = observers_;
    auto self = shared_from_this();
    for (const auto& weak : snapshot) {
        if (auto observer = weak.lock()) observer->didUpdateWidgets(self);
    }
}
