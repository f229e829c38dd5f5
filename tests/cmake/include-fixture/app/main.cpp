#include "src/news/ui/StoryView.h"
#include "src/foundation/Log.h"
#include "src/chat/Chat.h"
