#!/usr/bin/python3
"""Drives the calculator from outside, as assistive technology does: through the
accessibility bus (AT-SPI), which works alike on X11 and on Wayland.
  atspi_calculator.py TEXT
finds the dialog "CRC校验工具" of the application hj212-check-tool, puts TEXT in its input
field, presses 计算, prints the value then shown, and presses 退出. Exit status 0 when all of
that happened, 1 otherwise."""
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

PATIENCE_S = 30  # a first start on a fresh accessibility bus takes seconds


def fail(what):
    sys.exit(f"atspi_calculator: {what}")


def wait_for(find, what):
    deadline = time.monotonic() + PATIENCE_S
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    fail(f"{what} did not appear")


def children(node):
    return [node.get_child_at_index(i) for i in range(node.get_child_count())]


def find_dialog():
    for application in children(Atspi.get_desktop(0)):
        if application.get_name() == "hj212-check-tool":
            for window in children(application):
                if window.get_name() == "CRC校验工具":
                    return window
    return None


def press(dialog, name):
    buttons = [c for c in children(dialog) if c.get_role() == Atspi.Role.PUSH_BUTTON]
    button = next((b for b in buttons if b.get_name() == name), None)
    if button is None:
        fail(f"no button {name}")
    # AT-SPI 2.46 deprecates get_action_name for get_name, which its Python binding lacks.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        count = Atspi.Action.get_n_actions(button)
        actions = [Atspi.Action.get_action_name(button, i) for i in range(count)]
    Atspi.Action.do_action(button, actions.index("Press"))


def main():
    if len(sys.argv) != 2:
        fail("usage: atspi_calculator.py TEXT")
    dialog = wait_for(find_dialog, "the dialog")
    fields = [c for c in children(dialog) if c.get_role() == Atspi.Role.TEXT]
    read_only = [f.get_state_set().contains(Atspi.StateType.READ_ONLY) for f in fields]
    if sorted(read_only) != [False, True]:
        fail(f"{read_only.count(False)} input and {read_only.count(True)} read-only fields")
    entry = fields[read_only.index(False)]
    shown = fields[read_only.index(True)]
    Atspi.EditableText.set_text_contents(entry, sys.argv[1])
    press(dialog, "计算")
    value = wait_for(lambda: Atspi.Text.get_text(shown, 0, -1), "a value")
    print(value, flush=True)
    press(dialog, "退出")


main()
