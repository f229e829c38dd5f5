#pragma once

#include <string>

#include "platform/foundation/Value.h"

// One page of a page group: its name and page id; every page of a group is a custom page.
struct F2NewsPageHeader {
    std::string title;
    std::string ticl;
    bool isCustomPage = false;

    // {"articleListType": the news page type, "ticl", "isCustomPage"}.
    platform::Value articleListId() const;
};
