"""The batch file does what the user confirmed, and nothing else: hatches
through the real program in a pseudo-terminal, the batch files then run in
DOSBox on the same host directories, and what they copied and what they left
compared byte for byte. Values that could change a command, files the DOS
environment could not reach as they are here, and echoes without a directory
are refused with their notices."""

import os
import shutil
import tempfile
import unittest

import dosbox
from harness import KEYS, Session, copy_demo, to_file_field, read, write

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")

CONTROL = (b"KELMO_DIR C:\\FIDO\\KELMO\r\nBAT_FILE %s\r\n"
           b"COPY copy @fullpath@filename @echopath\r\nPUT rem put @echopath\\@filename\r\nFIX rem fix\r\n")
TABLE = (b"PATH C:\\FIDO\\PUB\\MYFILES\r\nAREA MY.FILES\r\nDOWNLINKS 2:5020/1\r\n"
         b"PATH C:\\FIDO\\PUB\\MYFILES\r\nAREA A>B\r\nDOWNLINKS 2:5020/1\r\n"
         b"PATH C:\\FIDO\\PUB\\MYFILES C:\\PWNDIR\r\nAREA PWN\r\nDOWNLINKS 2:5020/1\r\n"
         b"PATH C:\\FIDO\\PUB\\MYFILES>C:\\X\r\nAREA REDIR\r\nDOWNLINKS 2:5020/1\r\n"
         b"PATH C:\\FIDO\\PUB\\GONE\r\nAREA GONE\r\nDOWNLINKS 2:5020/1\r\n"
         b"PATH C:\\FIDO\\PUB\\MYFILES\\FILES.BBS\r\nAREA AFILE\r\nDOWNLINKS 2:5020/1\r\n"
         b"PATH C:\\CON\r\nAREA DEV\r\nDOWNLINKS 2:5020/1\r\n"
         b"PATH FIDO\\PUB\\MYFILES\r\nAREA REL\r\nDOWNLINKS 2:5020/1\r\n")


@unittest.skipUnless(dosbox.AVAILABLE, "DOSBox is not installed")
class ConfirmedHatch(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.drive = os.path.join(self.tmp.name, "c")
        self.drive_d = os.path.join(self.tmp.name, "d")
        self.kelmo = copy_demo(self.drive)
        self.echo = os.path.join(self.drive, "FIDO", "PUB", "MYFILES")
        self.control(b"HATCH.BAT")
        write(os.path.join(self.kelmo, "KELMO.TBL"), TABLE)
        for name in ("OLD.ZIP", "OLDER.ZIP"):
            write(os.path.join(self.echo, name), b"in the echo: " + name.encode())
        write(os.path.join(self.kelmo, "KTOOLS.ZIP"), b"beside kelmopad")
        write(os.path.join(self.drive, "KTOOLS.ZIP"), b"a decoy at the root")
        write(os.path.join(self.drive, "UPLOAD", "Y"), b"the file Y")
        write(os.path.join(self.drive, "UPLOAD", "SECRET.TXT"), b"not for the echo")
        write(os.path.join(self.drive_d, "UPLOAD", "X.ZIP"), b"on drive D")
        os.mkdir(os.path.join(self.drive, "CON"))
        os.symlink(os.path.join("FIDO", "PUB", "MYFILES"), os.path.join(self.drive, "ECHOLINK"))
        self.batches = []

    def tearDown(self):
        self.tmp.cleanup()

    def control(self, batch, control=CONTROL):
        write(os.path.join(self.kelmo, "KELMOPAD.CTL"), control.replace(b"%s", batch))

    def start(self):
        env = {"KELMOPAD_DRIVES": "C=%s;D=%s" % (self.drive, self.drive_d)}
        session = Session([KELMOPAD], cwd=self.kelmo, env=env)
        self.addCleanup(session.close)
        session.wait_for("FILEECHO NAME")
        return session

    def at_file_field(self):
        return to_file_field(self.start())

    def notice(self, session, first, second):
        session.wait_for(second)
        self.assertEqual(session.line(10).strip(" \u2588"), first)
        session.send(" ")
        session.wait_until(lambda: second not in session.screen_text(), what="the notice closed")

    def hatch(self, typed, shown):
        """Hatches a typed file into my.files; the field and the file line
        show its full DOS path. Each hatch has a batch file of its own, kept
        for DOSBox with its directory of the confirmed file beside it."""
        name = "B%d.BAT" % len(self.batches)
        self.control(name.encode())
        session = self.at_file_field()
        session.send(typed + "\r")
        session.wait_for("FILE DESCRIPTION")
        self.assertEqual(session.line(18)[16:].strip(" \u2588"), shown, typed)
        session.send("\r")
        session.wait_for("DO YOU REALLY WANT TO SEND")
        session.key("enter")
        self.assertEqual(session.wait_exit(), 0)
        self.batches.append(name)
        return read(os.path.join(self.kelmo, name))

    def test_each_batch_copies_exactly_the_file_shown_and_leaves_the_echo_whole(self):
        inside_echo = [("C:\\FIDO\\PUB\\MYFILES\\OLD.ZIP", "C:\\FIDO\\PUB\\MYFILES\\OLD.ZIP"),
                       ("c:\\fido\\pub\\myfiles\\old.zip", "C:\\FIDO\\PUB\\MYFILES\\OLD.ZIP"),
                       ("C:\\FIDO\\PUB\\.\\MYFILES\\OLD.ZIP", "C:\\FIDO\\PUB\\MYFILES\\OLD.ZIP"),
                       ("C:\\FIDO\\KELMO\\..\\PUB\\MYFILES\\OLDER.ZIP", "C:\\FIDO\\PUB\\MYFILES\\OLDER.ZIP"),
                       ("C:\\ECHOLINK\\OLD.ZIP", "C:\\ECHOLINK\\OLD.ZIP"),
                       ("C:\\FIDO\\PUB\\MYFILES\\*.ZIP", "C:\\FIDO\\PUB\\MYFILES\\*.ZIP")]
        for typed, shown in inside_echo:
            batch = self.hatch(typed, shown)
            self.assertTrue(batch.startswith(b"REM PUT "), (typed, batch))

        self.assertEqual(self.hatch("C:\\UPLOAD/Y", "C:\\UPLOAD\\Y"),
                         b"COPY C:\\FIDO\\KELMO\\B6.KPD\\1\\Y C:\\FIDO\\PUB\\MYFILES\r\n"
                         b"IF NOT EXIST C:\\FIDO\\PUB\\MYFILES\\Y GOTO KELMOEND\r\n"
                         b"REM PUT C:\\FIDO\\PUB\\MYFILES\\Y\r\nREM FIX\r\n:KELMOEND\r\n")
        self.assertTrue(self.hatch("D:/UPLOAD/X.ZIP", "D:\\UPLOAD\\X.ZIP").startswith(
            b"COPY C:\\FIDO\\KELMO\\B7.KPD\\1\\X.ZIP "))
        self.assertTrue(self.hatch("KTOOLS.ZIP", "C:\\FIDO\\KELMO\\KTOOLS.ZIP").startswith(
            b"COPY C:\\FIDO\\KELMO\\B8.KPD\\1\\KTOOLS.ZIP "))

        before = {name: read(os.path.join(self.echo, name)) for name in os.listdir(self.echo)}
        dosbox.run_batch(self.drive, [b"call C:\\FIDO\\KELMO\\" + name.encode() for name in self.batches],
                         drives={"D": self.drive_d})
        after = {name: read(os.path.join(self.echo, name)) for name in os.listdir(self.echo)}
        expected = dict(before, Y=b"the file Y")
        expected["X.ZIP"] = b"on drive D"
        expected["KTOOLS.ZIP"] = b"beside kelmopad"
        self.assertEqual(after, expected)

    def test_table_values_that_would_change_a_command_are_refused(self):
        session = self.start()
        refusals = [("a>b", "AREA [A>B]", "HAS NO VALID ECHO NAME!"),
                    ("pwn", "AREA [PWN]", "HAS NO VALID DOS PATH!"),
                    ("redir", "AREA [REDIR]", "HAS NO VALID DOS PATH!"),
                    ("gone", "AREA [GONE]", "PATH NOT FOUND !"),
                    ("afile", "AREA [AFILE]", "PATH NOT FOUND !"),
                    ("dev", "AREA [DEV]", "IS A DOS DEVICE NAME!"),
                    ("rel", "AREA [REL]", "HAS NO VALID DOS PATH!")]
        for typed, first, second in refusals:
            session.send(typed + "\r")
            self.notice(session, first, second)
            self.assertEqual(session.line(3)[2:22].strip(), typed, "the name stays in the field")
            session.send(KEYS["backspace"] * len(typed))
        session.send("my.files\r")
        session.wait_for("C:\\FIDO\\PUB\\MYFILES\\")

    def test_files_the_dos_environment_cannot_reach_as_they_are_here_are_refused(self):
        upload = os.path.join(self.drive, "UPLOAD")
        os.symlink("/dev/zero", os.path.join(upload, "ZERO.ZIP"))
        os.symlink("/etc/passwd", os.path.join(upload, "PASSWD.TXT"))
        os.symlink("/etc", os.path.join(self.drive, "HOSTETC"))
        os.mkfifo(os.path.join(upload, "PIPE.ZIP"))
        devices = ["nul.txt", "Con", "aux.zip", "prn", "com1.zip", "COM9", "lpt1.txt", "Lpt9.x", "clock$",
                   "emmxxxx0", "EMMXXXX0.ZIP", "Xmsxxxx0.sys", "mscd001", "MSCD001.EXE"]
        for name in devices:
            write(os.path.join(upload, "DEV", name), b"a device name")
        write(os.path.join(upload, "SUB", "FILE.TXT"), b"in a directory")
        refusals = [("C:\\UPLOAD\\ZERO.ZIP", "IS NOT A REGULAR FILE!"),
                    ("C:\\UPLOAD\\PIPE.ZIP", "IS NOT A REGULAR FILE!"),
                    ("C:\\UPLOAD\\PASSWD.TXT", "LIES OUTSIDE THE DRIVES!"),
                    ("C:\\HOSTETC\\PASSWD", "LIES OUTSIDE THE DRIVES!"),
                    ("C:\\UPLOAD\\*", "MATCHES A DIRECTORY!"),
                    ("C:\\UPLOAD\\?????.???", "MATCHES A DIRECTORY!"),
                    ("C:\\UPLOAD\\SECRET.*.", "HAS NO VALID DOS NAME!"),
                    ("C:\\UPLOAD\\*.ZIP", "IS NOT A REGULAR FILE!")]
        refusals += [("C:\\UPLOAD\\DEV\\" + name.upper(), "IS A DOS DEVICE NAME!") for name in devices]
        session = self.at_file_field()
        for typed, second in refusals:
            session.send(typed + "\r")
            self.notice(session, 'FILE "%s"' % typed.upper(), second)
            session.send(KEYS["backspace"] * len(typed))

    def test_an_entry_the_dos_environment_names_twice_is_refused_and_the_others_copied(self):
        """Several-dot names sharing a short base: DOSBox may give one alias
        to two of them, depending on the listing order."""
        shared = os.path.join(self.drive, "SHARED")
        for attempt in range(40):
            shutil.rmtree(shared, ignore_errors=True)
            os.mkdir(shared)
            for part in range(attempt % 7 + 3):
                write(os.path.join(shared, "htop.part%d.rar" % part), b"part %d" % part)
            for name in ("htop_long.txt", "htop-3.2.tar.gz", "htopx.zip", "htop-%d.tar.xz" % attempt):
                write(os.path.join(shared, name), name.encode())
            entries = dosbox.kelmopad_names(shared)
            if any(fault == b"shared" for _, fault, _ in entries):
                break
        else:
            self.skipTest("no listing order here gives one alias twice")
        session = self.at_file_field()
        for dos, fault, host in entries:
            if fault == b"shared":
                typed = "C:\\SHARED\\" + dos.decode()
                session.send(typed + "\r")
                self.notice(session, 'FILE "%s"' % typed, "HAS NO UNIQUE DOS NAME!")
                session.send(KEYS["backspace"] * len(typed))
        session.close()
        accepted = [(dos, host) for dos, fault, host in entries if fault == b"-"]
        for dos, host in accepted:
            self.hatch("C:\\SHARED\\" + dos.decode(), "C:\\SHARED\\" + dos.decode())
        dosbox.run_batch(self.drive, [b"call C:\\FIDO\\KELMO\\" + name.encode() for name in self.batches])
        for dos, host in accepted:
            self.assertEqual(read(os.path.join(self.echo, dos.decode())), read(os.path.join(shared, host.decode())))


if __name__ == "__main__":
    unittest.main()
