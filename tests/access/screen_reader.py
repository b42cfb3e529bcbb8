#!/usr/bin/python3
"""Reads the running program through the desktop's accessibility bus, as a screen reader does,
and checks what it is told: each play-list slot by its place and picture, the grid's row boxes
and paging buttons by what they do, and the music editor as a window of its own.

    screen_reader.py PROGRAM_PID PICTURE_NAME...

The pictures named are in the folder the program shows; they are added to the play list with
the program's own keys (a click on the first file, Shift and a click on the last, Ctrl+A).
Exit status: 0 all well, 1 a check failed, 2 the program never showed up on the bus."""

import os
import subprocess
import sys
import time

import pyatspi

TIME_LIMIT = 40.0  # seconds for each wait


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def wait_for(what, probe, limit=TIME_LIMIT):
    """Polls probe until it gives something, or fails naming what was awaited."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        try:
            found = probe()
        except Exception:  # the tree changes under a reader: try again
            found = None
        if found:
            return found
        time.sleep(0.25)
    return None


def application(pid):
    try:
        os.kill(pid, 0)
    except OSError:
        fail("the program ended before it could be read")
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node, depth=0):
    """Every node below node, not entering lists and trees (their rows are not controls)."""
    yield node
    if depth > 12 or node.getRoleName() in ("list", "tree", "tree table", "table", "list box"):
        return
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def named(app, role_names):
    return [(n.name, n.getRoleName(), n) for n in walk(app) if n.getRoleName() in role_names]


def window_named(app, title):
    for window in app:
        if window is not None and window.name == title:
            return window
    return None


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, timeout=20)


def add_pictures(app, pictures):
    files = wait_for("the file list", lambda: next(
        (n for n in walk(app) if n.getRoleName() in ("list", "list box", "table")
         and any(c is not None and c.name == pictures[0] for c in n)), None))
    if not files:
        fail("no list of the folder's pictures naming " + pictures[0])
    items = {c.name: c for c in files if c is not None}
    first, last = items.get(pictures[0]), items.get(pictures[-1])
    if first is None or last is None:
        fail("the file list does not show %s and %s" % (pictures[0], pictures[-1]))
    x, y = centre(first)
    xdotool("mousemove", str(x), str(y), "click", "1")
    x, y = centre(last)
    xdotool("mousemove", str(x), str(y), "keydown", "shift", "click", "1", "keyup", "shift")
    xdotool("key", "ctrl+a")


def main():
    pid = int(sys.argv[1])
    pictures = sys.argv[2:]
    app = wait_for("the program", lambda: application(pid))
    if not app:
        print("FAIL: the program did not appear on the accessibility bus within %d s" % TIME_LIMIT)
        sys.exit(2)
    slots = lambda: [n for n in named(app, ("image", "label", "panel", "filler", "unknown",
                                             "icon", "canvas", "push button"))
                     if n[0].startswith("Slot ")]
    if not wait_for("the strip", lambda: len(slots()) == 14):
        fail("the strip's fourteen slots are not read as 'Slot N: ...'; names seen: %s" %
             sorted({n[0] for n in named(app, ("image", "label", "panel", "filler", "unknown",
                                                "icon", "canvas"))}))

    add_pictures(app, pictures)
    expected = ["Slot %d: %s" % (k + 1, pictures[k] if k < len(pictures) else "empty")
                for k in range(14)]
    seen = wait_for("the slots to name the pictures",
                    lambda: (lambda s: s if s == expected else None)(
                        sorted((n[0] for n in slots()),
                               key=lambda name: int(name.split(":")[0].split()[1]))))
    if not seen:
        fail("the slots read %s, not %s" % (sorted(n[0] for n in slots()), expected))
    print("ok: the slots read " + ", ".join(expected[:len(pictures) + 1]) + ", ...")

    boxes = sorted(n[0] for n in named(app, ("check box",)))
    for name in ["Show row %d" % r for r in range(1, 6)] + ["Show all rows"]:
        if name not in boxes:
            fail("no check box named %r; check boxes read %s" % (name, boxes))
    if len(set(boxes)) != len(boxes):
        fail("two check boxes read alike: %s" % boxes)
    print("ok: the row boxes read " + ", ".join(boxes))

    buttons = [n[0] for n in named(app, ("push button",))]
    for name in ("Next five rows", "Previous five rows"):
        if name not in buttons:
            fail("no button named %r; buttons read %s" % (name, buttons))
    alike = sorted({b for b in buttons if buttons.count(b) > 1})
    if alike:
        fail("buttons read alike: %s" % alike)
    print("ok: no two buttons read alike; the paging buttons read Next five rows, "
          "Previous five rows")

    music = next((n[2] for n in named(app, ("push button",)) if n[0] == "Music"), None)
    if music is None:
        fail("no Music button")
    music.queryAction().doAction(0)
    editor = wait_for("the music editor", lambda: window_named(app, "Music Playlist"))
    if not editor:
        fail("the music editor is not read as a window of the program; its windows: %s" %
             [(w.name, w.getRoleName()) for w in app if w is not None])
    if editor.getRoleName() not in ("frame", "window", "dialog"):
        fail("the music editor reads as a %r, not as a window" % editor.getRoleName())
    print("ok: the music editor reads as a %s named %r" % (editor.getRoleName(), editor.name))
    print("PASS: a screen reader reads the play list, the grid and the music editor")


if __name__ == "__main__":
    main()
