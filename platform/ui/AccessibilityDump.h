#pragma once

#include <string>

namespace platform::ui {

class View;

// What assistive reading finds under `root`, one line per entry, indented two spaces a level:
//   element "label" value "v" id "x" traits button|header   a view that is an element (its subviews
//                                                             are not read)
//   group id "x"                                             a view grouping its children's elements
//   container id "x"                                         a view offering elements of its own,
//     [0] "label" value "v" traits selected                  listed under it with their index
//     [1] group "name"                                       one that groups the elements after it
// Hidden views, views whose accessibility elements are hidden, and their subviews are skipped;
// other views only pass their subviews through.
std::string accessibilityDump(const View& root);

}  // namespace platform::ui
