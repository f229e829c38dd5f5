#pragma once

#include <cstdint>
#include <memory>

#include "src/theme/F2ThemedInput/F2ThemeTextField.h"

// One part of a custom tie-extension on the number pad: left-aligned amber text at 13 points, at
// most `max` characters (the entry screen enforces the limit while the user types).
class F2RingCustomTieExtensionTextField : public F2ThemeTextField {
public:
    static std::shared_ptr<F2RingCustomTieExtensionTextField> initWithMaxLength(std::uint32_t max);
    explicit F2RingCustomTieExtensionTextField(std::uint32_t max);

    std::uint32_t max() const { return m_max; }

private:
    std::uint32_t m_max;
};
