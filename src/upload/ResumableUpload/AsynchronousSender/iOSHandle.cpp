/*
 * Pause and cancel both cancel the task, after which the session delegate calls neither completion
 * nor error.
 */
#include "src/upload/ResumableUpload/AsynchronousSender/iOSHandle.h"

#include "platform/network/UrlSessionTask.h"

namespace KestrolanLP::ResumableUpload::AsynchronousSender {

void iOSHandle::pause() { task_->cancel(); }
void iOSHandle::cancel() { task_->cancel(); }

}  // namespace KestrolanLP::ResumableUpload::AsynchronousSender
