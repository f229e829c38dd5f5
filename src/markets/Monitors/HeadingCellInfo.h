#pragma once

#include <memory>
#include <string>

class Row;
class RowGroup;

// One cell of a heading row of a server-defined table: its text and how many columns it spans.
class HeadingCellInfo {
public:
    const std::string& title() const { return m_title; }
    void setTitle(std::string title) { m_title = std::move(title); }
    int spanColumns() const { return m_spanColumns; }
    void setSpanColumns(int span) { m_spanColumns = span; }

private:
    std::string m_title;
    int m_spanColumns = 1;
};

// One table row with what a sorted layout needs of it: its kind (0 a table row), its group, an
// object of its user's and its position in the table (-1 until set).
struct RowInfo {
    explicit RowInfo(std::shared_ptr<Row> tableRow) : row(std::move(tableRow)) {}

    int kind = 0;
    std::shared_ptr<Row> row;
    std::shared_ptr<RowGroup> group;
    std::shared_ptr<void> object;
    int index = -1;
};
