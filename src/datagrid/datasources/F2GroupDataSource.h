#pragma once

#include <cstddef>

// Tells how many direct sub-rows a row of a grid section has.
class F2GroupDataSource {
public:
    virtual ~F2GroupDataSource() = default;
    virtual std::size_t numberOfSubRowsForRow(std::size_t row, std::size_t section) = 0;
};
