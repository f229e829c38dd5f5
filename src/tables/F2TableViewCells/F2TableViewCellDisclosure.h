#pragma once

#include "src/tables/F2TableView/F2TableViewCell.h"

// A title and detail row with the themed chevron.
class F2TableViewCellDisclosure : public F2TableViewCell {
public:
    static std::shared_ptr<F2TableViewCellDisclosure> cellWithTitle(const std::string& title, const std::optional<std::string>& detail);
    using F2TableViewCell::F2TableViewCell;
};
