#pragma once

namespace KestrolanLP::ResumableUpload::AsynchronousSender {

// Control of one running transfer.
class Handle {
public:
    virtual ~Handle() = default;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void cancel() = 0;
};

}  // namespace KestrolanLP::ResumableUpload::AsynchronousSender
