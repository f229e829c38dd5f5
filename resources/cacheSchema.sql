-- Replies of cachable requests, one row per request key (written with REPLACE).
-- The cache reads the columns by position: keep their order.
CREATE TABLE IF NOT EXISTS cache (
    request TEXT PRIMARY KEY NOT NULL,
    response BLOB,
    readTimeStamp INTEGER,
    updateTimeStamp INTEGER,
    version INTEGER,
    source TEXT
);
CREATE INDEX IF NOT EXISTS cache_readTimeStamp ON cache (readTimeStamp);
