#pragma once

#include <memory>

class R2EzoBundle;

// The framework's shared resource bundle.
class R2Ezo {
public:
    R2Ezo() = delete;
    // "R2Ezo.bundle" of the main bundle, made once on the first call (from any thread) and kept;
    // null when the main bundle has no such folder.
    static std::shared_ptr<R2EzoBundle> bundle();
};
