-- The user's profile settings and the changes to them not yet confirmed by the server
-- (type 0: the key is set to the value; type 1: the key is removed).
CREATE TABLE IF NOT EXISTS ProfileSetting (
    key TEXT PRIMARY KEY,
    value TEXT
);
CREATE TABLE IF NOT EXISTS SettingChange (
    key TEXT PRIMARY KEY,
    value TEXT,
    type INTEGER NOT NULL DEFAULT 0
);
