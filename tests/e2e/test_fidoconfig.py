"""File echoes from the ticker's fidoconfig (TBL_FORMAT FIDOCONFIG): the
example Linux node run as its sysop runs it, an echo picked in the picker,
a file hatched, and the script then run with the shell, which copies
exactly that file; a line that cannot be read ends the run naming its file
and line."""

import os
import shutil
import subprocess
import tempfile
import unittest

from harness import KEYS, SOURCE, Session

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")
UPLOAD_NAME = "Release notes 2026.txt"


class FidoconfigNode(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.drive = os.path.join(self.tmp.name, "node")
        shutil.copytree(os.path.join(SOURCE, "examples", "linux_node"), self.drive,
                        ignore=shutil.ignore_patterns("HATCH.SH", "ticker.log"))
        self.kelmo = os.path.join(self.drive, "fido", "kelmo")

    def tearDown(self):
        self.tmp.cleanup()

    def start(self):
        self.stdout = os.path.join(self.tmp.name, "stdout")
        session = Session([KELMOPAD], cwd=self.kelmo, env={"KELMOPAD_DRIVES": "C=" + self.drive},
                          stdout_path=self.stdout)
        self.addCleanup(session.close)
        session.wait_for("FILEECHO NAME")
        return session

    def hatch_from_picker(self, downs, echo_dir):
        """Picks the echo downs rows below the first, whose host directory the
        file field then opens with, and hatches the upload's release notes,
        typed by their host path, into it."""
        session = self.start()
        session.key("down")
        session.wait_for("NODEDIFF")
        for _ in range(downs):
            session.key("down")
        session.key("enter")
        session.wait_for(echo_dir + "/")
        session.send(KEYS["backspace"] * (len(echo_dir) + 1))
        session.send(os.path.join(self.drive, "upload", UPLOAD_NAME) + "\r")
        session.wait_for("FILE DESCRIPTION")
        session.send("Release notes\r")
        session.wait_for("DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        return session

    def run_script(self):
        return subprocess.run(["/bin/sh", "./HATCH.SH"], cwd=self.kelmo, capture_output=True, timeout=30)

    def test_an_echo_picked_from_the_fidoconfig_is_hatched(self):
        self.hatch_from_picker(0, os.path.join(self.drive, "fido", "pub", "myfiles"))
        with open(os.path.join(self.kelmo, "HATCH.SH"), "rb") as f:
            script = f.read()
        echo = os.path.join(self.drive, "fido", "pub", "myfiles")
        upload = os.path.join(self.drive, "upload") + "/"
        waiting = os.path.join(self.kelmo, "HATCH.KPD", "1") + "/"
        self.assertEqual(script, ("#!/bin/sh\nset -e\n"
                                  f"cp -- '{waiting}''{UPLOAD_NAME}' '{echo}'/\n"
                                  f"./ticker hatch '{echo}'/'{UPLOAD_NAME}' 'MY.FILES' 'Release notes'\n"
                                  "./ticker announce 'MY.FILES' 'Release notes'\n").encode())
        before = set(os.listdir(echo))
        self.assertEqual(self.run_script().returncode, 0)
        self.assertEqual(set(os.listdir(echo)) - before, {UPLOAD_NAME})
        with open(os.path.join(echo, UPLOAD_NAME), "rb") as copied, \
                open(os.path.join(upload, UPLOAD_NAME), "rb") as original:
            self.assertEqual(copied.read(), original.read())
        with open(os.path.join(self.kelmo, "ticker.log")) as log:
            self.assertIn("  [MY.FILES]\n", log.read())

    def test_a_passthrough_echo_goes_to_the_pass_file_area_dir(self):
        self.hatch_from_picker(1, os.path.join(self.drive, "fido", "pass"))
        self.assertEqual(self.run_script().returncode, 0)
        self.assertIn(UPLOAD_NAME, os.listdir(os.path.join(self.drive, "fido", "pass")))

    def test_the_shell_form_takes_the_echo_directory_the_fidoconfig_names(self):
        """The echo's directory is the host directory named, also where its
        siblings have the same DOS name (the DOS environment lists all three
        as HTOP~1.RAR)."""
        pub = os.path.join(self.drive, "fido", "pub")
        siblings = ["htop_long.txt", "htop.part2.rar", "htop-3.2.tar.gz", "htop.part3.rar", "htopx.zip",
                    "htop.part4.rar"]
        for name in siblings:
            os.makedirs(os.path.join(pub, name))
        areas = os.path.join(self.kelmo, "fileareas")
        with open(areas) as f:
            text = f.read()
        for name in ["htop.part3.rar", "htop.part4.rar"]:
            with self.subTest(name):
                echo = os.path.join(pub, name)
                with open(areas, "w") as f:
                    f.write(text.replace("[node]/pub/myfiles", "[node]/pub/" + name))
                self.hatch_from_picker(0, echo)
                with open(os.path.join(self.kelmo, "HATCH.SH"), "rb") as f:
                    self.assertIn(f"'{echo}'/\n".encode(), f.read())
                self.assertEqual(self.run_script().returncode, 0)
                self.assertEqual([n for n in siblings if os.listdir(os.path.join(pub, n))], [name])
                os.remove(os.path.join(echo, UPLOAD_NAME))

    def test_an_echo_the_fidoconfig_does_not_give_is_told_by_the_format(self):
        areas = os.path.join(self.kelmo, "fileareas")
        with open(areas, "a") as f:
            f.write("FileAreaDefaults\nFileArea nolinks [node]/pub/myfiles\n")
        session = self.start()
        for echo, first in [("nolinks", "DOWNLINK FOR AREA [NOLINKS]"), ("unknown", "AREA [UNKNOWN]")]:
            with self.subTest(echo):
                session.send(echo + "\r")
                session.wait_for(first)
                self.assertIn("NOT ASSIGNED IN FIDOCONFIG!", session.screen_text())
                session.key("enter")
                session.wait_until(lambda: "NOT ASSIGNED" not in session.screen_text(), what="the notice closed")
                session.send(KEYS["backspace"] * len(echo))

    def test_a_line_that_cannot_be_read_ends_the_run_with_its_file_and_line(self):
        areas = os.path.join(self.kelmo, "fileareas")
        with open(areas, "a") as f:
            f.write("FileArea broken\n")
        session = self.start()
        session.send("broken\r")
        self.assertEqual(session.wait_exit(), 1)
        with open(self.stdout, "rb") as f:
            lines = f.read().decode("cp866").splitlines()
        with open(areas) as f:
            count = len(f.readlines())
        self.assertIn(f"(!) Error in {self.drive}/fido/kelmo/fileareas ({count}) : A pathname is missing", lines)


if __name__ == "__main__":
    unittest.main()
