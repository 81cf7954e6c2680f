"""What goes out is the file the user confirmed: hatches through the real
program in a pseudo-terminal, the batch files run in DOSBox on the same host
directories, contents compared. A file confirmed by its alias still arrives
after uploads of similar names shift the aliases of its directory (on ext4,
on a tmpfs, and across two file systems, where its bytes wait as a copy); the
copy never replaces another file in the echo; a Copy line that fails
announces nothing; a file swapped after its check is refused at YES."""

import os
import shutil
import tempfile
import unittest

import dosbox
from harness import KEYS, Session, copy_demo, to_file_field, read, write

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")

# The Put and Fix lines leave a mark in C:\ when they run.
CONTROL = (b"KELMO_DIR C:\\FIDO\\KELMO\r\nBAT_FILE HATCH.BAT\r\n"
           b"COPY copy @fullpath@filename @echopath\r\nPUT md C:\\PUTRAN\r\nFIX md C:\\FIXRAN\r\n")
TABLE = (b"PATH C:\\FIDO\\PUB\\MYFILES\r\nAREA MY.FILES\r\nDOWNLINKS 2:5020/1\r\n"
         b"PATH D:\\ECHO\r\nAREA ON.D\r\nDOWNLINKS 2:5020/1\r\n")
CONFIRMED = "Release notes 2026.txt"
BEFORE = ["Release notes 2025.txt", "Release notes 2026 draft.txt", "Release.notes.txt"]


def echo_contents(echo):
    return {name: read(os.path.join(echo, name)) for name in os.listdir(echo)}


@unittest.skipUnless(dosbox.AVAILABLE, "DOSBox is not installed")
class ConfirmedFile(unittest.TestCase):
    def node(self, place=None, upload_place=None):
        """A node on the file system of place (the default temporary
        directory's when None), its uploads on D: when upload_place is given."""
        tmp = tempfile.TemporaryDirectory(dir=place)
        self.addCleanup(tmp.cleanup)
        self.drive = os.path.join(tmp.name, "c")
        self.kelmo = copy_demo(self.drive)
        self.echo = os.path.join(self.drive, "FIDO", "PUB", "MYFILES")
        self.drive_d = os.path.join(tmp.name, "d")
        if upload_place:
            other = tempfile.TemporaryDirectory(dir=upload_place)
            self.addCleanup(other.cleanup)
            self.drive_d = other.name
        os.makedirs(os.path.join(self.drive_d, "ECHO"))
        write(os.path.join(self.kelmo, "KELMOPAD.CTL"), CONTROL)
        write(os.path.join(self.kelmo, "KELMO.TBL"), TABLE)
        shutil.rmtree(os.path.join(self.drive, "UPLOAD"))
        self.upload = os.path.join(self.drive_d if upload_place else self.drive, "UPLOAD")
        os.makedirs(self.upload)

    def start(self, echo="my.files", echo_dir="C:\\FIDO\\PUB\\MYFILES\\"):
        env = {"KELMOPAD_DRIVES": "C=%s;D=%s" % (self.drive, self.drive_d)}
        session = Session([KELMOPAD], cwd=self.kelmo, env=env)
        self.addCleanup(session.close)
        return to_file_field(session, echo, echo_dir)

    def to_confirmation(self, session, typed):
        session.send(typed + "\r")
        session.wait_for("FILE DESCRIPTION")
        session.send("notes\r")
        session.wait_for("DO YOU REALLY WANT TO SEND")

    def hatch(self, typed, **start):
        session = self.start(**start)
        self.to_confirmation(session, typed)
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        return session

    def notice(self, session, first, second):
        session.wait_for(second)
        self.assertEqual(session.line(10)[21:58].strip(), first)
        session.send(" ")
        session.wait_until(lambda: second not in session.screen_text(), what="the notice closed")

    def run_batch(self, drives=None):
        dosbox.run_batch(self.drive, [b"call C:\\FIDO\\KELMO\\HATCH.BAT"],
                         drives={"D": self.drive_d} if drives is None else drives)

    def assert_announced(self, announced):
        for mark in ("PUTRAN", "FIXRAN"):
            self.assertEqual(os.path.isdir(os.path.join(self.drive, mark)), announced, mark)

    def upload_files(self, names):
        for name in names:
            write(os.path.join(self.upload, name), b"the upload " + name.encode())

    def alias_of(self, host):
        return [dos for dos, fault, name in dosbox.kelmopad_names(self.upload) if name == host.encode()][0].decode()

    def confirm_alias_then_shift_it(self):
        """The confirmed file by its alias; then 80 uploads of similar names
        and one deletion, after the batch file was written."""
        self.upload_files(BEFORE)
        write(os.path.join(self.upload, CONFIRMED), b"exactly the confirmed notes")
        alias = self.alias_of(CONFIRMED)
        drive = "D" if self.upload.startswith(self.drive_d) else "C"
        session = self.start()
        self.to_confirmation(session, "%s:\\UPLOAD\\%s" % (drive, alias))
        self.assertEqual(session.line(21)[2:].rstrip(" \u2588"),
                         "IN ECHO AS -\u25ba %s, NOT %s" % (alias, CONFIRMED), "the name it bears in the echo")
        self.assertEqual(session.line(10)[13:67].strip(), "%s:\\UPLOAD\\%s" % (drive, alias),
                         "the confirmation shows the file's own path")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        self.upload_files(["Release notes 20%02d.txt" % n for n in range(27, 67)] +
                          ["Release_notes_%d.txt" % n for n in range(40)])
        os.remove(os.path.join(self.upload, BEFORE[0]))
        self.assertNotEqual(self.alias_of(CONFIRMED), alias, "the alias now names another file")
        return alias

    def assert_confirmed_arrives(self):
        alias = self.confirm_alias_then_shift_it()
        self.run_batch()
        self.assertEqual(read(os.path.join(self.echo, alias)), b"exactly the confirmed notes")
        self.assert_announced(True)

    def test_a_confirmed_alias_arrives_whatever_arrives_after_it_on_ext4(self):
        self.node()
        self.assert_confirmed_arrives()

    @unittest.skipUnless(dosbox.tmpfs_root(), "no tmpfs here")
    def test_a_confirmed_alias_arrives_whatever_arrives_after_it_on_tmpfs(self):
        self.node(dosbox.tmpfs_root())
        self.assert_confirmed_arrives()

    @unittest.skipUnless(dosbox.tmpfs_root(), "no tmpfs here")
    def test_from_another_file_system_the_confirmed_bytes_arrive(self):
        self.node(upload_place=dosbox.tmpfs_root())
        self.assert_confirmed_arrives()

    def test_no_other_file_in_the_echo_is_replaced(self):
        self.node()
        january = b"the January fidonews"
        write(os.path.join(self.upload, "fidonews-2025-01.zip"), january)
        self.hatch("C:\\UPLOAD\\FIDONE~1.ZIP")
        self.run_batch()
        self.assertEqual(read(os.path.join(self.echo, "FIDONE~1.ZIP")), january)

        os.remove(os.path.join(self.upload, "fidonews-2025-01.zip"))
        write(os.path.join(self.upload, "fidonews-2025-02.zip"), b"the February fidonews")
        write(os.path.join(self.echo, "Release notes 1999.txt"), b"the notes of 1999")
        write(os.path.join(self.upload, CONFIRMED), b"the notes of 2026")
        os.remove(os.path.join(self.kelmo, "HATCH.BAT"))
        session = self.start()
        for typed, name in (("C:\\UPLOAD\\FIDONE~1.ZIP", "FIDONE~1.ZIP"), ("C:\\UPLOAD\\RELEAS~1.TXT", "RELEAS~1.TXT")):
            session.send(typed + "\r")
            self.notice(session, "ECHO HAS ANOTHER FILE " + name, "RENAME UPLOAD TO ITS OWN 8.3 NAME!")
            self.assertEqual(session.line(3)[27:76].rstrip(), typed, "back in the file field")
            session.send(KEYS["backspace"] * len(typed))
        session.key("esc")
        self.assertEqual(session.wait_exit(), 1)
        self.assertFalse(os.path.exists(os.path.join(self.kelmo, "HATCH.BAT")))
        self.assertEqual(read(os.path.join(self.echo, "FIDONE~1.ZIP")), january)
        self.assertEqual(read(os.path.join(self.echo, "Release notes 1999.txt")), b"the notes of 1999")

        write(os.path.join(self.echo, "NODELIST.ZIP"), b"last week's nodelist")
        write(os.path.join(self.upload, "NODELIST.ZIP"), b"this week's nodelist")
        self.hatch("C:\\UPLOAD\\NODELIST.ZIP")
        self.run_batch()
        self.assertEqual(read(os.path.join(self.echo, "NODELIST.ZIP")), b"this week's nodelist", "its namesake replaced")

    def test_a_copy_that_fails_announces_nothing(self):
        self.node()
        write(os.path.join(self.upload, "TOOLS.ZIP"), b"the tools")
        self.hatch("C:\\UPLOAD\\TOOLS.ZIP", echo="on.d", echo_dir="D:\\ECHO\\")
        self.run_batch(drives={})
        self.assert_announced(False)
        self.run_batch()
        self.assertEqual(read(os.path.join(self.drive_d, "ECHO", "TOOLS.ZIP")), b"the tools")
        self.assert_announced(True)

    def test_a_pattern_sends_the_files_it_selected_when_confirmed(self):
        self.node()
        self.upload_files(["A.ZIP", "B.ZIP", "long name c.zip"])
        before = echo_contents(self.echo)
        self.hatch("C:\\UPLOAD\\*.ZIP")
        batch = read(os.path.join(self.kelmo, "HATCH.BAT"))
        for name in ("A.ZIP", "B.ZIP", "LONGNA~1.ZIP"):
            self.assertIn(b"IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\%s GOTO KELMOEND\r\n" % name.encode(), batch)
        self.upload_files(["LATE.ZIP"])
        os.remove(os.path.join(self.upload, "B.ZIP"))
        self.run_batch()
        self.assertEqual(echo_contents(self.echo), dict(before, **{
            "A.ZIP": b"the upload A.ZIP", "B.ZIP": b"the upload B.ZIP", "LONGNA~1.ZIP": b"the upload long name c.zip"}))
        self.assert_announced(True)

    def test_the_very_file_in_the_echo_is_not_copied_onto_itself(self):
        self.node()
        self.upload_files(["TOOLS.ZIP"])
        os.link(os.path.join(self.upload, "TOOLS.ZIP"), os.path.join(self.echo, "TOOLS.ZIP"))
        self.hatch("C:\\UPLOAD\\TOOLS.ZIP")
        self.assertFalse(read(os.path.join(self.kelmo, "HATCH.BAT")).startswith(b"COPY"))
        self.run_batch()
        self.assertEqual(read(os.path.join(self.echo, "TOOLS.ZIP")), b"the upload TOOLS.ZIP")
        self.assert_announced(True)

    def test_a_file_swapped_after_its_check_is_refused_at_yes(self):
        self.node()
        write(os.path.join(self.upload, "TOOLS.ZIP"), b"the tools")
        write(os.path.join(self.upload, "OTHER.ZIP"), b"another upload")
        swaps = [(lambda path: os.symlink("/etc/passwd", path), "LIES OUTSIDE THE DRIVES!"),
                 (lambda path: os.link(os.path.join(self.upload, "OTHER.ZIP"), path),
                  "WAS REPLACED SINCE IT WAS CHOSEN!"),
                 (lambda path: None, "NOT FOUND!")]
        tools = os.path.join(self.upload, "TOOLS.ZIP")
        session = self.start()
        for swap, second in swaps:
            session.send("C:\\UPLOAD\\TOOLS.ZIP\r")
            session.wait_for("FILE DESCRIPTION")
            os.rename(tools, os.path.join(self.upload, "KEPT.ZIP"))
            swap(tools)
            session.send("notes\r")
            session.wait_for("DO YOU REALLY WANT TO SEND")
            session.key("enter")
            session.wait_for(second)
            self.assertNotIn("FILE DESCRIPTION", session.screen_text(),
                             "the notice stands over the form, the question and the description gone")
            self.assertEqual(session.cell(17, 14)[2], session.cell(40, 22)[2], "no button of the question left")
            self.notice(session, 'FILE "C:\\UPLOAD\\TOOLS.ZIP"', second)
            session.wait_for("FILE PATH [")
            self.assertFalse(os.path.exists(os.path.join(self.kelmo, "HATCH.BAT")), second)
            self.assertFalse(os.path.exists(os.path.join(self.kelmo, "HATCH.KPD")), second)
            if os.path.lexists(tools):
                os.remove(tools)
            os.rename(os.path.join(self.upload, "KEPT.ZIP"), tools)
            session.send(KEYS["backspace"] * 40)
        session.send("C:\\UPLOAD\\TOOLS.ZIP\r")
        session.wait_for("FILE DESCRIPTION")
        session.send("\r")
        session.wait_for("DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        self.run_batch()
        self.assertEqual(read(os.path.join(self.echo, "TOOLS.ZIP")), b"the tools")


if __name__ == "__main__":
    unittest.main()
