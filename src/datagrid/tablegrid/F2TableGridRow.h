#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class F2TableGridSection;

// One row of a table grid model. It knows only its title, a height kept for the screens, whether
// it is hidden, the section that holds it (not owned) and the place it was appended at. Features
// derive their own row kinds from it. Main thread only.
class F2TableGridRow {
public:
    static std::shared_ptr<F2TableGridRow> create();
    static std::shared_ptr<F2TableGridRow> rowWithTitle(const std::string& title);
    F2TableGridRow() = default;
    explicit F2TableGridRow(std::string title) : m_title(std::move(title)) {}
    virtual ~F2TableGridRow() = default;

    const std::optional<std::string>& title() const { return m_title; }
    float height() const { return m_height; }
    void setHeight(float height) { m_height = height; }
    bool hidden() const { return m_hidden; }
    // A change marks the holding section's visible rows stale; the same value changes nothing.
    void setHidden(bool hidden);
    std::shared_ptr<F2TableGridSection> parentSection() const { return m_parentSection.lock(); }
    void setParentSection(const std::shared_ptr<F2TableGridSection>& section) { m_parentSection = section; }
    std::uint32_t originalRowNumber() const { return m_originalRowNumber; }
    void setOriginalRowNumber(std::uint32_t number) { m_originalRowNumber = number; }

private:
    std::optional<std::string> m_title;
    float m_height = 0;
    bool m_hidden = false;
    std::weak_ptr<F2TableGridSection> m_parentSection;
    std::uint32_t m_originalRowNumber = 0;
};
