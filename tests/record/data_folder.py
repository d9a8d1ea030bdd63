"""The record tests' common ground: each test's own data folder under a temporary root, and the programs run on
it as a user runs them from a shell."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

DRIVER = os.environ["ARMCOACH_DRIVER"]
DESKTOP = os.environ.get("ARMCOACH_DESKTOP")


class DataFolderTest(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory()
        self.root = Path(self._dir.name)
        self.data = self.root / "data"
        self.data.mkdir()

    def tearDown(self):
        self._dir.cleanup()

    def run_program(self, program, *options, script="", env=None):
        """`program` on the data folder with `options`, `script` as its standard input."""
        return subprocess.run([program, "--data-dir", str(self.data), *options], input=script.encode(),
                              capture_output=True, timeout=120, check=False, env=env)
