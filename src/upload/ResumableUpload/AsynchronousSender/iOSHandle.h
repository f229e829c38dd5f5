#pragma once

#include <memory>

#include "src/upload/ResumableUpload/AsynchronousSender/Handle.h"

namespace platform {
class UrlSessionTask;
}

namespace KestrolanLP::ResumableUpload::AsynchronousSender {

// One chunk's transfer; pausing is cancelling (a paused upload goes on by a probe and a new chunk).
class iOSHandle : public Handle {
public:
    explicit iOSHandle(std::shared_ptr<platform::UrlSessionTask> task) : task_(std::move(task)) {}
    void pause() override;
    void resume() override {}
    void cancel() override;

private:
    std::shared_ptr<platform::UrlSessionTask> task_;
};

}  // namespace KestrolanLP::ResumableUpload::AsynchronousSender
