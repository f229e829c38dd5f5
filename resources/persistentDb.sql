-- Requests that must reach the server even across restarts, replayed oldest first per source.
-- One row per request key and source: queuing a request again takes the place of the earlier row.
CREATE TABLE IF NOT EXISTS persistentRequest (
    requestKey TEXT NOT NULL,
    createTimeStamp INTEGER,
    requestData BLOB,
    isCachable INTEGER,
    version INTEGER,
    source TEXT NOT NULL DEFAULT '',
    serverRequestData TEXT,
    type TEXT,
    cookie TEXT,
    PRIMARY KEY (requestKey, source)
);
CREATE INDEX IF NOT EXISTS persistentRequest_source_createTimeStamp ON persistentRequest (source, createTimeStamp);
