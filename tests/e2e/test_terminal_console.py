"""The terminal console in a pseudo-terminal, driven by the console demo,
which saves the cursor and the page, draws a desktop with a window, shows
the codes of the keys it reads and leaves through the Esc exit."""

import os
import signal
import subprocess
import time
import unittest

from harness import KEYS, VGA, Session, without_core_dumps
from job_shell import STOPPED_LINE

JOB_SHELL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "job_shell.py")

DEMO = os.environ.get("KELMO_CONSOLE_DEMO") or os.path.join(
    os.path.dirname(os.environ.get("KELMOPAD", "")), "kelmo_console_demo")

# The catchable signals whose default action ends the process, besides
# interrupt, hang-up and terminate, which cancel the run.
FATAL_SIGNALS = [signal.SIGQUIT, signal.SIGILL, signal.SIGTRAP, signal.SIGABRT, signal.SIGBUS,
                 signal.SIGFPE, signal.SIGUSR1, signal.SIGSEGV, signal.SIGUSR2, signal.SIGALRM,
                 signal.SIGSTKFLT, signal.SIGXCPU, signal.SIGVTALRM, signal.SIGPROF, signal.SIGIO,
                 signal.SIGPWR, signal.SIGSYS, signal.SIGRTMIN, signal.SIGRTMAX]

# In the sanitizer build a fault of the program is the sanitizer's to report:
# these signals then end the run through its report, with status 1.
SANITIZED = os.environ.get("KELMO_SANITIZED") == "1"
SANITIZER_SIGNALS = {signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE} if SANITIZED else set()

REFUSAL = ["(@) Terminated by user. Exit with errorlevel 1.",
           "(@) Thanks for use Kelmo Shell v3.0beta !"]


@unittest.skipUnless(os.path.exists(DEMO), "the console demo is not built")
class TerminalConsole(unittest.TestCase):

    def demo(self, mode="esc", **kw):
        s = Session([DEMO, mode], **kw)
        self.addCleanup(s.close)
        s.wait_for("CONSOLE DEMO")
        return s

    def assertTerminalPutBack(self, s):
        self.assertEqual(s.termios_changes(), [])
        self.assertFalse(s.alternate_screen)
        self.assertTrue(s.cursor_visible)
        self.assertEqual(s.pending_input(), 0)

    def test_desktop_and_window_in_the_exact_vga_colours(self):
        s = self.demo(env={"COLORTERM": "truecolor"})
        self.assertEqual(s.cell(0, 0)[2], VGA[8], "desktop 0x80: dark grey background")
        self.assertEqual(s.cell(79, 24)[2], VGA[8], "row 24 is desktop too")
        self.assertEqual(s.cell(12, 3)[1:], (VGA[14], VGA[4]), "title 0x4E")
        self.assertEqual(s.cell(14, 13)[1:], (VGA[15], VGA[1]), "window text 0x1F")
        for c in range(16):
            self.assertEqual(s.cell(12 + 3 * c, 10)[2], VGA[c], "background %d" % c)
            self.assertEqual(s.cell(12 + 3 * c, 11)[1], VGA[c], "foreground %d" % c)

    def test_nearest_palette_colours_without_direct_colour(self):
        s = self.demo(term="xterm-256color")
        self.assertEqual(s.cell(0, 0)[2], (88, 88, 88))
        self.assertEqual(s.cell(14, 13)[2], (0, 0, 0xAF))

    def test_terminals_of_fewer_colours_get_their_16_colours(self):
        for term in ("xterm", "linux", "screen"):
            with self.subTest(term):
                s = self.demo(term=term)
                self.assertEqual(s.cell(0, 0)[2], VGA[8], "desktop 0x80: dark grey background")
                self.assertEqual(s.cell(12, 3)[1:], (VGA[14], VGA[4]), "title 0x4E")
                for c in range(16):
                    self.assertEqual(s.cell(12 + 3 * c, 10)[2], VGA[c], "background %d" % c)
                    self.assertEqual(s.cell(12 + 3 * c, 11)[1], VGA[c], "foreground %d" % c)
                self.assertFalse(s.screen.buffer[13][14].bold, "no bold stands in for bright text")

    def test_shell_font_glyphs(self):
        s = self.demo()
        self.assertIn("[\u25bc] CONSOLE DEMO", s.line(3))
        self.assertIn("\u25ba \u25c4 \u25b2 \u25bc", s.line(5))
        self.assertIn("\u2554\u2550\u2550\u2566\u2550\u2550\u2557 \u250c\u2500\u252c\u2500\u2510 "
                      "\u2591\u2592\u2593\u2588\u2584\u258c\u2590\u2580", s.line(6))
        self.assertIn("\u2265\u2264\u2320\u2321\u00f7\u2248\u00b0\u2219\u00b7\u221a\u00a9\u00b2\u25a0", s.line(7))
        self.assertIn("Привет Мир Ёё", s.line(8))

    def test_ascii_stand_ins_outside_utf8(self):
        """Lines through the terminal's line-drawing set (double ones single,
        the light shade a dot where xterm's set lacks it), the blocks as
        blanks in their colours, letters as ASCII, and no "#"."""
        s = self.demo(env={"LANG": "C", "LC_ALL": "C"})
        self.assertIn("\u250c\u2500\u2500\u252c\u2500\u2500\u2510 \u250c\u2500\u252c\u2500\u2510 .\u2592      ",
                      s.line(6))
        self.assertIn("Privet Mir Ee", s.line(8))
        self.assertNotIn("#", s.screen_text())

    def test_keys_come_with_their_bios_codes(self):
        s = self.demo()
        for key in (KEYS["up"], b"a", "Ж".encode(), KEYS["f1"], KEYS["delete"],
                    KEYS["backspace"], b"\x1bOB", b"\x1b[1~"):
            s.send(key)
        s.wait_for("Keys: 4800 1E61 0086 3B00 5300 0E08 5000 4700")

    def test_a_sequence_cut_between_writes_is_one_key(self):
        s = self.demo()
        s.send(b"\x1b[", settle=0)
        time.sleep(0.005)
        s.send(b"B", settle=0)
        s.send(b"\x1b", settle=0)
        time.sleep(0.005)
        s.send(b"OA")
        s.wait_for("Keys: 5000 4800")

    def test_the_wait_for_a_split_key_follows_escdelay_and_the_link(self):
        cases = [("ESCDELAY", {"ESCDELAY": "400"}, 0.15), ("ssh", {"SSH_TTY": "/dev/pts/9"}, 0.06),
                 ("ssh with ESCDELAY", {"SSH_CONNECTION": "10.0.0.1 5 10.0.0.2 22", "ESCDELAY": "300"}, 0.15)]
        for name, env, apart in cases:
            with self.subTest(name):
                s = self.demo(env=env)
                s.send(b"\x1b", settle=0)
                time.sleep(apart)
                s.send(b"[B")
                s.wait_for("Keys: 5000")

    def test_the_rest_of_a_key_split_after_the_esc_that_ends_the_run_reaches_no_shell(self):
        s = self.demo()
        s.send(b"\x1b", settle=0)
        time.sleep(0.06)   # longer than a local terminal's 25 ms
        s.send(b"[B", settle=0)
        self.assertEqual(s.wait_exit(), 1)
        self.assertTerminalPutBack(s)
        self.assertNotIn("[B", s.screen_text())

    def test_a_terminal_with_padding_gets_no_delay_strings(self):
        s = self.demo(term="vt100")
        s.send(KEYS["down"])
        s.wait_for("Keys: 5000")
        s.key("esc")
        self.assertEqual(s.wait_exit(), 1)
        self.assertNotIn(b"$<", s.output)
        self.assertIn("\n".join(REFUSAL), "\n".join(l.rstrip() for l in s.screen_text().split("\n")))

    def test_esc_puts_the_terminal_back_and_writes_over_the_setting_line(self):
        s = self.demo()
        s.key("esc")
        self.assertEqual(s.wait_exit(), 1)
        self.assertTerminalPutBack(s)
        lines = s.screen_text().split("\n")
        self.assertEqual(lines[1].rstrip(), "(*) Starting console demo")
        self.assertEqual([l.rstrip() for l in lines[2:4]], REFUSAL)
        self.assertEqual(s.cursor, (0, 4))

    def test_lines_go_to_a_redirected_standard_output(self):
        path = os.path.join(self.tmp(), "log")
        s = self.demo(stdout_path=path)
        s.key("esc")
        self.assertEqual(s.wait_exit(), 1)
        self.assertTerminalPutBack(s)
        with open(path) as f:
            self.assertEqual(f.read(), "\n(*) Starting console demo\n(*) Setting Graph Interface.\n\n"
                             + "\n".join(REFUSAL) + "\n")
        self.assertNotIn("(@)", s.screen_text())

    def test_an_exit_that_leaves_the_form_paints_it_above_the_lines(self):
        s = self.demo("picture")
        s.key("enter")
        self.assertEqual(s.wait_exit(), 5)
        self.assertTerminalPutBack(s)
        text = s.screen_text()
        self.assertIn("CONSOLE DEMO", text)
        self.assertIn("Runtime error 005 at 0000:0000.", text)
        self.assertLess(text.index("CONSOLE DEMO"), text.index("Runtime error"))
        row = next(r for r in range(s.rows) if "CONSOLE DEMO" in s.line(r))
        self.assertEqual(s.cell(0, row)[2], (88, 88, 88), "the picture keeps its colours")

    def test_ctrl_c_and_signals_cancel_the_run(self):
        for name, how in (("ctrl+c", lambda s: s.key("ctrl-c")),
                          ("terminate", lambda s: s.signal(signal.SIGTERM)),
                          ("interrupt", lambda s: s.signal(signal.SIGINT)),
                          ("hang-up", lambda s: s.signal(signal.SIGHUP))):
            with self.subTest(name):
                s = self.demo()
                how(s)
                self.assertEqual(s.wait_exit(), 1)
                self.assertTerminalPutBack(s)
                lines = [l.rstrip() for l in s.screen_text().split("\n")]
                self.assertEqual(lines[2:4], REFUSAL)

    def test_a_signal_that_ends_the_run_puts_the_terminal_back_first(self):
        without_core_dumps(self)
        for sig in FATAL_SIGNALS:
            with self.subTest(sig.name):
                s = self.demo()
                s.key("up")
                s.send(b"x", settle=0)   # typed, not read: dropped with the modes put back
                s.signal(sig)
                self.assertEqual(s.wait_exit(), 1 if sig in SANITIZER_SIGNALS else -sig,
                                 "ended by the signal itself")
                self.assertTerminalPutBack(s)
                if sig not in SANITIZER_SIGNALS:   # whose report fills the screen
                    self.assertIn("(*) Starting console demo", s.screen_text(), "the shell's own screen")

    def test_a_fault_of_the_program_puts_the_terminal_back_first(self):
        without_core_dumps(self)
        s = self.demo("fault")
        s.key("enter")
        self.assertEqual(s.wait_exit(), 1 if signal.SIGSEGV in SANITIZER_SIGNALS else -signal.SIGSEGV,
                         "the fault meets the action it had before: the default, or the sanitizer's report")
        self.assertTerminalPutBack(s)

    def test_ctrl_z_puts_the_terminal_back_and_redraws_on_resume(self):
        s = self.demo()
        before = len(s.output)
        s.key("ctrl-z")
        s.wait_output(b"\x1b[?1049l")
        # An orphaned process group is not stopped: the demo resumes at once.
        s.wait_until(lambda: s.output.rfind(b"\x1b[?1049h") > before, what="form back")
        s.wait_for("CONSOLE DEMO")
        s.key("esc")
        self.assertEqual(s.wait_exit(), 1)
        self.assertTerminalPutBack(s)

    def test_a_small_terminal_asks_to_be_enlarged(self):
        s = Session([DEMO], cols=60, rows=20)
        self.addCleanup(s.close)
        s.wait_for("Please enlarge it")
        s.send(b"x")
        s.resize(80, 24)
        s.wait_for("CONSOLE DEMO")
        self.assertNotIn("Keys:", s.screen_text(), "keys typed at the request are dropped")
        self.assertEqual(s.cell(0, 0)[2], (88, 88, 88))
        s.key("esc")
        self.assertEqual(s.wait_exit(), 1)

    def test_a_24_row_terminal_leaves_out_row_24(self):
        s = self.demo(rows=24)
        self.assertIn("CONSOLE DEMO", s.line(3), "nothing scrolled")
        self.assertEqual(s.cell(79, 23)[2], (88, 88, 88))

    def test_the_start_cue_rings_the_bell_once_in_a_pseudo_terminal(self):
        s = self.demo("sound")
        self.assertEqual(s.output.count(b"\a"), 1)

    def test_ticks_pass_at_the_bios_rate(self):
        s = self.demo("ticks")
        s.wait_for("Waited")
        ms = int(s.line(12).split("Waited")[1].split()[0])
        self.assertTrue(900 <= ms <= 1500, "18 tick changes took %d ms" % ms)

    def test_a_terminal_that_does_not_answer_the_cursor_request(self):
        s = self.demo(answer_cursor=False)
        s.key("esc")
        self.assertEqual(s.wait_exit(), 1)
        self.assertTerminalPutBack(s)
        self.assertIn(REFUSAL[0], s.screen_text())

    def test_an_unanswered_cursor_request_leaves_the_lines_where_they_follow(self):
        shell = ["shell line %d" % n for n in range(8)]
        s = Session(["/bin/sh", "-c", 'printf "%s\\n" "$@"; exec "$0"', DEMO] + shell, answer_cursor=False)
        self.addCleanup(s.close)
        s.wait_for("CONSOLE DEMO")
        s.key("esc")
        self.assertEqual(s.wait_exit(), 1)
        self.assertTerminalPutBack(s)
        lines = [l.rstrip() for l in s.screen_text().split("\n")]
        self.assertEqual(lines[:8], shell, "the shell's lines stay")
        self.assertEqual(lines[8:12], ["", "(*) Starting console demo", "(*) Setting Graph Interface.", ""])
        self.assertEqual(lines[12:14], REFUSAL, "the lines follow the empty line")
        self.assertEqual(s.cursor, (0, 14))

    def test_after_a_suspension_the_lines_follow_what_the_shell_printed(self):
        s = Session(["/usr/bin/python3", JOB_SHELL, DEMO])
        self.addCleanup(s.close)
        s.wait_for("CONSOLE DEMO")
        s.key("ctrl-z")
        s.wait_output(STOPPED_LINE)
        s.wait_until(lambda: s.alternate_screen and "CONSOLE DEMO" in s.screen_text(), what="the form back")
        s.key("esc")
        self.assertEqual(s.wait_exit(), 1)
        self.assertTerminalPutBack(s)
        lines = [l.rstrip() for l in s.screen_text().split("\n")]
        self.assertEqual(lines[1:7], ["(*) Starting console demo", "(*) Setting Graph Interface.", "",
                                      STOPPED_LINE] + REFUSAL)

    def test_closing_the_terminal_cancels_the_run(self):
        for mode in ("esc", "ticks"):
            with self.subTest(mode):
                path = os.path.join(self.tmp(), "log")
                s = Session([DEMO, mode], stdout_path=path)
                self.addCleanup(s.close)
                s.wait_for("CONSOLE DEMO")
                s.hang_up()
                self.assertEqual(s.wait_exit(timeout=3), 1, "the run ends instead of spinning")
                with open(path) as f:
                    self.assertTrue(f.read().endswith("\n".join(REFUSAL) + "\n"))

    def test_a_terminal_that_cannot_draw_the_form(self):
        s = Session([DEMO], term="dumb")
        self.addCleanup(s.close)
        self.assertEqual(s.wait_exit(), 1)
        self.assertIn("(!) The terminal \"dumb\" cannot place its cursor.", s.screen_text())
        self.assertEqual(s.termios_changes(), [])

    def test_a_failing_standard_output_is_reported(self):
        s = Session([DEMO], stdout_path="/dev/full")
        self.addCleanup(s.close)
        self.assertEqual(s.wait_exit(), 101, "the demo stops on the first failed line")
        self.assertEqual(s.termios_changes(), [])

    def test_no_terminal_at_all(self):
        run = subprocess.run([DEMO], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, start_new_session=True, timeout=10)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout.decode(),
                         "\n(*) Starting console demo\n(!) No terminal to draw the form on.\n")

    def tmp(self):
        import tempfile
        d = tempfile.mkdtemp()
        self.addCleanup(lambda: __import__("shutil").rmtree(d, ignore_errors=True))
        return d


if __name__ == "__main__":
    unittest.main()
