#pragma once

#include <functional>
#include <memory>

#include "platform/ui/View.h"

// A list screen's editing toolbar over the app stack's own bottom toolbar (on the pad's split layout
// over the master pane's), sliding up from below it when shown and down and away when hidden, so
// that nothing of the app's toolbar can be tapped while rows are chosen. `removed` runs once a
// hidden toolbar has left its superview.
void f2SlideEditToolbarOverStackToolbar(const std::shared_ptr<platform::ui::View>& toolbar,
                                        const std::shared_ptr<platform::ui::View>& stackToolbar,
                                        const platform::ui::View& screenView, bool show, double duration,
                                        std::function<void()> removed = {});
