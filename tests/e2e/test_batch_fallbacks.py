"""The batch file where it cannot be written beside the old one (a second
hard link, a directory that takes no new file) and on a file system that
fails: the old batch file stays whole on every failure and every kill, and
the hidden files that killed runs leave beside it are removed by the next."""

import fcntl
import os
import random
import subprocess
import sys
import signal
import tempfile
import time
import unittest

from harness import Session, copy_demo, without_core_dumps

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")

# Longer than the new batch file, so that a cut left undone would show.
OLD_BATCH = b"ECHO AN EARLIER HATCH THAT RAN LONGER THAN THIS ONE WILL\r\n" * 4
NEW_BATCH = (b"COPY C:\\FIDO\\KELMO\\HATCH.KPD\\1\\TOOLS.ZIP C:\\FIDO\\PUB\\MYFILES\r\n"
             b"IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP GOTO KELMOEND\r\n"
             b"ECHO HATCHED C:\\FIDO\\PUB\\MYFILES\\TOOLS.ZIP INTO my.files: x\r\n"
             b"ECHO ANNOUNCED my.files x\r\n:KELMOEND\r\n")
NOBODY = 65534
FAILING_FS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "failing_fs.py")


def batch_of_hatch(number):
    """The new batch file of the hatch whose confirmed file waits in
    HATCH.KPD\\number (a killed run leaves its directory to the next), and
    what a kill between writing it over the old file and cutting it leaves."""
    new = NEW_BATCH.replace(b"HATCH.KPD\\1\\", b"HATCH.KPD\\%d\\" % number)
    return new, new + b"\x1a" * (len(OLD_BATCH) - len(new))


class BatchFallbacks(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.drive = os.path.join(self.tmp.name, "c")
        self.kelmo = copy_demo(self.drive)
        self.batch = os.path.join(self.kelmo, "HATCH.BAT")
        with open(os.path.join(self.kelmo, "KELMOPAD.CTL"), "a", newline="") as f:
            f.write("DIZ NO\r\n")
        self.addCleanup(os.chmod, self.kelmo, 0o755)
        self.runner = []

    def write_old_batch(self):
        with open(self.batch, "wb") as f:
            f.write(OLD_BATCH)

    def read_batch(self):
        with open(self.batch, "rb") as f:
            return f.read()

    def hard_link(self):
        link = os.path.join(self.tmp.name, "HATCH.LNK")
        if os.path.exists(link):
            os.remove(link)
        os.link(self.batch, link)
        return link

    def read_only_dir(self):
        """A directory that takes no new file; root is given a user's rights
        for the run, since root creates files in any directory."""
        if os.geteuid() == 0:
            os.chmod(self.tmp.name, 0o755)
            for top, dirs, files in os.walk(self.tmp.name):
                for entry in dirs + files:
                    os.chown(os.path.join(top, entry), NOBODY, NOBODY)
            self.runner = ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups"]
        # The directory of kelmopad's own beside the batch file is made once.
        os.makedirs(os.path.join(self.kelmo, "HATCH.KPD"), exist_ok=True)
        if os.geteuid() == 0:
            os.chown(os.path.join(self.kelmo, "HATCH.KPD"), NOBODY, NOBODY)
        os.chmod(self.kelmo, 0o555)

    def hatch(self, argv=(KELMOPAD,), **options):
        session = Session(self.runner + list(argv), cwd=self.kelmo, env={"KELMOPAD_DRIVES": "C=" + self.drive},
                          **options)
        self.addCleanup(session.close)
        session.wait_for("FILEECHO NAME")
        session.send("my.files\r")
        session.wait_for("C:\\FIDO\\PUB\\MYFILES\\")
        session.send("\x7f" * 20 + "C:\\UPLOAD\\TOOLS.ZIP\r")
        session.wait_for("FILE DESCRIPTION")
        session.send("x\r")
        session.wait_for("DO YOU REALLY WANT TO SEND")
        return session

    def setups(self):
        return {"hard link": self.hard_link, "read-only directory": self.read_only_dir}

    def test_written_in_place_the_new_batch_file_is_whole(self):
        for name, setup in self.setups().items():
            with self.subTest(name):
                os.chmod(self.kelmo, 0o755)
                self.runner = []
                self.write_old_batch()
                link = setup()
                session = self.hatch()
                session.key("enter")
                self.assertEqual(session.wait_exit(), 0)
                hatches = os.listdir(os.path.join(self.kelmo, "HATCH.KPD"))
                self.assertEqual(len(hatches), 1, "the hatch before has gone")
                new, _ = batch_of_hatch(int(hatches[0]))
                self.assertEqual(self.read_batch(), new, "cut to its length")
                if link:
                    with open(link, "rb") as f:
                        self.assertEqual(f.read(), new, "the other link reads the new file")

    def test_a_size_limit_keeps_the_old_batch_file_whole(self):
        for name, setup in self.setups().items():
            with self.subTest(name):
                os.chmod(self.kelmo, 0o755)
                self.runner = []
                self.write_old_batch()
                setup()
                names = sorted(os.listdir(self.kelmo))
                # Standard error is read on a terminal wide enough for its line.
                session = self.hatch(["/bin/sh", "-c", 'ulimit -f 0 && exec "$0"', KELMOPAD], cols=200)
                session.key("enter")
                self.assertEqual(session.wait_exit(), 101)
                self.assertIn("kelmopad: C:\\FIDO\\KELMO\\HATCH.BAT is %s on this host: File too large" % self.batch,
                              session.screen_text())
                self.assertEqual(self.read_batch(), OLD_BATCH)
                self.assertEqual(sorted(os.listdir(self.kelmo)), names)

    def test_kills_after_yes_never_leave_a_partial_batch_file(self):
        without_core_dumps(self)
        rng = random.Random(19)
        for run in range(100):
            self.write_old_batch()
            self.hard_link()
            session = self.hatch()
            session.send("\r", settle=0)
            time.sleep(rng.uniform(0, 0.006))
            session.signal(signal.SIGKILL)
            session.wait_exit()
            batch = self.read_batch()
            hatches = [int(name) for name in os.listdir(os.path.join(self.kelmo, "HATCH.KPD"))]
            self.assertIn(batch, (OLD_BATCH,) + batch_of_hatch(max(hatches, default=1)), "run %d" % run)

    def test_a_hidden_file_left_by_a_killed_run_is_removed_by_the_next(self):
        left = os.path.join(self.kelmo, ".HATCH.BAT.ab12CD")
        busy = os.path.join(self.kelmo, ".HATCH.BAT.Busy99")
        other = os.path.join(self.kelmo, ".OTHER.BAT.ab12CD")
        for path in (left, busy, other):
            with open(path, "wb") as f:
                f.write(b"PART")
        holder = open(busy, "rb")
        self.addCleanup(holder.close)
        fcntl.flock(holder, fcntl.LOCK_EX)   # a run that is still writing it
        self.write_old_batch()
        session = self.hatch()
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        self.assertEqual(self.read_batch(), NEW_BATCH)
        self.assertFalse(os.path.exists(left))
        self.assertTrue(os.path.exists(busy), "locked by its writer")
        self.assertTrue(os.path.exists(other), "another file's")

    def test_a_failing_file_system_keeps_the_old_batch_file_whole(self):
        backing = os.path.join(self.tmp.name, "backing")
        mount = os.path.join(self.drive, "OUT")
        os.mkdir(backing)
        os.mkdir(mount)
        with open(os.path.join(backing, "HATCH.BAT"), "wb") as f:
            f.write(OLD_BATCH)
        fs = subprocess.Popen([sys.executable, FAILING_FS, backing, mount], stderr=subprocess.DEVNULL)
        self.addCleanup(fs.wait, 10)
        self.addCleanup(fs.kill)
        self.addCleanup(subprocess.run, ["fusermount", "-u", mount], stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 5
        while not os.path.ismount(mount):
            if fs.poll() is not None or time.monotonic() > deadline:
                self.skipTest("FUSE cannot mount here")
            time.sleep(0.05)
        with open(os.path.join(self.kelmo, "KELMOPAD.CTL"), "a", newline="") as f:
            f.write("BAT_FILE C:\\OUT\\HATCH.BAT\r\n")
        session = self.hatch()
        session.key("enter")
        # The directory of the confirmed file cannot be made beside it.
        self.assertEqual(session.wait_exit(), 5)
        with open(os.path.join(backing, "HATCH.BAT"), "rb") as f:
            self.assertEqual(f.read(), OLD_BATCH)
        self.assertEqual(os.listdir(backing), ["HATCH.BAT"])


if __name__ == "__main__":
    unittest.main()
