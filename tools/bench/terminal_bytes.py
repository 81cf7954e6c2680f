#!/usr/bin/python3
"""Counts the bytes that the file browser's list box sends to the terminal for
each key, against two yardsticks measured in the same run on the same list
and keys:

- the fewest bytes a cell writer needs for the cells that changed: from the
  screen before and after the key, each changed cell written once, reaching
  it by the shortest of an absolute move, a move to the right, or rewriting
  the unchanged cells between when their colours allow, and the colours set
  only where they change, in the same 256-colour form (38;5;n) and one SGR;
- `dialog --menu` on the same rows, where dialog is installed.

The real kelmopad runs in a pseudo-terminal (TERM=xterm-256color) on a
directory of N files; Down is pressed 25 times, the first 12 moving the bar
and the rest scrolling the list. Run by hand:

    tools/bench/terminal_bytes.py build/kelmopad [N ...]

(by default N = 1000, 10000, 100000).
"""

import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))

from harness import KEYS, Session  # noqa: E402

KEY_PRESSES = 25
BODY_TOP = 5      # the screen row of the list's first item
BODY_ROWS = 13
# dialog switches the keypad to application mode, where Down sends SS3 B.
DIALOG_DOWN = b"\x1bOB"
# The 256-colour palette entry of each VGA colour, as kelmopad chooses it.
PALETTE_OF_VGA = [16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231]


def make_drive(root, entries):
    drive = os.path.join(root, "c")
    shutil.copytree(os.path.join(SOURCE, "examples", "drive_c"), drive)
    many = os.path.join(drive, "MANY")
    os.mkdir(many)
    for i in range(entries):
        with open(os.path.join(many, "F%d.DAT" % i), "wb") as f:
            f.write(b"x" * (i % 5000))
    return drive


def settle(session, quiet=0.15):
    """Reads until the program has written nothing for `quiet` seconds."""
    while session.pump(quiet):
        pass


def snapshot(session):
    screen = session.screen
    return [[(screen.buffer[r][c].data, screen.buffer[r][c].fg, screen.buffer[r][c].bg)
             for c in range(session.cols)] for r in range(session.rows)]


def press_downs(session, down=KEYS["down"]):
    """The bytes and the screens around each of the Down keys."""
    results = []
    for _ in range(KEY_PRESSES):
        before = snapshot(session)
        start = len(session.output)
        session.send(down, settle=0)
        settle(session)
        results.append((len(session.output) - start, before, snapshot(session)))
    return results


# --- the fewest bytes of a cell writer ---------------------------------------

def palette_index(rgb_hex):
    """The palette entry of a colour as the harness shows it (RGB in hex)."""
    from harness import VGA
    rgb = tuple(int(rgb_hex[i:i + 2], 16) for i in (0, 2, 4))
    return PALETTE_OF_VGA[VGA.index(rgb)] if rgb in VGA else 16


def cup_bytes(col, row):
    return len("\x1b[%d;%dH" % (row + 1, col + 1))


def right_bytes(n):
    return len("\x1b[C") if n == 1 else len("\x1b[%dC" % n)


def sgr_bytes(params):
    return len("\x1b[" + ";".join(params) + "m")


def fewest_bytes(before, after, state):
    """What a cell writer needs to bring `before` to `after`; state carries
    the cursor and the colours from one key to the next."""
    total = 0
    for row in range(len(after)):
        for col in range(len(after[row])):
            glyph, fg, bg = after[row][col]
            old = before[row][col]
            blank = glyph == " "
            if old[0] == glyph and old[2] == bg and (blank or old[1] == fg):
                continue
            if state["cursor"] != (col, row):
                options = [cup_bytes(col, row)]
                ccol, crow = state["cursor"] if state["cursor"] else (-1, -1)
                if crow == row and ccol < col:
                    options.append(right_bytes(col - ccol))
                    gap = after[row][ccol:col]
                    if all(g[2] == state["bg"] and (g[0] == " " or g[1] == state["fg"]) for g in gap):
                        options.append(sum(len(g[0].encode()) for g in gap))
                total += min(options)
            params = []
            if not blank and fg != state["fg"]:
                params.append("38;5;%d" % palette_index(fg))
                state["fg"] = fg
            if bg != state["bg"]:
                params.append("48;5;%d" % palette_index(bg))
                state["bg"] = bg
            if params:
                total += sgr_bytes(params)
            total += len(glyph.encode())
            state["cursor"] = (col + 1, row) if col + 1 < len(after[row]) else None
    return total


def scrolled(before, after):
    """Whether the key scrolled the list: the text of the first body row changed."""
    def text(screen):
        return "".join(cell[0] for cell in screen[BODY_TOP])
    return text(before) != text(after)


# --- the runs ----------------------------------------------------------------

def kelmopad_run(binary, drive):
    kelmo = os.path.join(drive, "FIDO", "KELMO")
    with Session([binary], cwd=kelmo, env={"KELMOPAD_DRIVES": "C=" + drive}) as s:
        s.wait_for("FILEECHO NAME")
        s.send("MY.FILES\r")
        s.wait_for("FILE PATH")
        s.send(KEYS["backspace"] * 40 + b"C:\\MANY\\")
        s.send(KEYS["down"], settle=0)
        s.wait_for("SUBDIR", timeout=60)
        settle(s)
        results = press_downs(s)
        s.send(KEYS["esc"])
        return results


def dialog_run(drive, entries):
    rows = os.path.join(drive, "rows.txt")
    many = os.path.join(drive, "MANY")
    with open(rows, "w") as f:
        f.write("--menu FILES 20 27 %d\n" % BODY_ROWS)
        f.write('".." "\u25ba SUBDIR \u25c4"\n')
        for name in os.listdir(many):
            size = os.path.getsize(os.path.join(many, name))
            f.write('"%s" "%10s"\n' % (name.lower(), "{:,}".format(size)))
    with Session(["dialog", "--file", rows]) as s:
        s.wait_for("SUBDIR", timeout=60)
        settle(s)
        results = press_downs(s, DIALOG_DOWN)
        s.send(KEYS["esc"])
        return results


def summary(results, state):
    """Mean bytes per key: (all keys, moving keys, scrolling keys) and the
    same for the fewest bytes."""
    ours = {"move": [], "scroll": []}
    least = {"move": [], "scroll": []}
    for sent, before, after in results:
        kind = "scroll" if scrolled(before, after) else "move"
        ours[kind].append(sent)
        least[kind].append(fewest_bytes(before, after, state))

    def mean(values):
        return sum(values) / len(values) if values else 0.0
    return ours, least, mean


def report(entries, binary):
    root = tempfile.mkdtemp(prefix="kelmo-bytes-")
    try:
        drive = make_drive(root, entries)
        ours_results = kelmopad_run(binary, drive)
        state = {"cursor": None, "fg": None, "bg": None}
        ours, least, mean = summary(ours_results, state)
        line = "%7d  kelmopad %6.1f B/key (move %6.1f, scroll %6.1f)   fewest %6.1f (move %6.1f, scroll %6.1f)" \
               "   ratio %.2fx (move %.2fx, scroll %.2fx)" % (
                   entries, mean(ours["move"] + ours["scroll"]), mean(ours["move"]), mean(ours["scroll"]),
                   mean(least["move"] + least["scroll"]), mean(least["move"]), mean(least["scroll"]),
                   mean(ours["move"] + ours["scroll"]) / mean(least["move"] + least["scroll"]),
                   mean(ours["move"]) / mean(least["move"]), mean(ours["scroll"]) / mean(least["scroll"]))
        print(line)
        if shutil.which("dialog"):
            theirs = dialog_run(drive, entries)
            mine = mean(ours["move"] + ours["scroll"])
            dialog = mean([sent for sent, _, _ in theirs])
            print("%7s  dialog --menu %6.1f B/key   kelmopad / dialog %.2fx" % ("", dialog, mine / dialog))
        else:
            print("%7s  dialog is not installed: no comparison with dialog --menu" % "")
        sys.stdout.flush()
    finally:
        shutil.rmtree(root)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    binary = os.path.abspath(sys.argv[1])
    sizes = [int(n) for n in sys.argv[2:]] or [1000, 10000, 100000]
    for entries in sizes:
        report(entries, binary)
    return 0


if __name__ == "__main__":
    sys.exit(main())
