"""Whole hatches through the real program in a pseudo-terminal, on a copy of
the demo setup: typed and picked, confirmed and refused, with the batch file,
standard output, the exit status and the terminal afterwards checked; and one
run of a written batch file in a real DOS."""

import errno
import os
import shutil
import signal
import tempfile
import time
import unittest

import dosbox
from harness import KEYS, Session, copy_demo, without_core_dumps

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")
RENAME_STOP = os.environ.get("KELMO_RENAME_STOP", "")
# A library preloaded before the sanitizer's runtime stops a sanitized program.
SANITIZED = os.environ.get("KELMO_SANITIZED") == "1"

START_LINES = (b"\n(*) Starting Kelmo Shell v3.0beta 12.11.96\n(*) Reading KELMOPAD.CTL.\n"
               b"(*) Analising memory resources.\n(*) Setting Graph Interface.\n\n")
REFUSED_LINES = b"(@) Terminated by user. Exit with errorlevel 1.\n(@) Thanks for use Kelmo Shell v3.0beta !\n"
BODY_TOP = 5   # the first row of a list box's body
OLD_BATCH = b"ECHO AN EARLIER HATCH\r\n"
# The Copy line takes the file from kelmopad's own directory beside the
# batch file, where the confirmed file waits; the Put and Fix lines run only
# when it arrived.
COPY_TOOLS = b"COPY C:\\FIDO\\KELMO\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
ARRIVED_TOOLS = b"IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n"
GUARD_END = b":KELMOEND\r\n"
NEW_BATCH = (COPY_TOOLS + ARRIVED_TOOLS +
             b"ECHO HATCHED C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP INTO my.files: x\r\n"
             b"ECHO ANNOUNCED my.files x\r\n" + GUARD_END)


class Hatch(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.drive = os.path.join(self.tmp.name, "c")
        self.kelmo = copy_demo(self.drive)
        self.batch = os.path.join(self.kelmo, "HATCH.BAT")

    def tearDown(self):
        self.tmp.cleanup()

    def start(self, argv=(KELMOPAD,), env=None, map_env=None, **options):
        env = dict(env or {}, KELMOPAD_DRIVES="C=" + self.drive)
        env.update(map_env or {})
        env = {name: value for name, value in env.items() if value is not None}
        session = Session(list(argv), cwd=self.kelmo, env=env, **options)
        self.addCleanup(session.close)
        session.wait_for("FILEECHO NAME")
        return session

    def type_line(self, session, text, then):
        session.send(text + "\r")
        session.wait_for(then)

    def clear_field(self, session, count):
        session.send(KEYS["backspace"] * count)

    def pick_row(self, session, text):
        """Moves the list box's bar from the top of its body to the row that
        shows text, and chooses it."""
        session.wait_until(lambda: self.listed_row(session, text) is not None, what="%r listed" % text)
        rows = [self.listed_row(session, text)]
        session.send(KEYS["down"] * (rows[0] - BODY_TOP) + KEYS["enter"], settle=0.1)

    def listed_row(self, session, text):
        for row in range(BODY_TOP, 18):
            if text in session.line(row):
                return row
        return None

    def confirm_tools_hatch(self, session):
        """Hatches C:\\UPLOAD\\TOOLS.ZIP into my.files with the description x."""
        self.type_line(session, "my.files", "C:\\FIDO\\PUB\\MYFILES\\")
        self.clear_field(session, 20)
        self.type_line(session, "C:\\UPLOAD\\TOOLS.ZIP", "FILE DESCRIPTION")
        self.type_line(session, "x", "DO YOU REALLY WANT TO SEND")
        session.key("enter")

    def write_old_batch(self):
        with open(self.batch, "wb") as f:
            f.write(OLD_BATCH)
        return sorted(os.listdir(self.kelmo))

    def read_batch(self):
        with open(self.batch, "rb") as f:
            return f.read()

    def assert_terminal_put_back(self, session):
        self.assertEqual(session.termios_changes(), [])
        self.assertFalse(session.alternate_screen)
        self.assertTrue(session.cursor_visible)

    def switch_diz_off(self):
        with open(os.path.join(self.kelmo, "KELMOPAD.CTL"), "a", newline="") as f:
            f.write("DIZ NO\r\n")

    def test_typed_hatch_writes_the_batch_file(self):
        self.switch_diz_off()
        log = os.path.join(self.tmp.name, "hatch.log")
        session = self.start(stdout_path=log)
        self.type_line(session, "my.files", "C:\\FIDO\\PUB\\MYFILES\\")
        self.clear_field(session, 20)
        self.type_line(session, "C:\\UPLOAD\\TOOLS.ZIP", "FILE DESCRIPTION")
        self.assertIn("FILE SIZE  -\u25ba 24,680", session.screen_text())
        self.assertEqual(session.line(8)[2:77].strip(), "", "with DIZ off the field starts empty")
        self.type_line(session, "new tools 50% <fast>", "DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)

        self.assertEqual(self.read_batch(), COPY_TOOLS + ARRIVED_TOOLS +
                         b"ECHO HATCHED C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP INTO my.files: new_tools_50%%__fast_\r\n"
                         b"ECHO ANNOUNCED my.files new_tools_50%%__fast_\r\n" + GUARD_END)
        with open(log, "rb") as f:
            self.assertEqual(f.read(), START_LINES +
                             b"(*) Restoring screen settings.\n(*) Creating BAT-file.\n"
                             b"(@) Bat-file C:\\FIDO\\KELMO\\HATCH.BAT created.\n"
                             b"(@) Thanks for use Kelmo Shell v3.0beta\n"
                             b"(@) kelmopad, by the kelmopad developers.\n")
        self.assert_terminal_put_back(session)

    def test_success_lines_on_the_terminal(self):
        session = self.start()
        self.type_line(session, "my.files", "C:\\FIDO\\PUB\\MYFILES\\")
        self.clear_field(session, 20)
        self.type_line(session, "C:\\UPLOAD\\README.TXT", "FILE DESCRIPTION")
        self.type_line(session, "", "DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        lines = session.screen_text().splitlines()
        first = next(i for i, line in enumerate(lines) if line.startswith("(*) Restoring"))
        self.assertEqual(lines[first - 1].rstrip(), "(*) Analising memory resources.")
        self.assertEqual([line.rstrip() for line in lines[first:first + 5]], [
            "(*) Restoring screen settings.", "(*) Creating BAT-file.",
            "(@) Bat-file C:\\FIDO\\KELMO\\HATCH.BAT created.",
            "(@) Thanks for use Kelmo Shell v3.0beta", "(@) kelmopad, by the kelmopad developers."])
        self.assert_terminal_put_back(session)

    def test_picked_echo_and_browsed_file(self):
        session = self.start()
        session.key("down")
        session.wait_until(lambda: "MY.FILES" in session.line(BODY_TOP), what="the echo list")
        self.assertIn("MY.FILES", session.line(BODY_TOP))
        self.assertIn("NODEDIFF", session.line(BODY_TOP + 1))
        self.assertIn("OLD.STUFF", session.line(BODY_TOP + 2))
        session.send(KEYS["down"] + KEYS["up"] + KEYS["enter"])
        session.wait_for("C:\\FIDO\\PUB\\MYFILES\\")

        session.key("down")
        for directory in ("..", "..", ".."):
            self.pick_row(session, directory + " ")
        self.pick_row(session, "UPLOAD")
        self.pick_row(session, "tools.zip")
        session.wait_for("FILE DESCRIPTION")
        self.assertIn("C:\\UPLOAD\\TOOLS.ZIP", session.line(3))

        # The demo turns DIZ on: the field starts with the archive's FILE_ID.DIZ.
        diz = "NODE TOOLS 1.0 Nodelist checker, outbound cleaner and poll scheduler."
        self.assertEqual(session.line(8)[2:77].rstrip(), diz)
        self.assertEqual(session.cursor, (2 + len(diz), 8))
        self.type_line(session, "", "DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        word = b"NODE_TOOLS_1.0_Nodelist_checker,_outbound_cleaner_and_poll_scheduler."
        self.assertEqual(self.read_batch(), COPY_TOOLS + ARRIVED_TOOLS +
                         b"ECHO HATCHED C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP INTO MY.FILES: " + word + b"\r\n"
                         b"ECHO ANNOUNCED MY.FILES " + word + b"\r\n" + GUARD_END)

    def test_a_long_host_name_is_chosen_by_its_alias(self):
        session = self.start()
        self.type_line(session, "nodediff", "C:\\FIDO\\PUB\\NODELIST\\")
        self.clear_field(session, 21)
        session.send("C:\\UPLOAD\\")
        session.key("down")
        self.pick_row(session, "releas~1.txt")
        session.wait_for("FILE DESCRIPTION")
        self.type_line(session, "notes", "DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        self.assertTrue(self.read_batch().startswith(
            b"COPY C:\\FIDO\\KELMO\\HATCH.KPD\\1\\RELEAS~1.TXT C:\\FIDO\\PUB\\NODELIST\r\n"
            b"IF NOT EXIST C:\\FIDO\\PUB\\NODELIST\\RELEAS~1.TXT GOTO KELMOEND\r\n"))

    def test_declined_and_escaped_runs_write_nothing(self):
        for name, keys in (("no", KEYS["right"] + KEYS["enter"]), ("esc", KEYS["esc"])):
            with self.subTest(name):
                log = os.path.join(self.tmp.name, name + ".log")
                session = self.start(stdout_path=log)
                self.type_line(session, "my.files", "C:\\FIDO\\PUB\\MYFILES\\")
                self.clear_field(session, 20)
                self.type_line(session, "C:\\UPLOAD\\TOOLS.ZIP", "FILE DESCRIPTION")
                self.type_line(session, "x", "DO YOU REALLY WANT TO SEND")
                session.send(keys)
                self.assertEqual(session.wait_exit(), 1)
                self.assertFalse(os.path.exists(self.batch))
                with open(log, "rb") as f:
                    self.assertEqual(f.read(), START_LINES + REFUSED_LINES)
                self.assert_terminal_put_back(session)

    def read_log(self, name):
        with open(os.path.join(self.tmp.name, name), "rb") as f:
            return f.read()

    def test_unreadable_area_table(self):
        """Standard output keeps its lines; standard error names the host
        path and the host's reason, and the missing drive map when it is."""
        os.remove(os.path.join(self.kelmo, "KELMO.TBL"))
        table = "C:\\FIDO\\KELMO\\KELMO.TBL"
        cases = [
            ("mapped", {}, "%s is %s/KELMO.TBL on this host: No such file or directory" % (table, self.kelmo)),
            ("no drive map", {"KELMOPAD_DRIVES": None},
             "%s is /FIDO/KELMO/KELMO.TBL on this host: No such file or directory "
             "(KELMOPAD_DRIVES is not set, so C: is /)" % table),
        ]
        self.assertFalse(os.path.exists("/FIDO"), "the host root must not hold the demo's directories")
        for name, env, complaint in cases:
            with self.subTest(name):
                session = self.start(stdout_path=os.path.join(self.tmp.name, "table.log"),
                                     stderr_path=os.path.join(self.tmp.name, "table.err"), map_env=env)
                session.send("my.files\r")
                self.assertEqual(session.wait_exit(), 1)
                self.assertEqual(self.read_log("table.log"), START_LINES + b"(!) Can`t open " + table.encode() + b" !\n")
                self.assertEqual(self.read_log("table.err").decode(), "kelmopad: %s\n" % complaint)
                self.assert_terminal_put_back(session)

    def test_a_batch_file_that_cannot_be_created_stops_the_run(self):
        with open(os.path.join(self.kelmo, "KELMOPAD.CTL"), "a", newline="") as f:
            f.write("BAT_FILE C:\\NOWHERE\\HATCH.BAT\r\n")
        log = os.path.join(self.tmp.name, "stop.log")
        session = self.start(stdout_path=log, stderr_path=os.path.join(self.tmp.name, "stop.err"))
        self.confirm_tools_hatch(session)
        self.assertEqual(session.wait_exit(), 3)
        with open(log, "rb") as f:
            out = f.read()
        self.assertRegex(out, rb"^" + START_LINES.replace(b"(", rb"\(").replace(b")", rb"\)").replace(b"*", rb"\*") +
                         rb"\(\*\) Restoring screen settings\.\n\(\*\) Creating BAT-file\.\n"
                         rb"Runtime error 003 at [0-9A-F]{4}:[0-9A-F]{4}\.\n$")
        self.assertEqual(self.read_log("stop.err").decode(), "kelmopad: C:\\NOWHERE\\HATCH.BAT is %s/NOWHERE/HATCH.BAT "
                         "on this host: No such file or directory\n" % self.drive)
        self.assert_terminal_put_back(session)

    def test_a_file_size_limit_stops_the_write_and_keeps_the_old_batch_file(self):
        for old in (True, False):
            with self.subTest("an old batch file" if old else "a new one"):
                if os.path.exists(self.batch):
                    os.remove(self.batch)
                names = self.write_old_batch() if old else sorted(os.listdir(self.kelmo))
                # The limit holds for any file the run writes, so the line on standard
                # error is read on a terminal wide enough for it.
                session = self.start(argv=["/bin/sh", "-c", 'ulimit -f 0 && exec "$0"', KELMOPAD], cols=200)
                self.confirm_tools_hatch(session)
                self.assertEqual(session.wait_exit(), 101)
                lines = [line.rstrip() for line in session.screen_text().splitlines()]
                at = lines.index("(*) Creating BAT-file.")
                self.assertRegex(lines[at + 1], r"^Runtime error 101 at [0-9A-F]{4}:[0-9A-F]{4}\.$")
                self.assertEqual(lines[at + 2], "kelmopad: C:\\FIDO\\KELMO\\HATCH.BAT is %s on this host: "
                                 "File too large" % self.batch)
                self.assertEqual(lines[at + 3:], [""] * (len(lines) - at - 3))
                if old:
                    self.assertEqual(self.read_batch(), OLD_BATCH)
                self.assertEqual(sorted(os.listdir(self.kelmo)), names, "no file is left beside it")
                self.assert_terminal_put_back(session)

    @unittest.skipUnless(os.path.exists(RENAME_STOP) and not SANITIZED, "the rename hook is not built or cannot be preloaded")
    def test_a_failed_rename_removes_its_temporary_file(self):
        names = self.write_old_batch()
        session = self.start(env={"LD_PRELOAD": RENAME_STOP, "KELMO_FAIL_RENAME": str(errno.EIO)},
                             stderr_path=os.path.join(self.tmp.name, "rename.err"))
        self.confirm_tools_hatch(session)
        self.assertEqual(session.wait_exit(), 101)
        self.assertEqual(self.read_batch(), OLD_BATCH)
        self.assertEqual(sorted(os.listdir(self.kelmo)), sorted(names + ["HATCH.KPD"]), "no file is left beside it")
        # The hatch's files are let go just before the rename, so that a batch
        # file put in place never names removed files; the next hatch removes them.
        self.assertLessEqual(set(os.listdir(os.path.join(self.kelmo, "HATCH.KPD"))), {"1"})
        self.assertEqual(self.read_log("rename.err").decode(), "kelmopad: C:\\FIDO\\KELMO\\HATCH.BAT is %s on this "
                         "host: Input/output error\n" % self.batch)

    @unittest.skipUnless(os.path.exists(RENAME_STOP) and not SANITIZED, "the rename hook is not built or cannot be preloaded")
    def test_a_reader_gone_after_the_batch_file_is_written_ends_with_status_0(self):
        """As under "kelmopad | head -n 8": the reader of standard output
        leaves after the line that the batch file is being created; the run
        is held at that moment so that the reader is gone for certain."""
        self.switch_diz_off()
        reader, writer = os.pipe()
        session = self.start(env={"LD_PRELOAD": RENAME_STOP, "KELMO_STOP_AT_RENAME": str(int(signal.SIGSTOP))},
                             stdout_path="/dev/fd/%d" % writer)
        os.close(writer)
        self.confirm_tools_hatch(session)
        with open("/proc/%d/stat" % session.process.pid) as stat:
            session.wait_until(lambda: stat.seek(0) == 0 and stat.read().split(") ")[1][0] == "T", what="held at rename")
        read = os.read(reader, 65536)
        os.close(reader)
        session.process.send_signal(signal.SIGCONT)
        self.assertEqual(session.wait_exit(), 0)
        self.assertTrue(read.endswith(b"(*) Restoring screen settings.\n(*) Creating BAT-file.\n"), read)
        self.assertEqual(self.read_batch(), NEW_BATCH)
        self.assert_terminal_put_back(session)

    def test_a_read_error_of_the_area_table_is_told_on_standard_error(self):
        # Reading /proc/self/mem from its start fails with EIO: the program's own page 0 is not mapped.
        with open(os.path.join(self.kelmo, "KELMOPAD.CTL"), "a", newline="") as f:
            f.write("TBL_FILE D:\\MEM\r\n")
        session = self.start(map_env={"KELMOPAD_DRIVES": "C=%s;D=/proc/self" % self.drive},
                             stderr_path=os.path.join(self.tmp.name, "read.err"))
        session.send("my.files\r")
        self.assertEqual(session.wait_exit(), 100)
        self.assertRegex(session.output, rb"Runtime error 100 at [0-9A-F]{4}:[0-9A-F]{4}\.")
        self.assertRegex(self.read_log("read.err").decode(),
                         r"^kelmopad: D:\\MEM is /proc/[0-9]+/mem on this host: Input/output error\n$")

    @unittest.skipUnless(os.path.exists(RENAME_STOP) and not SANITIZED, "the rename hook is not built or cannot be preloaded")
    def test_a_signal_before_the_batch_file_is_in_place(self):
        """The run is ended by a signal when the new batch file is written and
        closed, just before it replaces the old one."""
        without_core_dumps(self)
        self.switch_diz_off()
        for sig, status, batch in ((signal.SIGKILL, -signal.SIGKILL, OLD_BATCH),
                                   (signal.SIGQUIT, -signal.SIGQUIT, OLD_BATCH),
                                   (signal.SIGTERM, 0, NEW_BATCH)):
            with self.subTest(sig.name):
                names = self.write_old_batch()
                session = self.start(env={"LD_PRELOAD": RENAME_STOP, "KELMO_STOP_AT_RENAME": str(int(sig))})
                self.confirm_tools_hatch(session)
                self.assertEqual(session.wait_exit(), status)
                self.assertEqual(self.read_batch(), batch)
                left = sorted(set(os.listdir(self.kelmo)) - set(names))
                if sig == signal.SIGKILL:
                    self.assertEqual(len(left), 2, "nothing can remove the new file after SIGKILL")
                    self.assertRegex(left[0], r"^\.HATCH\.BAT\.[0-9A-Za-z]{6}$", "hidden beside the old one")
                    self.assertEqual(left[1], "HATCH.KPD", "the confirmed file waiting")
                    with open(os.path.join(self.kelmo, left[0]), "rb") as f:
                        self.assertEqual(f.read(), NEW_BATCH)
                    os.remove(os.path.join(self.kelmo, left[0]))
                    shutil.rmtree(os.path.join(self.kelmo, left[1]))
                    continue
                # The directory of the confirmed file stays once the new batch
                # file may take its place: a directory a batch file names is
                # never removed under it. One left over goes with the next hatch.
                self.assertEqual(left, ["HATCH.KPD"])
                self.assertEqual(os.listdir(os.path.join(self.kelmo, "HATCH.KPD")), ["1"])
                if batch == OLD_BATCH:
                    shutil.rmtree(os.path.join(self.kelmo, "HATCH.KPD"))
                self.assert_terminal_put_back(session)

    def test_a_record_without_area_ends_the_run_with_the_form_in_view(self):
        with open(os.path.join(self.kelmo, "KELMO.TBL"), "w", newline="") as f:
            f.write("PATH C:\\FIDO\\PUB\\MYFILES\r\nAREA MY.FILES\r\nPATH C:\\FIDO\\PUB\\OLD\r\nCOMMENT none\r\n")
        session = self.start()
        session.key("down")
        self.assertEqual(session.wait_exit(), 1)
        lines = [line.rstrip() for line in session.screen_text().splitlines()]
        at = lines.index("(!) Error in KELMO.TBL (4) : No [AREA] for [PATH]")
        self.assertEqual(lines[at + 1:at + 3], ["(@) Program terminated with errorlevel 1.",
                                                "(@) Thanks for use Kelmo Shell v3.0beta !"])
        self.assertTrue(any("FILEECHO INFO" in line for line in lines[:at]), "the form stays in view above the lines")
        self.assert_terminal_put_back(session)

    def add_records(self, text):
        with open(os.path.join(self.kelmo, "KELMO.TBL"), "a", newline="") as f:
            f.write(text.replace("\n", "\r\n"))

    def whole_screen(self, session):
        """Every cell as it looks: a blank shows no foreground colour."""
        cells = [session.cell(col, row) for row in range(session.rows) for col in range(session.cols)]
        return [(ch, None if ch == " " else fg, bg) for ch, fg, bg in cells]

    def test_a_picked_long_echo_name_is_hatched_whole(self):
        self.switch_diz_off()
        self.add_records("\nPATH C:\\FIDO\\PUB\\MYFILES\nAREA BBS.DOORS.VERY.LONG.NAMES\nDOWNLINKS 2:5020/1\n")
        session = self.start()
        session.key("down")
        self.pick_row(session, "BBS.DOORS.VERY.")
        session.wait_for("C:\\FIDO\\PUB\\MYFILES\\")
        self.assertIn("ECHO NAME  -\u25ba BBS.DOORS.VERY.LONG.NAMES", session.line(13))
        self.clear_field(session, 20)
        self.type_line(session, "C:\\UPLOAD\\TOOLS.ZIP", "FILE DESCRIPTION")
        self.type_line(session, "doors", "DO YOU REALLY WANT TO SEND")
        self.assertIn("[BBS.DOORS.VERY.LONG.NAMES]", session.line(12))
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        self.assertEqual(self.read_batch(),
                         COPY_TOOLS + ARRIVED_TOOLS +
                         b"ECHO HATCHED C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP INTO BBS.DOORS.VERY.LONG.NAMES: doors\r\n"
                         b"ECHO ANNOUNCED BBS.DOORS.VERY.LONG.NAMES doors\r\n" + GUARD_END)

    def test_long_names_stay_inside_the_list_and_leave_no_trace(self):
        names = ["RU.FIDO.AREA%d%s" % (n, "3" * (n % 4)) + (".AND.MORE" if n % 3 == 0 else "")
                 for n in range(1, 20)]
        self.add_records("".join("\nPATH C:\\FIDO\\PUB\\OLD\nAREA %s\n" % name for name in names))
        names = ["MY.FILES", "NODEDIFF", "OLD.STUFF"] + names
        session = self.start()
        before, cursor = self.whole_screen(session), session.cursor
        session.key("down")
        session.wait_until(lambda: "MY.FILES" in session.line(BODY_TOP), what="the echo list")
        for keys, first in (([], 0), (["end"], len(names) - 13), (["home"], 0), (["pgdn", "pgdn", "up"], 9)):
            for key in keys:
                session.send(KEYS[key], settle=0.1)
            for row in range(BODY_TOP, BODY_TOP + 13):
                name = names[first + row - BODY_TOP]
                # the row's first 15 characters, the body's margin, the shadow
                self.assertEqual(session.line(row)[4:21], name[:15].ljust(15) + " \u2588", (keys, name))
        session.key("esc")
        session.wait_for("NOT ASSIGNED IN KELMO.TBL!")
        session.key("enter")
        session.wait_until(lambda: "NOT ASSIGNED" not in session.screen_text(), what="the notice closed")
        self.assertEqual(self.whole_screen(session), before, "the form as before the list, cell for cell")
        self.assertEqual(session.cursor, cursor)

    def test_a_down_split_over_a_slow_link_opens_the_list(self):
        session = self.start(env={"ESCDELAY": "400"})
        session.send(b"\x1b", settle=0)
        time.sleep(0.15)
        session.send(b"[B")
        session.wait_until(lambda: "MY.FILES" in session.line(BODY_TOP), what="the echo list")
        session.key("esc")
        session.wait_for("NOT ASSIGNED IN KELMO.TBL!")

    def test_control_characters_of_the_description_become_underscores(self):
        self.switch_diz_off()
        session = self.start()
        self.type_line(session, "my.files", "C:\\FIDO\\PUB\\MYFILES\\")
        self.clear_field(session, 20)
        self.type_line(session, "C:\\UPLOAD\\TOOLS.ZIP", "FILE DESCRIPTION")
        self.type_line(session, "new\ttools\x01x", "DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        self.assertEqual(self.read_batch().split(b"\r\n")[2:],
                         [b"ECHO HATCHED C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP INTO my.files: new_tools_x",
                          b"ECHO ANNOUNCED my.files new_tools_x", b":KELMOEND", b""])

    def test_a_long_comment_is_shown_whole(self):
        comment = "".join(chr(ord("a") + n % 26) for n in range(247))
        self.add_records("\nPATH C:\\FIDO\\PUB\\MYFILES\nAREA LONG.COMMENT\nDOWNLINKS 2:5020/1\n"
                         "COMMENT %s\n" % comment)
        session = self.start()
        self.type_line(session, "long.comment", "C:\\FIDO\\PUB\\MYFILES\\")
        shown = "".join(session.line(row) for row in range(16, 20))[16:16 + 247]
        self.assertEqual(shown, comment.upper())

    @unittest.skipUnless(dosbox.AVAILABLE, "DOSBox is not installed")
    def test_the_batch_file_runs_in_dos(self):
        with open(os.path.join(self.kelmo, "KELMOPAD.CTL"), "w", newline="") as f:
            f.write("KELMO_DIR C:\\FIDO\\KELMO\r\nBAT_FILE HATCH.BAT\r\n"
                    "COPY copy @fullpath@filename @echopath\r\n"
                    "PUT echo @filename @description > C:\\FIDO\\KELMO\\PUT.LOG\r\n"
                    "FIX echo @fileecho > C:\\FIDO\\KELMO\\FIX.LOG\r\n")
        session = self.start()
        self.type_line(session, "my.files", "C:\\FIDO\\PUB\\MYFILES\\")
        self.clear_field(session, 20)
        self.type_line(session, "C:\\UPLOAD\\TOOLS.ZIP", "FILE DESCRIPTION")
        self.type_line(session, "100% new", "DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        self.assertIn(b"100%%_new", self.read_batch())

        dosbox.run_batch(self.drive, [b"call c:\\fido\\kelmo\\hatch.bat"])
        with open(os.path.join(self.drive, "UPLOAD", "TOOLS.ZIP"), "rb") as f:
            original = f.read()
        with open(os.path.join(self.drive, "FIDO", "PUB", "MYFILES", "TOOLS.ZIP"), "rb") as f:
            self.assertEqual(f.read(), original)
        with open(os.path.join(self.kelmo, "PUT.LOG"), "rb") as f:
            self.assertEqual(f.read().strip(), b"TOOLS.ZIP 100%_new")


if __name__ == "__main__":
    unittest.main()
