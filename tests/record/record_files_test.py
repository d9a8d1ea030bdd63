"""The record's command-line actions through armcoach-headless, read back as a user's tools would read them:
the CSV by Python's csv module, the chart by an XML parser, and a backup restored after a reset."""

import csv
import datetime
import os
import unittest
import xml.etree.ElementTree as ET

from data_folder import DESKTOP, DRIVER, DataFolderTest

SVG = "{http://www.w3.org/2000/svg}"
ODD_DATE = 'after "leg day", late'


def date_of(i):
    return f"{i % 28 + 1}/{i // 28 % 12 + 1}/{2026 + i // 336}"


def iso_of(i):
    return f"{2026 + i // 336:04d}-{i // 28 % 12 + 1:02d}-{i % 28 + 1:02d}"


def reps_of(i):
    return 30 + (i * 7) % 50


def save_text(days, missing_total=()):
    """A save file of `days` training days as the app writes it; the first day's date is an odd text."""
    dates = "".join(f"{i} = {ODD_DATE if i == 0 else date_of(i)}\n" for i in range(days))
    totals = "".join(f"{i} = {reps_of(i)}\n" for i in range(days) if i not in missing_total)
    total = sum(reps_of(i) for i in range(days)) + 12
    return f"[save1]\nProgress = 121\nFirsttime = 0\nTotal = {total}\nDay = {days}\n[Date]\n{dates}[Dailytotal]\n{totals}"


class DriverTest(DataFolderTest):
    @property
    def save(self):
        return self.data / "savedata.ini"

    def run_driver(self, *options, script=""):
        return self.run_program(DRIVER, *options, script=script)

    def act(self, *options):
        result = self.run_driver(*options)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stderr, b"")
        return result.stdout.decode()


class CsvExport(DriverTest):
    def read_rows(self, days, missing_total=()):
        if days or missing_total:
            self.save.write_text(save_text(days, missing_total))
        out = self.root / "log.csv"
        self.act("--export-csv", str(out))
        raw = out.read_bytes()
        self.assertTrue(raw.endswith(b"\r\n"))
        self.assertEqual(raw.count(b"\n"), raw.count(b"\r\n"), "every line ends with CRLF")
        with out.open(newline="", encoding="utf-8") as f:
            return list(csv.reader(f, strict=True))

    def test_no_day_is_the_header_and_the_totals(self):
        self.assertEqual(self.read_rows(0), [["day", "date", "repetitions"], ["0", "total", "0"]])

    def test_one_day_with_an_odd_date_keeps_its_text(self):
        self.assertEqual(self.read_rows(1),
                         [["day", "date", "repetitions"], ["1", ODD_DATE, "30"], ["1", "total", "42"]])

    def test_ten_thousand_days_with_a_missing_total(self):
        rows = self.read_rows(10000, missing_total={9999, 5000})
        self.assertEqual(rows[0], ["day", "date", "repetitions"])
        self.assertEqual(len(rows), 10002)
        self.assertTrue(all(len(row) == 3 for row in rows))
        self.assertEqual(rows[1], ["1", ODD_DATE, "30"])
        for i in range(1, 10000):
            want_total = "" if i in (5000, 9999) else str(reps_of(i))
            self.assertEqual(rows[i + 1], [str(i + 1), iso_of(i), want_total])
        total = sum(reps_of(i) for i in range(10000)) + 12
        self.assertEqual(rows[-1], ["10000", "total", str(total)])


class Chart(DriverTest):
    def chart(self, days):
        if days:
            self.save.write_text(save_text(days))
        out = self.root / "progress.svg"
        self.act("--chart", str(out))
        return ET.parse(out).getroot()

    def test_well_formed_with_axes_totals_and_one_point_a_day(self):
        for days in (0, 1, 35, 10000):
            with self.subTest(days=days):
                root = self.chart(days)
                self.assertEqual(root.tag, SVG + "svg")
                width, height = (float(v) for v in root.get("viewBox").split()[2:])
                self.assertLessEqual(width, 400, "about a phone's width in CSS pixels")
                self.assertEqual(root.get("width"), "100%")
                texts = ["".join(t.itertext()) for t in root.iter(SVG + "text")]
                total = sum(reps_of(i) for i in range(days)) + 12 if days else 0
                self.assertIn(f"Total Number of Reps Done: {total}", texts)
                self.assertIn(f"Total Number of Training Days: {days}", texts)
                self.assertIn("Training day", texts)
                self.assertIn("Reps Done", texts)
                lines = [p for p in root.iter(SVG + "path") if p.get("stroke") == "#1f6fb2"]
                if days == 0:
                    self.assertIn("No training days logged yet", texts)
                    self.assertEqual(lines, [])
                    continue
                self.assertIn("1", texts)
                self.assertIn("0", texts)
                self.assertEqual(len(lines), 1)
                points = lines[0].get("d").replace("M", " ").replace("L", " ").split()
                xs, ys = [float(v) for v in points[0::2]], [float(v) for v in points[1::2]]
                self.assertEqual(len(xs), days)
                self.assertEqual(xs, sorted(xs))
                self.assertTrue(all(0 < x < width for x in xs) and all(0 < y < height for y in ys))
                reps = [reps_of(i) for i in range(days)]
                self.assertEqual(ys.index(min(ys)), reps.index(max(reps)), "the most reps stand highest")
                dots = list(root.iter(SVG + "circle"))
                self.assertEqual(len(dots), days if days <= 60 else 0)


# A training day on a record whose fitness question is answered: the overview, the three exercises with
# their rests skipped, the day rated just right, and on to the main menu.
TRAINING_DAY = """
tick 15
press 320 640
tick 15
press 320 750
tick 15
press 320 850
tick 15
press 320 850
tick 15
press 320 850
tick 15
press 320 850
tick 15
press 320 850
tick 15
press 320 750
tick 15
press 320 850
tick 15
press 320 850
"""

# The four record pages, each drawn once its guard has run out.
RECORD_PAGES = """
goto record
tick 15
draw
press 320 650
tick 15
draw
press 500 670
tick 15
draw
press 500 670
tick 15
draw
"""

# The settings screen's reset band, then the confirmation's.
RESET = """
goto setting
press 320 750
tick 15
press 320 750
tick 15
"""


class RoundTrip(DriverTest):
    def script(self, text):
        result = self.run_driver(script=text)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return result.stdout.decode()

    def folder(self):
        # The lock file is the running program's, not the record's.
        return {p.name: p.read_bytes() for p in self.data.iterdir() if p.is_file() and p.name != ".armcoach-lock"}

    def test_back_up_reset_restore_gives_the_same_file_and_the_same_record_pages(self):
        self.save.write_text(save_text(40))
        self.script(TRAINING_DAY)
        record = self.save.read_bytes()
        self.assertIn(b"Day = 41", record)
        pages = self.script(RECORD_PAGES)
        self.assertIn('"text":"5/3/2026"', pages, "the day just trained is on page 1")

        # As the README has it: a folder that is not there yet.
        backups = self.root / "backups"
        said = self.act("--backup", str(backups))
        backup = backups / "armcoach-record-2026-03-05.ini"
        self.assertEqual(said, f"Backed up the record to {backup}.\n")
        self.assertEqual(backup.read_bytes(), record)

        self.script(RESET)
        self.assertFalse(self.save.exists())
        self.assertNotEqual(self.script(RECORD_PAGES), pages)

        self.act("--restore", str(backup))
        self.assertEqual(self.save.read_bytes(), record)
        self.assertEqual(self.script(RECORD_PAGES), pages)

    def test_a_file_that_is_no_whole_record_changes_nothing_and_says_why(self):
        self.save.write_text(save_text(3))
        huge = self.root / "huge.ini"
        huge.write_text("[save1]\nDay = 3\n")
        os.truncate(huge, 50_000_000)
        cases = {
            "damaged.ini": ("[save1]\nDay = 3\nTotal = 90\n[Dailytotal\n0 = 30\n",
                            "Line 4 is a section header without its closing bracket."),
            "other-app.ini": ("[window]\nwidth = 800\nheight = 600\n",
                              "The file is not an armcoach record"),
            "empty.ini": ("", "The file is empty."),
            "huge.ini": (None, "The file is larger than 10 MB"),
        }
        before = self.folder()
        for name, (text, because) in cases.items():
            with self.subTest(name=name):
                chosen = self.root / name
                if text is not None:
                    chosen.write_text(text)
                result = self.run_driver("--restore", str(chosen))
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stdout, b"")
                err = result.stderr.decode()
                self.assertTrue(err.startswith(f"armcoach-headless: {chosen}: {because}"), err)
                self.assertEqual(err.count("\n"), 1, "one line")
                self.assertEqual(self.folder(), before)


@unittest.skipUnless(DESKTOP, "the desktop app is not built")
class Desktop(DriverTest):
    @property
    def home(self):
        return self.root / "home"

    def desktop(self, *options):
        # No display to open a window on: the record's options must not need one.
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        # A home of its own, to see that the data folder given is the only one the app makes.
        self.home.mkdir(exist_ok=True)
        environment.update(HOME=str(self.home), XDG_DATA_HOME=str(self.home / ".local" / "share"))
        result = self.run_program(DESKTOP, *options, env=environment)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        return result.stdout.decode()

    def test_the_same_files_as_the_driver_without_a_window(self):
        self.save.write_text(save_text(35))
        made = {}
        # The desktop app names its backup by the system's clock; the driver is set to the same day.
        today = ("--now", f"{datetime.date.today().isoformat()}T12:00:00")
        # Each makes its folder, one named with a trailing /, the other without; the exports go in after it.
        for program, run, clock, end in (("driver", self.act, today, "/"), ("desktop", self.desktop, (), "")):
            folder = self.root / program
            said = run(*clock, "--backup", str(folder) + end, "--export-csv", str(folder / "log.csv"),
                       "--chart", str(folder / "progress.svg"))
            self.assertEqual(said.count("\n"), 3, said)
            made[program] = {p.name: p.read_bytes() for p in folder.iterdir()}
        self.assertEqual(made["desktop"], made["driver"])
        self.assertIn(f"armcoach-record-{datetime.date.today().isoformat()}.ini", made["desktop"])

        kept = self.save.read_bytes()
        other = self.root / "other.ini"
        other.write_text(save_text(2))
        self.assertIn("the one it replaced is kept", self.desktop("--restore", str(other)))
        self.assertEqual(self.save.read_bytes(), other.read_bytes())
        copies = [p for p in self.data.iterdir() if p.name.startswith("savedata.ini.before-restore-")]
        self.assertEqual([p.read_bytes() for p in copies], [kept])
        self.assertEqual(list(self.home.iterdir()), [], "nothing made in the user's own folder")

    def test_switches_given_with_an_action_are_kept_for_the_next_run(self):
        self.desktop("--sound", "off", "--export-csv", str(self.root / "log.csv"))
        self.assertIn("sound = off", (self.data / "preferences.ini").read_text())


class SwitchesWithAnAction(DriverTest):
    def test_a_switch_given_is_kept_and_one_not_given_keeps_its_value(self):
        self.act("--sound", "off", "--export-csv", str(self.root / "log.csv"))
        self.act("--vibration", "off", "--chart", str(self.root / "progress.svg"))
        kept = (self.data / "preferences.ini").read_text()
        self.assertIn("sound = off", kept)
        self.assertIn("vibration = off", kept)

    def test_no_switch_given_writes_no_file(self):
        self.act("--export-csv", str(self.root / "log.csv"))
        self.assertFalse((self.data / "preferences.ini").exists())

    def test_a_damaged_preferences_file_is_said_on_standard_error_as_the_desktop_says_it(self):
        damaged = "[preferences]\nsound = loud\n"
        problem = ('preferences.ini did not read whole: sound is "loud", neither on nor off. '
                   "Sound and vibration stay on until they are chosen again.")
        programs = [("armcoach-headless", DRIVER)] + ([("armcoach", DESKTOP)] if DESKTOP else [])
        for name, program in programs:
            with self.subTest(program=name):
                for p in self.data.iterdir():
                    p.unlink()
                (self.data / "preferences.ini").write_text(damaged)
                # Only read: the action runs, and the file stays as it is.
                result = self.run_program(program, "--export-csv", str(self.root / "log.csv"))
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                self.assertEqual(result.stderr.decode(), f"{name}: {problem}\n")
                self.assertEqual((self.data / "preferences.ini").read_text(), damaged)
                # A switch given replaces it, and the damaged file is kept beside it first.
                result = self.run_program(program, "--sound", "off", "--export-csv", str(self.root / "log.csv"))
                self.assertEqual(result.returncode, 0, result.stderr.decode())
                copies = [p for p in self.data.iterdir() if p.name.startswith("preferences.ini.damaged-")]
                self.assertEqual([p.read_text() for p in copies], [damaged])
                self.assertEqual(result.stderr.decode(),
                                 f"{name}: {problem}\n{name}: preferences.ini is kept as {copies[0].name} "
                                 "before it is replaced\n")
                self.assertIn("sound = off", (self.data / "preferences.ini").read_text())


if __name__ == "__main__":
    unittest.main()
