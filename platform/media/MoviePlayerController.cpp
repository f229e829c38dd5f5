#include "platform/media/MoviePlayerController.h"

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace platform::media {

std::shared_ptr<MoviePlayerController> MoviePlayerController::create(std::filesystem::path file) {
    return std::make_shared<MoviePlayerController>(std::move(file));
}

MoviePlayerController::MoviePlayerController(std::filesystem::path file)
    : file_(std::move(file)), view_(platform::ui::View::create()) {
    view_->setBackgroundColor(platform::ui::Color::black());
}

void MoviePlayerController::prepareToPlay() { calls_.push_back("prepare"); }

void MoviePlayerController::play() {
    playing_ = true;
    calls_.push_back("play");
}

void MoviePlayerController::stop() {
    playing_ = false;
    calls_.push_back("stop");
}

}  // namespace platform::media
