#!/usr/bin/python3
"""Random clicks, drags, keys and menu choices on every window of the program, on a private X
display; started by scripts/monkey.sh, which makes the sandbox and checks it afterwards.

    monkey.py SEED SECONDS LOG -- LAUNCH-COMMAND...

LAUNCH-COMMAND starts the program (under gdb when available). A program that quits cleanly is
started again. Exits 0 when the time is up and the program quit cleanly when asked; otherwise
prints one line starting with "monkey: FAIL" saying why, the end of the program's output, and
exits 1.

Whether the program still answers is asked the way a window manager asks: a _NET_WM_PING
message to one of its windows, which the program's toolkit answers from its event loop. No
answer within the stall limit means the user-interface thread is stuck."""

import os
import random
import re
import signal
import subprocess
import sys
import time

from Xlib import X, XK, display, error, protocol
from Xlib.ext import xtest

STALL_SECONDS = float(os.environ.get("MONKEY_STALL_SECONDS", "2"))
START_SECONDS = 60  # gdb and a cold start on a loaded machine
QUIT_SECONDS = 20
# Keys for windows that are not modal: moves, commands and shortcuts of the program.
WINDOW_KEYS = ["Up", "Down", "Left", "Right", "Prior", "Next", "Home", "End", "Return",
               "space", "Escape", "Delete", "BackSpace", "Tab", "F1", "F2", "F5", "a", "z",
               "1", "ctrl+s", "ctrl+o", "ctrl+a", "ctrl+c", "shift+Tab", "shift+Down",
               "plus", "minus"]
# A modal window (a file chooser, a message, a question) gets keys only: a click in a file
# chooser could carry it out of the sandbox, and so could a typed "/".
DIALOG_KEYS = ["Return", "Escape", "BackSpace", "space", "Left", "Right", "Up", "Down"]
DIALOG_TEXT = "abcxyz019 .-_\\*?\"'<>|é"
# Names of the play lists and songs of the sandbox, one a line (no folder), so that a file chooser
# is answered with a file that exists now and then: the viewer and the song list need one.
KNOWN_NAMES = [n for n in os.environ.get("MONKEY_NAMES", "").splitlines() if n and "/" not in n]


class Fail(Exception):
    pass


class Monkey:
    def __init__(self, seed, seconds, log_path, launch):
        self.rng = random.Random(seed)
        self.seconds = seconds
        self.log_path = log_path
        self.launch = launch
        self.d = display.Display()
        # Windows come and go between a look and a click: errors about them are expected.
        self.d.set_error_handler(lambda err, request=None: None)
        self.root = self.d.screen().root
        # The toolkit sends its answer to a ping to the root window for those that watch its
        # structure (and for the window manager).
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.atom = lambda name: self.d.intern_atom(name)
        self.proc = None
        self.log_start = 0
        self.ping_serial = 0
        self.actions = 0
        self.starts = 0
        self.modal_streak = 0
        self.seen = set()  # the titles of the windows reached, for the summary

    # ---- the program's windows -----------------------------------------------------------
    def prop(self, w, name):
        try:
            p = w.get_full_property(self.atom(name), X.AnyPropertyType)
            return p.value if p else None
        except error.XError:
            return None

    def program_windows(self):
        """(window, kind) for every viewable window of the program: "popup" for menus and
        other override-redirect windows, "modal" for modal dialogs, "window" for the rest."""
        found = []
        try:
            tree = self.root.query_tree().children
        except error.XError:
            return found
        for top in tree:
            try:
                attrs = top.get_attributes()
            except error.XError:
                continue
            if attrs.map_state != X.IsViewable:
                continue
            if attrs.override_redirect:
                if self.prop(top, "_NET_WM_PID") is not None:
                    found.append((top, "popup"))
                continue
            # A window-manager frame: the program's window is inside it.
            try:
                inner = top.query_tree().children
            except error.XError:
                continue
            for w in [top] + list(inner):
                if self.prop(w, "_NET_WM_PID") is None:
                    continue
                try:
                    if w.get_attributes().map_state != X.IsViewable:
                        continue
                except error.XError:
                    continue
                # The splash window stands while the program sleeps through its start on
                # purpose: it is neither a target nor a sign of a stall.
                if self.atom("_NET_WM_WINDOW_TYPE_SPLASH") in (
                        self.prop(w, "_NET_WM_WINDOW_TYPE") or []):
                    continue
                self.seen.add((self.prop(w, "WM_NAME") or b"").decode("utf-8", "replace").strip())
                state = self.prop(w, "_NET_WM_STATE") or []
                modal = self.atom("_NET_WM_STATE_MODAL") in state
                found.append((w, "modal" if modal else "window"))
        return found

    def pid(self):
        return self.proc.pid if self.proc else None

    def rect(self, w):
        try:
            g = w.get_geometry()
            t = w.translate_coords(self.root, 0, 0)
            return -t.x, -t.y, g.width, g.height
        except error.XError:
            return None

    # ---- input -----------------------------------------------------------------------------
    def move(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=int(x), y=int(y))
        self.d.sync()

    def button(self, b, press):
        xtest.fake_input(self.d, X.ButtonPress if press else X.ButtonRelease, b)
        self.d.sync()

    def click(self, x, y, b=1, times=1):
        self.move(x, y)
        for _ in range(times):
            self.button(b, True)
            self.button(b, False)
            time.sleep(0.03)

    def key(self, combo):
        codes = []
        for name in combo.split("+"):
            name = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}.get(name, name)
            sym = XK.string_to_keysym(name)
            if not sym and len(name) == 1:
                sym = ord(name)
            code = self.d.keysym_to_keycode(sym)
            if not code:
                return
            codes.append(code)
        for c in codes:
            xtest.fake_input(self.d, X.KeyPress, c)
        for c in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, c)
        self.d.sync()

    def type_text(self, text):
        for ch in text:
            sym = XK.string_to_keysym(ch) if ch.isalnum() else 0
            if not sym:
                sym = {" ": XK.XK_space, ".": XK.XK_period, "-": XK.XK_minus,
                       "_": XK.XK_underscore, "\\": XK.XK_backslash, "*": XK.XK_asterisk,
                       "?": XK.XK_question, "\"": XK.XK_quotedbl, "'": XK.XK_apostrophe,
                       "<": XK.XK_less, ">": XK.XK_greater, "|": XK.XK_bar,
                       "é": XK.XK_eacute, "(": XK.XK_parenleft, ")": XK.XK_parenright,
                       "É": XK.XK_Eacute, "à": XK.XK_agrave}.get(ch, 0)
            code = self.d.keysym_to_keycode(sym) if sym else 0
            if not code:
                continue
            shifted = self.d.keycode_to_keysym(code, 0) != sym
            if shifted:
                xtest.fake_input(self.d, X.KeyPress, self.d.keysym_to_keycode(XK.XK_Shift_L))
            xtest.fake_input(self.d, X.KeyPress, code)
            xtest.fake_input(self.d, X.KeyRelease, code)
            if shifted:
                xtest.fake_input(self.d, X.KeyRelease, self.d.keysym_to_keycode(XK.XK_Shift_L))
        self.d.sync()

    def focus(self, w):
        # twm gives the keyboard to the window under the pointer.
        p = self.point_in(w)
        if p:
            self.move(*p)
        try:
            w.set_input_focus(X.RevertToParent, X.CurrentTime)
            w.configure(stack_mode=X.Above)
            self.d.sync()
        except error.XError:
            pass

    def send_protocol(self, w, name, serial=0):
        data = [self.atom(name), serial, w.id, 0, 0]
        ev = protocol.event.ClientMessage(window=w, client_type=self.atom("WM_PROTOCOLS"),
                                          data=(32, data))
        try:
            w.send_event(ev, event_mask=X.NoEventMask)
            self.d.flush()
        except error.XError:
            pass

    # ---- is it alive, does it answer ----------------------------------------------------------
    def output_tail(self, lines=60):
        try:
            with open(self.log_path, "rb") as f:
                f.seek(self.log_start)
                text = f.read().decode("utf-8", "replace")
        except OSError:
            return ""
        return "\n".join(text.splitlines()[-lines:])

    def run_output(self):
        try:
            with open(self.log_path, "rb") as f:
                f.seek(self.log_start)
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def check_exit(self):
        """None while the program runs; True after a clean exit; raises on a crash."""
        code = self.proc.poll()
        if code is None:
            return None
        out = self.run_output()
        if "received signal" in out or "terminated with signal" in out:
            raise Fail("the program crashed (see the backtrace below)")
        if "ERROR: AddressSanitizer" in out or "runtime error:" in out:
            raise Fail("a sanitizer reported a fault (see below)")
        ended = re.search(r"exited with code (\d+)", out)
        if ended or code != 0:
            raise Fail("the program ended with the failure status %s"
                       % (ended.group(1) if ended else code))
        return True

    def answers(self, w):
        """Sends a ping and waits for its echo."""
        self.ping_serial += 1
        serial = self.ping_serial
        self.send_protocol(w, "_NET_WM_PING", serial)
        deadline = time.monotonic() + STALL_SECONDS
        ping = self.atom("_NET_WM_PING")
        while time.monotonic() < deadline:
            while self.d.pending_events():
                ev = self.d.next_event()
                if ev.type == X.ClientMessage and ev.data[1][0] == ping and \
                        ev.data[1][1] == serial:
                    return True
            time.sleep(0.01)
        return False

    def probe(self):
        if self.check_exit() is not None:
            return
        windows = [w for w, kind in self.program_windows() if kind != "popup"]
        if not windows or self.answers(windows[0]):
            return
        if self.check_exit() is not None:
            return
        # The window may have closed before it could answer: ask one that is still there.
        windows = [w for w, kind in self.program_windows() if kind != "popup"]
        if not windows or self.answers(windows[0]):
            return
        if self.check_exit() is not None:
            return
        self.interrupt_for_backtrace()
        raise Fail("the program stopped answering for %.0f s (see the backtrace below)"
                   % STALL_SECONDS)

    def interrupt_for_backtrace(self):
        # Under gdb an interrupt stops the program and gdb prints every thread's stack.
        program = self.program_pid()
        if program:
            try:
                os.kill(program, signal.SIGINT)
            except OSError:
                pass
            try:
                self.proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                pass

    def program_pid(self):
        for w, _ in self.program_windows():
            pid = self.prop(w, "_NET_WM_PID")
            if pid:
                return int(pid[0])
        return None

    # ---- starting and stopping -----------------------------------------------------------------
    def start(self):
        self.starts += 1
        with open(self.log_path, "ab") as log:
            self.log_start = log.tell()
            log.write(("\n== start %d\n" % self.starts).encode())
            log.flush()
            self.proc = subprocess.Popen(self.launch, stdout=log, stderr=subprocess.STDOUT,
                                         stdin=subprocess.DEVNULL)
        deadline = time.monotonic() + START_SECONDS
        while time.monotonic() < deadline:
            if self.check_exit():
                raise Fail("the program quit before showing a window")
            if any(kind == "window" for _, kind in self.program_windows()):
                return
            # The password prompt of a start-up is modal: it gets keys like any dialog.
            if any(kind == "modal" for _, kind in self.program_windows()):
                self.on_modal([w for w, k in self.program_windows() if k == "modal"][0])
            time.sleep(0.2)
        raise Fail("no window of the program appeared within %d s" % START_SECONDS)

    def quit(self):
        """Asks the program to quit as a user does and answers what it asks on the way."""
        deadline = time.monotonic() + QUIT_SECONDS
        asked = 0.0
        while time.monotonic() < deadline:
            if self.check_exit():
                return
            windows = self.program_windows()
            modal = [w for w, k in windows if k in ("modal", "popup")]
            if modal:
                self.focus(modal[0])
                self.key(self.rng.choice(["Escape", "Return"]))
            elif time.monotonic() - asked > 2:
                for w, _ in windows:
                    self.send_protocol(w, "WM_DELETE_WINDOW")
                asked = time.monotonic()
            time.sleep(0.3)
        self.interrupt_for_backtrace()
        raise Fail("the program did not quit within %d s of being asked" % QUIT_SECONDS)

    # ---- the random user --------------------------------------------------------------------
    def point_in(self, w, margin=2):
        r = self.rect(w)
        if not r:
            return None
        x, y, wd, ht = r
        if wd <= 2 * margin or ht <= 2 * margin:
            return x + wd // 2, y + ht // 2
        return (x + self.rng.randint(margin, wd - margin - 1),
                y + self.rng.randint(margin, ht - margin - 1))

    def on_modal(self, w):
        self.modal_streak += 1
        self.focus(w)
        if self.modal_streak > 12:
            # Long enough: let it go so the rest of the program is tried as well.
            self.key("Escape" if self.modal_streak % 2 else "Return")
            return
        r = self.rng.random()
        if r < 0.15 and KNOWN_NAMES:
            self.type_text(self.rng.choice(KNOWN_NAMES))
            self.key("Return")
        elif r < 0.35:
            n = self.rng.randint(1, 12)
            self.type_text("".join(self.rng.choice(DIALOG_TEXT) for _ in range(n)))
        elif r < 0.5:
            self.key("ctrl+a")
            self.key("BackSpace")
        else:
            self.key(self.rng.choice(DIALOG_KEYS))

    def on_popup(self, w):
        if self.rng.random() < 0.85:
            p = self.point_in(w)
            if p:
                self.click(*p)
        else:
            self.key("Escape")

    def on_window(self, w, windows):
        r = self.rng.random()
        p = self.point_in(w)
        if not p:
            return
        if r < 0.30:
            self.click(*p)
        elif r < 0.38:
            self.click(*p, times=2)
        elif r < 0.46:
            self.click(*p, b=3)
        elif r < 0.58:
            # A menu choice: the menu bar is the top strip of the window that has one.
            r = self.rect(w)
            if not r:
                return
            x, y, wd, _ = r
            self.click(x + self.rng.randint(4, min(wd - 1, 260)), y + self.rng.randint(3, 18))
        elif r < 0.72:
            # A drag, often into another window (a picture onto the strip, a song onto a list).
            target = self.rng.choice(windows) if self.rng.random() < 0.3 else w
            q = self.point_in(target) or p
            self.move(*p)
            self.button(1, True)
            steps = self.rng.randint(3, 12)
            for i in range(1, steps + 1):
                self.move(p[0] + (q[0] - p[0]) * i / steps, p[1] + (q[1] - p[1]) * i / steps)
                time.sleep(0.02)
            self.button(1, False)
        elif r < 0.77:
            self.move(*p)
            b = self.rng.choice([4, 5])
            for _ in range(self.rng.randint(1, 5)):
                self.button(b, True)
                self.button(b, False)
        elif r < 0.975:
            self.focus(w)
            self.key(self.rng.choice(WINDOW_KEYS))
        elif self.prop(w, "WM_TRANSIENT_FOR") is not None or self.rng.random() < 0.15:
            # Close a window as its close box does. The main window (the one that belongs to
            # no other) is closed seldom: that quits the program, which is then started again.
            self.send_protocol(w, "WM_DELETE_WINDOW")

    def step(self):
        windows = self.program_windows()
        popups = [w for w, k in windows if k == "popup"]
        modals = [w for w, k in windows if k == "modal"]
        plain = [w for w, k in windows if k == "window"]
        if modals:
            # Whatever is open over a modal dialog belongs to it.
            if popups and self.rng.random() < 0.5:
                self.key("Escape")
            else:
                self.on_modal(self.rng.choice(modals))
            return
        self.modal_streak = 0
        if popups:
            self.on_popup(self.rng.choice(popups))
            return
        if plain:
            self.on_window(self.rng.choice(plain), plain)

    def run(self):
        self.start()
        end = time.monotonic() + self.seconds
        last_probe = 0.0
        while time.monotonic() < end:
            if self.check_exit():
                print("monkey: the program quit (action %d); starting it again" % self.actions,
                      flush=True)
                self.start()
                continue
            self.step()
            self.actions += 1
            time.sleep(self.rng.uniform(0.02, 0.15))
            if time.monotonic() - last_probe > 0.5:
                self.probe()
                last_probe = time.monotonic()
        self.quit()
        print("monkey: %d actions, %d starts of the program, no fault" % (self.actions,
                                                                          self.starts))
        # A picture's window is titled with its picture's path and size.
        titles = ["a picture's window" if "%" in t else t.split("  ")[0] for t in self.seen if t]
        print("monkey: windows reached: %s" % ", ".join(sorted(set(titles))))


def main():
    if len(sys.argv) < 5 or sys.argv[4] != "--":
        sys.exit(__doc__)
    seed, seconds, log_path = int(sys.argv[1]), float(sys.argv[2]), sys.argv[3]
    monkey = Monkey(seed, seconds, log_path, sys.argv[5:])
    try:
        monkey.run()
    except (Fail, error.XError, error.ConnectionClosedError) as fail:
        if not isinstance(fail, Fail):
            fail = "the monkey lost the X display (%s), not a fault of the program" % fail
        print("monkey: FAIL after %d actions: %s" % (monkey.actions, fail), flush=True)
        print("---- end of the program's output ----")
        print(monkey.output_tail(120))
        if monkey.proc and monkey.proc.poll() is None:
            program = monkey.program_pid()
            monkey.proc.kill()
            if program:
                os.kill(program, signal.SIGKILL)
            monkey.proc.wait()
        sys.exit(1)


if __name__ == "__main__":
    main()
