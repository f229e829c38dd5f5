#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct F2EVTSEvent;

// One section of an event table: its events in order, a year and a title.
class F2EVTSEventListModelSection {
public:
    void addEvent(std::shared_ptr<const F2EVTSEvent> event) { m_events.push_back(std::move(event)); }
    const std::vector<std::shared_ptr<const F2EVTSEvent>>& events() const { return m_events; }

    // The title set, else the year in decimal ("0" while unset).
    std::string title() const { return m_title ? *m_title : std::to_string(m_year); }
    void setTitle(std::optional<std::string> title) { m_title = std::move(title); }
    const std::optional<std::string>& explicitTitle() const { return m_title; }
    int year() const { return m_year; }
    void setYear(int year) { m_year = year; }

private:
    std::vector<std::shared_ptr<const F2EVTSEvent>> m_events;
    int m_year = 0;
    std::optional<std::string> m_title;
};
