"""The manual page's example node, run as it stands: its control file and
area table on a drive mapped as the page says, the hatch it describes typed
in a pseudo-terminal, and the batch file compared with the one the page
shows, byte for byte."""

import os
import re
import shutil
import tempfile
import unittest

from harness import KEYS, Session

KELMOPAD = os.environ.get("KELMOPAD", "kelmopad")
SOURCE = os.environ.get("KELMO_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))

ROFF_ESCAPES = [("\\e", "\\"), ("\\-", "-"), ("\\(aq", "'"), ("\\(dq", '"'), ("\\&", "")]
# The manual's Linux node lies in this directory.
MANUAL_NODE = "/srv/fido/c"


def manual_examples():
    """The page's example blocks by the file each one shows."""
    with open(os.path.join(SOURCE, "docs", "kelmopad.1")) as f:
        page = f.read()
    blocks = {}
    for name, body in re.findall(r'^\.\\" example (\S+)\n\.RS 4\n\.EX\n(.*?)^\.EE$', page, re.M | re.S):
        for escape, char in ROFF_ESCAPES:
            body = body.replace(escape, char)
        blocks[name] = body.splitlines()
    return blocks


class ManualExample(unittest.TestCase):
    def test_example_node_writes_the_batch_file_shown(self):
        examples = manual_examples()
        self.assertEqual(sorted(examples), ["HATCH.BAT", "HATCH.SH", "KELMO.TBL", "KELMOPAD.CTL"])
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        drive = tmp.name
        kelmo = os.path.join(drive, "FIDO", "KELMO")
        for directory in [kelmo, os.path.join(drive, "FIDO", "PUB", "MYFILES"), os.path.join(drive, "UPLOAD")]:
            os.makedirs(directory)
        for name in ["KELMOPAD.CTL", "KELMO.TBL"]:
            with open(os.path.join(kelmo, name), "w") as f:
                f.write("\n".join(examples[name]) + "\n")
        with open(os.path.join(drive, "UPLOAD", "TOOLS.ZIP"), "wb") as f:
            f.write(b"PK\x05\x06" + bytes(18))

        session = Session([KELMOPAD], cwd=kelmo, env={"KELMOPAD_DRIVES": "C=" + drive})
        self.addCleanup(session.close)
        session.wait_for("FILEECHO NAME")
        session.send("MY.FILES\r")
        session.wait_for("C:\\FIDO\\PUB\\MYFILES\\")
        session.send(KEYS["backspace"] * 20)
        session.send("C:\\UPLOAD\\TOOLS.ZIP\r")
        session.wait_for("FILE DESCRIPTION")
        session.send("new tools\r")
        session.wait_for("DO YOU REALLY WANT TO SEND")
        session.send("\r")
        self.assertEqual(session.wait_exit(), 0)
        with open(os.path.join(kelmo, "HATCH.BAT"), "rb") as f:
            self.assertEqual(f.read(), "".join(line + "\r\n" for line in examples["HATCH.BAT"]).encode())

    def test_linux_node_writes_the_script_shown(self):
        """The package's Linux node, in a copy, hatches the file the page
        names as the page says; the script is the page's, the copy's own
        directory standing for the page's."""
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        node = os.path.join(tmp.name, "c")
        shutil.copytree(os.path.join(SOURCE, "examples", "linux_node"), node)
        kelmo = os.path.join(node, "fido", "kelmo")
        session = Session([KELMOPAD], cwd=kelmo, env={"KELMOPAD_DRIVES": "C=" + node})
        self.addCleanup(session.close)
        session.wait_for("FILEECHO NAME")
        session.send("my.files\r")
        echo = node + "/fido/pub/myfiles/"
        session.wait_for(echo[-40:])
        session.send(KEYS["backspace"] * len(echo))
        session.send(node + "/upload/Release notes 2026.txt\r")
        session.wait_for("FILE DESCRIPTION")
        session.send("Release notes\r")
        session.wait_for("DO YOU REALLY WANT TO SEND")
        session.send("\r")
        self.assertEqual(session.wait_exit(), 0)
        with open(os.path.join(kelmo, "HATCH.SH"), "rb") as f:
            written = f.read().replace(node.encode(), MANUAL_NODE.encode())
        self.assertEqual(written, "".join(line + "\n" for line in manual_examples()["HATCH.SH"]).encode())


if __name__ == "__main__":
    unittest.main()
