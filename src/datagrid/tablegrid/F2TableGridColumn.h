#pragma once

#include <memory>
#include <string>

// One column of a table grid model: a title and a width in points (0 until set). Features may
// derive columns that remember more. Main thread only.
class F2TableGridColumn {
public:
    static std::shared_ptr<F2TableGridColumn> columnWithTitle(const std::string& title);
    explicit F2TableGridColumn(std::string title) : m_title(std::move(title)) {}
    virtual ~F2TableGridColumn() = default;

    const std::string& title() const { return m_title; }
    float width() const { return m_width; }
    void setWidth(float width) { m_width = width; }

private:
    std::string m_title;
    float m_width = 0;
};
