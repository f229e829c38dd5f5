#pragma once

#include <functional>

#include "src/tables/F2Table/F2Table.h"

// The sound page's table: `willDisappear` runs when the page is about to leave the screen.
class F2SoundTable : public F2Table {
public:
    using F2Table::F2Table;
    static std::shared_ptr<F2SoundTable> tableWithTitle(std::optional<std::string> title) {
        return std::make_shared<F2SoundTable>(std::move(title));
    }
    std::function<void()> willDisappear;
};
