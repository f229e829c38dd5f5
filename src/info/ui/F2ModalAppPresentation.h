#pragma once

#include <memory>

namespace platform::ui {
class ViewController;
}
class F2Segue;

// How the modal small apps (the privacy notice, the travel site) come on screen: over the
// segue's app stack when it is the current one (at once, animated as the segue is), over another
// app stack 0.3 seconds later, and without an app stack over the application's root screen,
// closing whatever that presents first.
namespace F2ModalAppPresentation {
void present(F2Segue& segue, const std::shared_ptr<platform::ui::ViewController>& screen);
}
