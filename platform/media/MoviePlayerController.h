#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Url.h"

namespace platform {
class UrlSession;
class UrlSessionTask;
}  // namespace platform
namespace platform::ui {
class Label;
class View;
}  // namespace platform::ui

namespace platform::media {

// The movie player: a view that shows the movie and the play, pause, stop and preparation calls,
// recorded in order ("prepare", "play", "pause", "stop"). Main thread.
//
// A player of a file only records. A player of an address streams it over the URL session
// (https, verified against `caFile`; other schemes end at once): play() starts the stream; once
// its first bytes arrive the load state holds kLoadStatePlayable and kLoadStatePlaythroughOK and
// kLoadStateDidChangeNotification is posted (object: the player); when the stream ends or fails,
// kPlaybackDidFinishNotification (its user info's "error" holds the failure's text, when one).
// stop() ends the stream; pause() keeps it and stops playing.
class MoviePlayerController : public std::enable_shared_from_this<MoviePlayerController> {
public:
    static constexpr const char* kLoadStateDidChangeNotification = "MoviePlayerLoadStateDidChange";
    static constexpr const char* kPlaybackDidFinishNotification = "MoviePlayerPlaybackDidFinish";
    static constexpr unsigned kLoadStateUnknown = 0;
    static constexpr unsigned kLoadStatePlayable = 1;
    static constexpr unsigned kLoadStatePlaythroughOK = 2;
    static constexpr unsigned kLoadStateStalled = 4;

    static std::shared_ptr<MoviePlayerController> create(std::filesystem::path file);
    static std::shared_ptr<MoviePlayerController> createWithContentUrl(const Url& address, std::string caFile = {});
    explicit MoviePlayerController(std::filesystem::path file);
    MoviePlayerController(const Url& address, std::string caFile);
    ~MoviePlayerController();

    const std::filesystem::path& file() const { return file_; }
    const std::optional<Url>& contentUrl() const { return contentUrl_; }
    const std::shared_ptr<platform::ui::View>& view() const { return view_; }
    bool isFullscreen() const { return fullscreen_; }
    void setFullscreen(bool fullscreen) { fullscreen_ = fullscreen; }
    bool isPlaying() const { return playing_; }
    unsigned loadState() const { return loadState_; }
    // Bytes of the stream received so far.
    std::uint64_t bytesReceived() const { return bytesReceived_; }
    bool isFinished() const { return finished_; }

    void prepareToPlay();
    void play();
    void pause();
    void stop();
    const std::vector<std::string>& calls() const { return calls_; }

private:
    class Delegate;
    void startStream();
    void received(std::size_t length);
    void ended(const std::optional<std::string>& error);
    void showState();

    std::filesystem::path file_;
    std::optional<Url> contentUrl_;
    std::string caFile_;
    std::shared_ptr<platform::ui::View> view_;
    std::shared_ptr<platform::ui::Label> stateLabel_;
    std::shared_ptr<platform::UrlSession> session_;
    std::shared_ptr<platform::UrlSessionTask> task_;
    bool fullscreen_ = false;
    bool playing_ = false;
    bool finished_ = false;
    unsigned loadState_ = kLoadStateUnknown;
    std::uint64_t bytesReceived_ = 0;
    std::vector<std::string> calls_;
};

}  // namespace platform::media
