/*
 * Gives the platform slider its themed images once, at construction.
 */
#include "src/theme/Components/F2Slider.h"

#include "platform/ui/Image.h"

std::shared_ptr<F2Slider> F2Slider::create(const platform::ui::Rect& frame) { return std::make_shared<F2Slider>(frame); }

F2Slider::F2Slider(const platform::ui::Rect& frame) : Slider(frame) {
    setThumbImage(platform::ui::Image::named("settings_fontresizer_knob_normal"), platform::ui::ControlState::Normal);
    // One image serves both sides of the knob, so the track looks the same before and after the
    // chosen value.
    auto track = platform::ui::Image::named("settings_fontresizer_track_normal");
    setMinimumTrackImage(track, platform::ui::ControlState::Normal);
    setMaximumTrackImage(track, platform::ui::ControlState::Normal);
}
