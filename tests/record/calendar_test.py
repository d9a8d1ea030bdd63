"""The reminder's calendar file as a calendar program reads it (Debian's python3-icalendar): a day done at 21:30
on the last day of a year, its reminder kept in the data folder as the desktop keeps it, and --calendar."""

import calendar
import datetime
import json
import os
import unittest

import icalendar

from data_folder import DESKTOP, DRIVER, DataFolderTest

UTC = datetime.timezone.utc

# A first day from the main menu: the fitness question, three sets with their rests skipped, and the clock set
# to 21:30 on 31 December just before the last set is done, so the day is logged at that time.
DAY = """tick 15
press 320 640
answer ok 11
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
clock 2026-12-31T21:30:00
press 320 850
events
"""


class CalendarFile(DataFolderTest):
    def day_done(self):
        """The reminder the day set, as the driver reported it, kept as the desktop keeps a timer's one."""
        result = self.run_program(DRIVER, "--now", "2026-12-31T21:00:00", script=DAY)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        events = json.loads(result.stdout.decode().splitlines()[-1])["events"]
        reminders = [e for e in events if e["kind"] == "notification"]
        self.assertEqual(len(reminders), 1)
        r = reminders[0]
        at = calendar.timegm(datetime.datetime.fromisoformat(r["at"]).timetuple())
        (self.data / "reminders.txt").write_text(f"{at}\t{r['title']}\t{r['body']}\t{r['tag']}\ttimer\n",
                                                 encoding="utf-8")
        return r

    def read(self, path):
        raw = path.read_bytes()
        self.assertTrue(raw.endswith(b"\r\n"))
        self.assertEqual(raw.count(b"\n"), raw.count(b"\r\n"), "every line ends with CRLF")
        for line in raw.split(b"\r\n"):
            self.assertLessEqual(len(line), 75, line)
        return icalendar.Calendar.from_ical(raw)

    def test_a_day_done_at_half_past_nine_on_new_years_eve_reminds_two_days_later(self):
        reminder = self.day_done()
        self.assertEqual(reminder["at"], "2027-01-02T21:30:00")
        out = self.root / "reminder.ics"
        result = self.run_program(DRIVER, "--now", "2026-12-31T21:31:00", "--calendar", str(out))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(result.stdout.decode(), f"Wrote the reminder of 2027-01-02 21:30 to {out}.\n")

        cal = self.read(out)
        self.assertEqual(str(cal["VERSION"]), "2.0")
        self.assertIn("PRODID", cal)
        events = cal.walk("VEVENT")
        self.assertEqual(len(events), 1)
        event = events[0]
        self.assertEqual(event.decoded("DTSTART"), datetime.datetime(2027, 1, 2, 21, 30, tzinfo=UTC))
        self.assertEqual(event.decoded("DTSTAMP"), datetime.datetime(2026, 12, 31, 21, 31, tzinfo=UTC))
        self.assertEqual(event.decoded("DURATION"), datetime.timedelta(minutes=15))
        self.assertEqual(str(event["SUMMARY"]), "Time to Workout!")
        self.assertEqual(str(event["DESCRIPTION"]), reminder["body"])
        self.assertTrue(str(event["UID"]).endswith("@armcoach.korvel.invalid"))
        alarms = event.walk("VALARM")
        self.assertEqual(len(alarms), 1)
        self.assertEqual(str(alarms[0]["ACTION"]), "DISPLAY")
        self.assertEqual(alarms[0].decoded("TRIGGER"), datetime.timedelta(0))
        self.assertEqual(str(alarms[0]["DESCRIPTION"]), "Time to Workout!")

    def test_texts_that_need_escaping_and_folding_read_back_as_they_were(self):
        body = "Rest; then, go on \\ with a long line of today’s effort, tomorrow’s strength " + "’" * 40
        (self.data / "reminders.txt").write_text(f"1830461400\tTime to Workout!\t{body}\tdaily_reward\n",
                                                 encoding="utf-8")
        out = self.root / "odd.ics"
        result = self.run_program(DRIVER, "--now", "2027-12-31T00:00:00", "--calendar", str(out))
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        self.assertEqual(str(self.read(out).walk("VEVENT")[0]["DESCRIPTION"]), body)

    def test_without_a_reminder_ahead_it_says_so_in_one_line(self):
        out = self.root / "none.ics"
        for kept in (None, "1830461400\tTime to Workout!\tLong gone.\tdaily_reward\n"):
            if kept:
                (self.data / "reminders.txt").write_text(kept, encoding="utf-8")
            result = self.run_program(DRIVER, "--now", "2028-01-03T00:00:00", "--calendar", str(out))
            self.assertEqual(result.returncode, 1)
            self.assertEqual(result.stdout, b"")
            self.assertEqual(len(result.stderr.decode().splitlines()), 1, result.stderr.decode())
            self.assertIn("No reminder ahead is kept", result.stderr.decode())
            self.assertFalse(out.exists())

    @unittest.skipUnless(DESKTOP, "the desktop app is not built")
    def test_the_desktop_writes_the_same_file_without_a_window(self):
        # A reminder far ahead, since the desktop's clock is the machine's own.
        (self.data / "reminders.txt").write_text("4102435800\tTime to Workout!\tKeep going.\tdaily_reward\ttimer\n",
                                                 encoding="utf-8")
        out = self.root / "desktop.ics"
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env["TZ"] = "EST+5"
        result = self.run_program(DESKTOP, "--calendar", str(out), env=env)
        self.assertEqual(result.returncode, 0, result.stderr.decode())
        # The local time the user reads in the line; the file holds the same moment in UTC.
        self.assertEqual(result.stdout.decode(), f"Wrote the reminder of 2099-12-31 16:30 to {out}.\n")
        event = self.read(out).walk("VEVENT")[0]
        self.assertEqual(event.decoded("DTSTART"), datetime.datetime(2099, 12, 31, 21, 30, tzinfo=UTC))


if __name__ == "__main__":
    unittest.main()
