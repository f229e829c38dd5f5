#pragma once

#include <memory>
#include <string>

#include "src/foundation/kxcpplib/viewlib/Column.h"

class Unmarshaller;
struct DataCellSlot;

// One cell of a row: the text shown, the value the screens sort and colour by, and the type of its
// column. `updated` belongs to the screens (non-zero: the text changed since their last load).
class DataCell {
    struct PrivateTag {
        explicit PrivateTag() = default;
    };

public:
    static std::shared_ptr<DataCell> createDataCell();
    explicit DataCell(PrivateTag) {}

    // Display text, then the numeric value; the type is the row's to set.
    Unmarshaller& unmarshal(Unmarshaller& reader);

    const std::string& displayString() const { return displayString_; }
    double numericValue() const { return numericValue_; }
    Column::Type type() const { return type_; }
    double updated() const { return updated_; }

    void setDisplayString(const std::string& text) { displayString_ = text; }
    void setNumericValue(double value) { numericValue_ = value; }
    void setType(Column::Type type) { type_ = type; }
    void setUpdated(double updated) { updated_ = updated; }

private:
    friend struct DataCellSlot;
    friend class Row;

    std::string displayString_;
    double numericValue_ = 0;
    Column::Type type_ = Column::DEFAULT;
    double updated_ = 0;
};
