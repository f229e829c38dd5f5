/*
 * Finds the column that holds an item and writes columns and sections out as text. A section's
 * text contains that of its columns, and both share the same rectangle format.
 */
#include "src/news/ui/UI/F2GridLayoutModelSection.h"

#include <cstdio>

#include "platform/ui/CollectionViewLayoutAttributes.h"

namespace {
std::string number(double value) {
    char text[32];
    // `%g` keeps six significant digits and drops trailing zeros: 5.0 becomes "5" and 1234.567
    // becomes "1234.57".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}
std::string address(const void* object) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", object);
    return text;
}
}  // namespace

std::string F2GridLayoutRectString(const platform::ui::Rect& rect) {
    return "{{" + number(rect.x()) + ", " + number(rect.y()) + "}, {" + number(rect.width()) + ", " + number(rect.height()) + "}}";
}

std::string F2GridLayoutModelColumn::description() const {
    return "F2GridLayoutModelColumn<" + address(this) + "> : " + F2GridLayoutRectString(frame) + " [ {" + std::to_string(location) +
           ", " + std::to_string(length) + "} ]";
}

const F2GridLayoutModelColumn* F2GridLayoutModelSection::columnOfItem(std::size_t item) const {
    // The pointer returned leads into `columns`, so it is good only until that vector is changed
    // or destroyed.
    for (const auto& column : columns)
        if (column.containsItem(item)) return &column;
    return nullptr;
}

std::string F2GridLayoutModelSection::description() const {
    std::string text = "F2GridLayoutModelSection<" + address(this) + "> : " + F2GridLayoutRectString(frame) + " [ (";
    for (std::size_t i = 0; i < columns.size(); ++i) text += (i ? ", " : "") + columns[i].description();
    return text + ") ]";
}
