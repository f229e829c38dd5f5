#pragma once

// Pictures of screens with the keyboard up: the screen renders only its windows, so the keyboard
// is drawn by a stand-in where the device shows it.

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "testing/harness/ScreenHarness.h"

namespace chat_test {

// The keyboard as the device draws it over the screen: a grey pad of key caps in the keyboard's
// frame, in a window above the others while the picture is taken.
inline void savePngWithKeyboard(testing_support::ScreenHarness& harness, const std::string& name) {
    ASSERT_TRUE(platform::ui::Keyboard::isVisible());
    const platform::ui::Rect frame = platform::ui::Keyboard::frame();
    auto window = platform::ui::Window::create(frame);
    window->setBackgroundColor(platform::ui::Color::hex(0xD1D4D9));
    const char* rows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const double keyWidth = frame.width() / 10;
    const double keyHeight = (frame.height() - 10) / 4;
    for (int row = 0; row < 4; ++row) {
        const std::string keys = row < 3 ? rows[row] : " ";
        const double rowWidth = row < 3 ? keyWidth * static_cast<double>(keys.size()) : keyWidth * 5;
        double x = (frame.width() - rowWidth) / 2;
        for (const char key : keys) {
            const double width = row < 3 ? keyWidth : rowWidth;
            auto cap = platform::ui::Label::create(row < 3 ? std::string(1, key) : std::string("space"));
            cap->setFrame(platform::ui::Rect(x + 3, 5 + keyHeight * row + 4, width - 6, keyHeight - 8));
            cap->setTextAlignment(platform::ui::TextAlignment::Center);
            cap->setBackgroundColor(platform::ui::Color::hex(0xFFFFFF));
            cap->setTextColor(platform::ui::Color::hex(0x000000));
            cap->layer()->setCornerRadius(4);
            window->addSubview(cap);
            x += width;
        }
    }
    window->setWindowLevel(2000);
    window->setHidden(false);
    harness.pump();
    harness.savePng(name);
    window->setHidden(true);
    harness.pump();
}

}  // namespace chat_test
