"""The README's shell blocks run as printed, twice in a row, in a folder where build/release is the build under
test and with a home and a temporary folder of their own. The blocks that build, install or run the scripts (they name
`scripts/` or `sudo`) are what CI and the install tests run; every other block is run here, in the README's
order, in one shell, as a reader would type them."""

import os
import re
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

README = Path(sys.argv[1])
BUILD = Path(sys.argv[2])

# What the README says its blocks show.
CLAIMS = ['"at":"2026-03-07T09:00:03"', '"dailytotal":21', "Progress = 122",
          "Backed up the record to ", "Exported 1 logged day to ", "Drew the chart of 1 logged day to "]


def runnable_blocks(text):
    blocks = re.findall(r"^```sh\n(.*?)^```$", text, re.S | re.M)
    return [b for b in blocks if "scripts/" not in b and not re.search(r"\bsudo\b", b)]


class ReadmeBlocks(unittest.TestCase):
    def test_every_block_runs_as_printed_twice(self):
        blocks = runnable_blocks(README.read_text())
        self.assertGreaterEqual(len(blocks), 4, "the driver's, the first day's, the next morning's, the record's")
        with tempfile.TemporaryDirectory() as scratch:
            where = Path(scratch) / "checkout"
            home = Path(scratch) / "home"
            temporary = Path(scratch) / "tmp"
            (where / "build").mkdir(parents=True)
            home.mkdir()
            temporary.mkdir()
            (where / "build" / "release").symlink_to(BUILD.resolve())
            environment = dict(os.environ, HOME=str(home), TMPDIR=str(temporary))
            for run in (1, 2):
                with self.subTest(run=run):
                    done = subprocess.run(["bash", "-euo", "pipefail", "-c", "\n".join(blocks)], cwd=where,
                                          env=environment, capture_output=True, text=True, timeout=300, check=False)
                    self.assertEqual(done.returncode, 0, done.stderr)
                    self.assertEqual(done.stderr, "")
                    for claim in CLAIMS:
                        self.assertIn(claim, done.stdout)
            backups = sorted(p.name for p in (home / "backups").iterdir())
            self.assertEqual(backups, ["armcoach-record-2026-03-05.ini", "progress.svg", "record.csv"])
            self.assertEqual(sorted(p.name for p in where.iterdir()), ["build"], "nothing left in the checkout")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
