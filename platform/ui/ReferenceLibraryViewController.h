#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

namespace platform::ui {

// The device dictionary's screen for one term (made only for a term ReferenceLibrary can define):
// the term as its title and in its view. Main thread only.
class ReferenceLibraryViewController : public ViewController {
public:
    static std::shared_ptr<ReferenceLibraryViewController> create(std::string term);
    explicit ReferenceLibraryViewController(std::string term);
    const std::string& term() const { return term_; }
    void viewDidLoad() override;

private:
    std::string term_;
};

}  // namespace platform::ui
