"""Every text of the built data files reads with a strict UTF-8 reader.

Python's sqlite3 decodes every TEXT value as UTF-8 and stops at the first
value that is not, so reading every row of every table is the check.
Usage: strict_utf8_test.py DATA_DIR
"""

import os
import sqlite3
import sys
import unittest

DATA_DIR = ""


class BuiltFilesAreUtf8(unittest.TestCase):
    def test_every_table_reads_as_utf8(self):
        for name in ("zvbData1.db", "zvbData2.db", "zvbData3.db"):
            path = os.path.join(DATA_DIR, name)
            with self.subTest(file=name):
                db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
                try:
                    tables = [r[0] for r in db.execute(
                        "SELECT name FROM sqlite_master WHERE type = 'table' "
                        "AND name NOT LIKE 'sqlite_%'")]
                    self.assertTrue(tables)
                    texts = 0
                    for table in tables:
                        try:
                            rows = db.execute(f'SELECT * FROM "{table}"').fetchall()
                        except sqlite3.OperationalError as e:
                            self.fail(f"{name} {table}: {e}")
                        texts += sum(isinstance(v, str) for row in rows for v in row)
                    self.assertGreater(texts, 0)
                finally:
                    db.close()


if __name__ == "__main__":
    if len(sys.argv) > 1:
        DATA_DIR = sys.argv.pop(1)
    unittest.main(verbosity=2)
