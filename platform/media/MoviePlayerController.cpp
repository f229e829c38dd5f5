#include "platform/media/MoviePlayerController.h"

#include "platform/dispatch/Queue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/network/UrlSession.h"
#include "platform/network/UrlSessionDelegate.h"
#include "platform/network/UrlSessionTask.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace platform::media {

// Hands the stream's calls (on the main queue) to the player while it lives.
class MoviePlayerController::Delegate : public platform::UrlSessionDelegate {
public:
    explicit Delegate(std::weak_ptr<MoviePlayerController> player) : player_(std::move(player)) {}
    void didReceiveData(platform::UrlSession&, platform::UrlSessionTask&, const std::uint8_t*, std::size_t length) override {
        if (auto player = player_.lock()) player->received(length);
    }
    void didCompleteWithError(platform::UrlSession&, platform::UrlSessionTask&, const std::optional<platform::Error>& error) override {
        if (auto player = player_.lock()) player->ended(error ? std::optional<std::string>(error->localizedDescription()) : std::nullopt);
    }

private:
    std::weak_ptr<MoviePlayerController> player_;
};

std::shared_ptr<MoviePlayerController> MoviePlayerController::create(std::filesystem::path file) {
    return std::make_shared<MoviePlayerController>(std::move(file));
}

std::shared_ptr<MoviePlayerController> MoviePlayerController::createWithContentUrl(const Url& address, std::string caFile) {
    return std::make_shared<MoviePlayerController>(address, std::move(caFile));
}

MoviePlayerController::MoviePlayerController(std::filesystem::path file)
    : file_(std::move(file)), view_(platform::ui::View::create()) {
    view_->setBackgroundColor(platform::ui::Color::black());
}

MoviePlayerController::MoviePlayerController(const Url& address, std::string caFile)
    : contentUrl_(address), caFile_(std::move(caFile)), view_(platform::ui::View::create()) {
    view_->setBackgroundColor(platform::ui::Color::black());
    stateLabel_ = platform::ui::Label::create(view_->bounds());
    stateLabel_->setAutoresizingMask(platform::ui::AutoresizingMask::FlexibleWidth | platform::ui::AutoresizingMask::FlexibleHeight);
    stateLabel_->setBackgroundColor(platform::ui::Color::clear());
    stateLabel_->setTextColor(platform::ui::Color::whiteColor());
    stateLabel_->setTextAlignment(platform::ui::TextAlignment::Center);
    stateLabel_->setAccessibilityIdentifier("Movie State");
    view_->addSubview(stateLabel_);
    showState();
}

MoviePlayerController::~MoviePlayerController() {
    if (task_) task_->cancel();
}

void MoviePlayerController::prepareToPlay() { calls_.push_back("prepare"); }

void MoviePlayerController::play() {
    playing_ = true;
    calls_.push_back("play");
    if (contentUrl_ && !task_ && !finished_) startStream();
    showState();
}

void MoviePlayerController::pause() {
    playing_ = false;
    calls_.push_back("pause");
    showState();
}

void MoviePlayerController::stop() {
    playing_ = false;
    calls_.push_back("stop");
    if (task_) task_->cancel();
    task_.reset();
    session_.reset();
    showState();
}

void MoviePlayerController::startStream() {
    platform::UrlRequest request;
    request.url = contentUrl_->string();
    request.method = "GET";
    request.timeoutInterval = 60;
    session_ = platform::UrlSession::create({caFile_}, std::make_shared<Delegate>(weak_from_this()), platform::dispatch::Queue::main());
    task_ = session_->uploadTask(std::move(request));
    task_->resume();
}

void MoviePlayerController::received(std::size_t length) {
    if (!task_) return;
    bytesReceived_ += length;
    if (loadState_ & kLoadStatePlayable) return;
    loadState_ = kLoadStatePlayable | kLoadStatePlaythroughOK;
    showState();
    NotificationCenter::defaultCenter().post(kLoadStateDidChangeNotification, shared_from_this());
}

void MoviePlayerController::ended(const std::optional<std::string>& error) {
    if (!task_) return;
    task_.reset();
    finished_ = true;
    playing_ = false;
    showState();
    Value info = error ? Value::dictionary({{"error", *error}}) : Value::dictionary({});
    NotificationCenter::defaultCenter().post(kPlaybackDidFinishNotification, shared_from_this(), std::move(info));
}

void MoviePlayerController::showState() {
    if (!stateLabel_) return;
    if (finished_) stateLabel_->setText("Ended");
    else if (!playing_) stateLabel_->setText(task_ ? "Paused" : "Stopped");
    else stateLabel_->setText(loadState_ & kLoadStatePlayable ? "\xE2\x96\xB6 Live" : "Loading\xE2\x80\xA6");
}

}  // namespace platform::media
