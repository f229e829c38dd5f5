-- Home-screen summaries of older installations, read once when such an installation migrates.
CREATE TABLE IF NOT EXISTS kxaHomeScreen (
    summaryType INTEGER NOT NULL,
    command TEXT NOT NULL,
    userTitle TEXT,
    selected INTEGER NOT NULL DEFAULT 0,
    canDelete INTEGER NOT NULL DEFAULT 1,
    sortOrder INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS kxaHomeScreen_summaryType_sortOrder ON kxaHomeScreen (summaryType, sortOrder);
