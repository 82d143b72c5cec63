"""Finds Quillmark's first-run controls from outside the process, as a screen reader does.

Through the AT-SPI registry: the running "quillmark" application, its onboarding "Get started"
button (by its French text, the default language), which is pressed through its AT-SPI action;
then the PIN set-up keys "0" to "9" and the delete key, each by name.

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


if __name__ == "__main__":
    main()
