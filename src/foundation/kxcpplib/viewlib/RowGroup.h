#pragma once

#include <memory>
#include <string>

class Unmarshaller;

// A named range of a table's rows, shown by the screens as a section.
class RowGroup {
public:
    // A group made by the screens: no link, `startRow` 0-based as given.
    static std::shared_ptr<RowGroup> createRowGroup(const std::string& name, int numRows, int startRow);
    // A group read from the data: name, single link, start row (1-based on the wire), row count.
    // Throws ParsingException.
    static std::shared_ptr<RowGroup> createRowGroup(Unmarshaller& reader);

    const std::string& name() const { return name_; }
    int numRows() const { return numRows_; }
    // 0-based index of the group's first row.
    int startRow() const { return startRow_; }
    // "name;value", or the empty text when the group has no link.
    const std::string& link() const { return link_; }

private:
    RowGroup() = default;

    std::string name_;
    int numRows_ = 0;
    int startRow_ = 0;
    std::string link_;
};
