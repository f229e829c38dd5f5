-- The flat text settings of the older settings store; the same definition the store itself
-- creates when the table is missing.
CREATE TABLE IF NOT EXISTS settings ( key TEXT NON NULL, value TEXT NON NULL, PRIMARY KEY(key));
