#include "Story.h"
#include "ui/StoryView.h"
#include "src/transport/Connection.h"
