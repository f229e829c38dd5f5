/*
 * Raises one process-wide flag for a scope object's lifetime; the destructor restores the saved
 * value, so nested scopes stay active.
 */
#include "platform/ui/TextInputHandOver.h"

namespace platform::ui {

namespace {
bool textInputHandOverActive = false;
}  // namespace

TextInputHandOver::TextInputHandOver() : previous_(textInputHandOverActive) { textInputHandOverActive = true; }
TextInputHandOver::~TextInputHandOver() { textInputHandOverActive = previous_; }
bool TextInputHandOver::active() { return textInputHandOverActive; }

}  // namespace platform::ui
