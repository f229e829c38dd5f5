#pragma once

#include <functional>
#include <memory>

namespace platform::ui {
class View;
}

// The signed-out area of the chat screens: a short line and the "Sign In" button, which runs
// `signIn`. Fills its container's width; the container places it.
namespace F2ZQSignInView {
inline constexpr const char* kSignedOutText = "You are signed out of ZQ.";
inline constexpr const char* kSignInTitle = "Sign In";
std::shared_ptr<platform::ui::View> make(double width, std::function<void()> signIn);
}  // namespace F2ZQSignInView
