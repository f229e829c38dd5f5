#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/ColumnComponent.h"

// A leaf of a column tree: one column of the table, whose type tells how its cells are formatted.
class Column : public ColumnComponent {
public:
    // The server's numbers; there is nothing between 9 and 100.
    enum Type : std::int32_t {
        DEFAULT = 0,
        STRING = 1,
        REAL = 2,
        INT = 3,
        PRICE = 4,
        SECURITY = 5,
        DATE = 6,
        TIME = 7,
        CHANGE = 8,
        NEGATIVE_CHANGE = 9,
        BOOLEAN = 100,
        COLOUR_PRICE = 101,
        SUBTLE_PRICE = 102,
    };

    // Empty name and description, type DEFAULT until read or copied.
    static std::shared_ptr<Column> createColumn();
    static std::string TypeToString(Type type);

    Type type() const { return type_; }
    const std::string& description() const { return description_; }

    std::shared_ptr<ColumnComponent> createColumnComponent() const override;
    int depthFromBottom() const override { return 1; }
    int numLeafNodes() const override { return 1; }
    bool isGroup() const override { return false; }
    // Type (int32; any number outside the table becomes DEFAULT), name, description.
    Unmarshaller& unmarshal(Unmarshaller& reader) override;
    void dump(std::ostream& out, int indent) const override;

private:
    Column() = default;

    Type type_ = DEFAULT;
    std::string description_;
};
