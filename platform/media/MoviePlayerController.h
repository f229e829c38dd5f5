#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class View;
}

namespace platform::media {

// The movie player for one file: a view that shows it and the play, stop and preparation calls,
// recorded in order ("prepare", "play", "stop"). Main thread.
class MoviePlayerController {
public:
    static std::shared_ptr<MoviePlayerController> create(std::filesystem::path file);
    explicit MoviePlayerController(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }
    const std::shared_ptr<platform::ui::View>& view() const { return view_; }
    bool isFullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
    bool isPlaying() const { return playing_; }

    void prepareToPlay();
    void play();
    void stop();
    const std::vector<std::string>& calls() const { return calls_; }

private:
    std::filesystem::path file_;
    std::shared_ptr<platform::ui::View> view_;
    bool fullscreen_ = false;
    bool playing_ = false;
    std::vector<std::string> calls_;
};

}  // namespace platform::media
