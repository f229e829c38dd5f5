#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Url.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class Label;

// The full-screen movie player a screen presents for a stream address. Nothing plays movies on
// this device: the player shows its address on black; "Done" dismisses it. Main thread.
class MoviePlayerViewController : public ViewController {
public:
    static std::shared_ptr<MoviePlayerViewController> create(Url contentUrl);
    explicit MoviePlayerViewController(Url contentUrl);

    const Url& contentUrl() const { return contentUrl_; }

    void loadView() override;

private:
    Url contentUrl_;
};

}  // namespace platform::ui
