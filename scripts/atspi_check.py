"""Finds Quillmark's first-run controls from outside the process, as a screen reader does.

Through the AT-SPI registry: the running "quillmark" application, its onboarding "Get started"
button (by its French text, the default language), which is pressed through its AT-SPI action;
then the PIN set-up keys "0" to "9" and the delete key, each by name. A PIN is then chosen and
confirmed with those keys, the side rail's decrypt action pressed, and the decrypt screen's
button that opens a photo or a scan found by name.

    atspi_check.py <translation_rows.cpp>

Exits 0 when everything was found, 1 otherwise, naming what is missing.
"""

import re
import sys
import time

import pyatspi

DEADLINE_SECONDS = 60
POLL_SECONDS = 0.2


def french_text(table_source, key):
    """The French text of `key` in the translation table's source."""
    match = re.search(r'\{"%s",\s*"((?:[^"\\]|\\.)*)"' % re.escape(key), table_source)
    if not match:
        sys.exit("no key %s in the translation table" % key)
    return match.group(1)


def poll(what, find):
    """The first non-empty answer of `find` before the deadline; exits naming `what` after it."""
    deadline = time.monotonic() + DEADLINE_SECONDS
    while True:
        try:
            found = find()
        except Exception:  # an object that went away between two calls: ask again
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            print("not found over AT-SPI: %s" % what, file=sys.stderr)
            sys.exit(1)
        time.sleep(POLL_SECONDS)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "quillmark":
            return app
    return None


def shown_buttons(app):
    """Name -> object of every shown push button."""
    buttons = {}

    def visit(node, depth):
        if node is None or depth > 60:
            return
        states = node.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            return
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name:
            buttons.setdefault(node.name, node)
        for index in range(node.childCount):
            visit(node.getChildAtIndex(index), depth + 1)

    visit(app, 0)
    return buttons


def press(button):
    actions = button.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    index = names.index("Press") if "Press" in names else 0
    if not actions.doAction(index):
        sys.exit("the AT-SPI action %r of %r failed" % (names[index], button.name))


def main():
    with open(sys.argv[1], encoding="utf-8") as table:
        source = table.read()
    start = french_text(source, "onboard_start")
    delete = french_text(source, "lock_key_delete")

    app = poll("the quillmark application", application)
    press(poll('the "%s" button' % start, lambda: shown_buttons(app).get(start)))
    print('pressed "%s"' % start)

    keys = [str(digit) for digit in range(10)] + [delete]

    def all_keys():
        buttons = shown_buttons(app)
        return all(key in buttons for key in keys)

    poll("the PIN keys " + ", ".join(keys), all_keys)
    print("found the PIN keys " + ", ".join(keys))

    choose_pin(app, french_text(source, "lock_setup_confirm_pin"))
    decrypt = french_text(source, "home_action_decrypt")
    press(poll('the "%s" action' % decrypt, lambda: shown_buttons(app).get(decrypt)))
    scan = french_text(source, "scan_open_file")
    poll('the "%s" button' % scan, lambda: shown_buttons(app).get(scan))
    print('found "%s" on the decrypt screen' % scan)


def shows_text(app, text):
    """True when a shown object of the application is named `text`."""

    def visit(node, depth):
        if node is None or depth > 60 or not node.getState().contains(pyatspi.STATE_SHOWING):
            return False
        if node.name == text:
            return True
        return any(visit(node.getChildAtIndex(i), depth + 1) for i in range(node.childCount))

    return visit(app, 0)


def choose_pin(app, confirm_prompt):
    """Types a PIN on the set-up keys, then again once the confirmation is asked."""
    pin = "2468"
    for digit in pin:
        press(shown_buttons(app)[digit])
    poll('the prompt "%s"' % confirm_prompt, lambda: shows_text(app, confirm_prompt))
    for digit in pin:
        press(shown_buttons(app)[digit])
    print("chose and confirmed a PIN")


if __name__ == "__main__":
    main()
