#pragma once

#include <memory>

#include "platform/foundation/Date.h"

namespace platform::ui {
class Image;
}
class F2ANRCore;
struct F2Person;

// What an analyst lookup reports, all optional, on the main thread.
class F2ANRCoreDelegate {
public:
    virtual ~F2ANRCoreDelegate() = default;
    virtual void anrCoreDidGetImage(F2ANRCore&, const std::shared_ptr<platform::ui::Image>& /*image*/, platform::Date /*requestDate*/) {}
    virtual void anrCoreDidGetPersonData(F2ANRCore&, const F2Person& /*person*/) {}
    virtual void anrCoreDidNotGetPersonData() {}
    // Declared for a failed photo; the core never sends it (the card keeps its placeholder).
    virtual void anrCoreDidNotGetImage(F2ANRCore&) {}
};
