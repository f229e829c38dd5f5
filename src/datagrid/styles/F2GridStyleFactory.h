#pragma once

#include <memory>

class G2GridStyle;

// Makes the grid style of a grid mode.
class F2GridStyleFactory {
public:
    F2GridStyleFactory() = delete;
    // A new style each call: normal for 0, dense for 1, null for any other mode.
    static std::shared_ptr<G2GridStyle> gridStyleForMode(int mode);
};
