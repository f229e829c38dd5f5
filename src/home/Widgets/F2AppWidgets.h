#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

class F2AppWidgets;
class F2WidgetPrototype;

// Told when an app's widget list has been refilled.
class F2AppWidgetsDelegate {
public:
    virtual ~F2AppWidgetsDelegate() = default;
    virtual void didUpdateWidgets(const std::shared_ptr<F2AppWidgets>& widgets) = 0;
};

// One named group of prototypes in an app's widget list.
class F2AppWidgetSection {
public:
    static std::shared_ptr<F2AppWidgetSection> create() { return std::make_shared<F2AppWidgetSection>(); }
    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }
    const std::vector<std::shared_ptr<F2WidgetPrototype>>& prototypes() const { return prototypes_; }
    void setPrototypes(std::vector<std::shared_ptr<F2WidgetPrototype>> prototypes) { prototypes_ = std::move(prototypes); }

private:
    std::optional<std::string> name_;
    std::vector<std::shared_ptr<F2WidgetPrototype>> prototypes_;
};

// The widgets an app offers for the home list or the banner, in named sections, in the order they
// were added. Observers are held weakly, each once. An index beyond the sections or a section's
// prototypes throws std::out_of_range. Main thread.
class F2AppWidgets : public std::enable_shared_from_this<F2AppWidgets> {
public:
    static std::shared_ptr<F2AppWidgets> create() { return std::make_shared<F2AppWidgets>(); }
    virtual ~F2AppWidgets() = default;

    const std::optional<std::string>& name() const { return name_; }
    void setName(std::optional<std::string> name) { name_ = std::move(name); }

    // A new section, also when one of that name exists.
    void addWidgetPrototypes(std::vector<std::shared_ptr<F2WidgetPrototype>> prototypes, std::string section);
    // Every section goes; the name stays and observers are not told.
    void removeAll() { sections_.clear(); }
    unsigned sectionCount() const { return static_cast<unsigned>(sections_.size()); }
    std::string nameForSection(unsigned section) const;
    unsigned widgetCountForSection(unsigned section) const;
    std::shared_ptr<F2WidgetPrototype> widgetForSection(unsigned section, unsigned index) const;

    void addObserver(const std::shared_ptr<F2AppWidgetsDelegate>& observer);
    void removeObserver(const std::shared_ptr<F2AppWidgetsDelegate>& observer);
    // Tells every live observer, passing this list.
    void didUpdateWidgets();

private:
    std::optional<std::string> name_;
    std::vector<std::shared_ptr<F2AppWidgetSection>> sections_;
    std::vector<std::weak_ptr<F2AppWidgetsDelegate>> observers_;
};
