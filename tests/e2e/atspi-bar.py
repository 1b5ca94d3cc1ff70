#!/usr/bin/python3
# Drives a program's button bar as a screen reader does, over AT-SPI: prints the bar, then
# presses the buttons named on the command line one by one through their actions, printing
# the bar again once the press has changed it (or after 3 s, when it changes nothing).
#   atspi-bar.py APP BUTTON...
# A bar is printed as one line a button, "NAME enabled|disabled ACTION,...", and a line "--".
import sys
import time

import pyatspi


def application(name, timeout=10):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    sys.exit(f"atspi-bar: no application {name} on the accessibility bus")


def bar_buttons(app):
    bars = pyatspi.findAllDescendants(app, lambda n: n.getRole() == pyatspi.ROLE_TOOL_BAR)
    if not bars:
        sys.exit("atspi-bar: the window has no tool bar")
    return [b for b in bars[0] if b.getRole() == pyatspi.ROLE_PUSH_BUTTON]


def describe(buttons):
    lines = []
    for b in buttons:
        enabled = b.getState().contains(pyatspi.STATE_ENABLED)
        action = b.queryAction()
        names = ",".join(action.getName(i) for i in range(action.nActions)) or "-"
        lines.append(f"{b.name} {'enabled' if enabled else 'disabled'} {names}")
    return "\n".join(lines)


def main():
    buttons = bar_buttons(application(sys.argv[1]))
    shown = describe(buttons)
    print(shown + "\n--", flush=True)
    for wanted in sys.argv[2:]:
        button = next((b for b in buttons if b.name == wanted), None)
        if button is None:
            sys.exit(f"atspi-bar: no button {wanted}")
        action = button.queryAction()
        presses = [i for i in range(action.nActions) if action.getName(i) == "Press"]
        if presses:
            action.doAction(presses[0])
        end = time.monotonic() + 3
        while describe(buttons) == shown and time.monotonic() < end:
            time.sleep(0.05)
        shown = describe(buttons)
        print(shown + "\n--", flush=True)


main()
