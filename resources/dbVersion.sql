-- The version store: one row each time a database's schema was brought up to a newer
-- application version. A database's version is that of its row with the highest vid.
CREATE TABLE IF NOT EXISTS DatabaseVersion (
    vid INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    version INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS DatabaseVersion_name_vid ON DatabaseVersion (name, vid);
