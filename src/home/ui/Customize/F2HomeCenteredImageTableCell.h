#pragma once

#include <memory>
#include <string>

#include "src/tables/F2TableView/F2TableViewCell.h"

// An "add" row: the framework's blue plus and the text, centred together as one group across
// the content view (7 points between them). Used for "Add New" rows of the editors.
class F2HomeCenteredImageTableCell : public F2TableViewCell {
public:
    static std::shared_ptr<F2HomeCenteredImageTableCell> create(std::string reuseIdentifier = {});
    using F2TableViewCell::F2TableViewCell;
    void layoutSubviews() override;

protected:
    void initialize() override;
};
