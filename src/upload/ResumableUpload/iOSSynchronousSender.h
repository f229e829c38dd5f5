#pragma once

#include "src/upload/ResumableUpload/SynchronousSender.h"

namespace KestrolanLP::ResumableUpload {

// The uploader's probes over the platform's synchronous URL loading. Every failure is no reply.
class iOSSynchronousSender : public SynchronousSender {
public:
    std::shared_ptr<Util::ResponseWrapper> send(const std::string& url, Headers headers,
                                                std::shared_ptr<Util::ByteArraySlice> body) override;
};

}  // namespace KestrolanLP::ResumableUpload
