// An empty global class; the news tests define the same name in another executable.
class StoryTest {};
