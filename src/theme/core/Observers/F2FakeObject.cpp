#include "src/theme/core/Observers/F2FakeObject.h"

void F2FakeObject::F2MethodForwarder_emptyMethodToPreventCrashIfNoElementRespondsToSelector() const { ++swallowed_; }
