#include "platform/foundation/Thread.h"

#include <pthread.h>
#include <unistd.h>

namespace platform {

bool Thread::isMain() { return gettid() == getpid(); }

void Thread::setName(const std::string& name) {
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

std::string Thread::name() {
    char buffer[64] = {};
    if (pthread_getname_np(pthread_self(), buffer, sizeof buffer) != 0) return {};
    return buffer;
}

}  // namespace platform
