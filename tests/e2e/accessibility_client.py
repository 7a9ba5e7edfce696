#!/usr/bin/env python3
"""A client of the accessibility bus (AT-SPI, through pyatspi) that reads the
running program as a screen reader would, for tst_accessibility.

    accessibility_client.py read [ROWS]
        prints as JSON what the main window shows a screen reader: the slip's
        table (its size, headers, the first ROWS rows, the focused cell among
        them), the named totals and the working date.
    accessibility_client.py press PANEL BUTTON
        presses the button named BUTTON of the panel named PANEL through its
        press action, and prints {"pressed": BUTTON}.
    accessibility_client.py watch-focus SECONDS
        listens to the program's focus announcements for SECONDS: prints
        "listening" once it does, then as JSON every object that gained the
        focus, in order (its role, its name, and a cell's row and column).

It learns nothing but what the accessibility tree says. Exits with 2 and a
message on standard error when what it looks for is not there in time.
"""

import json
import sys
import time

import pyatspi

PROGRAM = "ledgerpine"
WAIT_SECONDS = 30


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(2)


def waited_for(what, find):
    """The first thing find() returns within WAIT_SECONDS; fail() with what otherwise."""
    deadline = time.monotonic() + WAIT_SECONDS
    while True:
        found = find()
        if found is not None:
            return found
        if time.monotonic() > deadline:
            fail(f"no {what} on the accessibility bus")
        time.sleep(0.2)


def children(node):
    try:
        return [child for child in node if child is not None]
    except Exception:  # an object that went away while it was read
        return []


def descendants(node):
    """Every object under node, but not the cells of a table: a table manages
    its cells, which are reached through its table interface."""
    for child in children(node):
        yield child
        if child.getRole() != pyatspi.ROLE_TABLE:
            yield from descendants(child)


def program():
    def find():
        for app in children(pyatspi.Registry.getDesktop(0)):
            if app.name == PROGRAM:
                return app
        return None
    return waited_for(f"application named {PROGRAM}", find)


def named(root, name, role=None):
    """The first object under root called name (of role, when given)."""
    def find():
        for node in descendants(root):
            if node.name == name and (role is None or node.getRole() == role):
                return node
        return None
    return waited_for(f"object named {name}", find)


def main_window(app):
    """The main window: the frame that holds the slip's table."""
    def find():
        for frame in children(app):
            if any(node.getRole() == pyatspi.ROLE_TABLE for node in descendants(frame)):
                return frame
        return None
    return waited_for("window with a table", find)


def read_table(table_object, rows):
    table = table_object.queryTable()
    columns = table.nColumns
    headers = [table.getColumnHeader(column).name for column in range(columns)]
    cells = []
    focused = None
    for row in range(min(rows, table.nRows)):
        texts = []
        for column in range(columns):
            cell = table.getAccessibleAt(row, column)
            texts.append(cell.name)
            if cell.getState().contains(pyatspi.STATE_FOCUSED):
                focused = [row, column]
        cells.append(texts)
    return {
        "name": table_object.name,
        "rows": table.nRows,
        "columns": columns,
        "headers": headers,
        "cells": cells,
        "focused": focused,
    }


def text_of(node):
    try:
        text = node.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, text.characterCount)


def read(rows):
    window = main_window(program())
    table = next(node for node in descendants(window) if node.getRole() == pyatspi.ROLE_TABLE)
    totals = {}
    for name in ("借方合計", "貸方合計"):
        totals[name] = named(window, name).description
    date = named(window, "作業日")
    return {
        "window": window.name,
        "table": read_table(table, rows),
        "totals": totals,
        "date": {"role": date.getRoleName(), "text": text_of(date)},
    }


def press(panel_name, button_name):
    window = main_window(program())
    panel = named(window, panel_name)
    button = waited_for(f"button {button_name} in {panel_name}",
                        lambda: next((b for b in children(panel) if b.name == button_name), None))
    action = button.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    if "Press" not in names:
        fail(f"{button_name} has no press action, only {names}")
    if not action.doAction(names.index("Press")):
        fail(f"the press action of {button_name} was refused")
    return {"pressed": button.name, "role": button.getRoleName()}


def focus_gained(event):
    """What gained the focus by event, as a screen reader would announce it."""
    source = event.source
    gained = {"role": source.getRoleName(), "name": source.name}
    if source.getRole() == pyatspi.ROLE_TABLE_CELL:
        table = source.parent.queryTable()
        index = source.getIndexInParent()
        gained["row"] = table.getRowAtIndex(index)
        gained["column"] = table.getColumnAtIndex(index)
    return gained


def watch_focus(seconds):
    from gi.repository import GLib

    app = program()
    heard = []

    def on_focus(event):
        if event.detail1 == 1 and event.host_application == app:
            heard.append(focus_gained(event))

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("listening", flush=True)
    pyatspi.Registry.start()
    return {"focus": heard}


def run(arguments):
    if arguments[:1] == ["read"]:
        return read(int(arguments[1]) if len(arguments) > 1 else 1)
    if arguments[:1] == ["press"] and len(arguments) == 3:
        return press(arguments[1], arguments[2])
    if arguments[:1] == ["watch-focus"] and len(arguments) == 2:
        return watch_focus(float(arguments[1]))
    fail(__doc__)


if __name__ == "__main__":
    print(json.dumps(run(sys.argv[1:]), ensure_ascii=False))
