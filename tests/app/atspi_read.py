#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program over the accessibility bus as a screen reader
does: the main window's named elements, then, after pressing the main
window's picture button through its action, the enclosure designer's; types
a closed box into it, presses "Laske" and prints the events that arrive for
the result label. Exits 1 when an expected name is missing."""
import sys
import time

import pyatspi
from gi.repository import GLib

EXPECTED = {
    "Kovra 2.0": [
        ("text", "Jakotaajuus"), ("text", "Elementin impedanssi"), ("radio button", "Passiivinen"),
        ("push button", "Laske"), ("push button", "Kaiutinkotelon laskentaohjelma"),
        ("label", "Komponenttiarvot"), ("image", "Kytkentä: Butterworth 6 dB/oktaavi, alipäästö, passiivinen"),
        ("text", "Re"), ("text", "Le"),
    ],
    "Kovra 2.0 - Laske kaiutinkotelo": [
        ("text", "Vas"), ("text", "Qtot"), ("text", "Dv"), ("text", "fl"),
        ("push button", "Laske kotelo kaiuttimelle"), ("push button", "Kaiuttimen parametrit(Thiele/Small)"),
        ("label", "Tulokset"), ("chart", "Taajuusvaste"), ("push button", "Tyhjennä kuva"),
    ],
}


def application(name, wait=20.0):
    end = time.time() + wait
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    return None


def frame(app, title, wait=20.0):
    end = time.time() + wait
    while time.time() < end:
        for child in app:
            if child is not None and child.name == title:
                return child
        time.sleep(0.2)
    return None


def walk(node, found, depth=0):
    for child in node:
        if child is None:
            continue
        state = child.getState()
        if not state.contains(pyatspi.STATE_SHOWING):
            continue
        role = child.getRoleName()
        name = child.name
        description = child.description
        labels = [r.getTarget(0).name for r in child.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY and r.getNTargets()]
        found.append((role, name, child))
        if role not in ("filler", "panel") or name:
            line = f"{'  ' * depth}{role}: {name!r}"
            if description:
                line += f" — {description!r}"
            if labels:
                line += f" (labelled by {labels[0]!r})"
            print(line)
        walk(child, found, depth + 1)


def read(window):
    print(f"== {window.name}")
    found = []
    walk(window, found)
    missing = [e for e in EXPECTED[window.name]
               if not any(role == e[0] and name == e[1] for role, name, _ in found)]
    for role, name in missing:
        print(f"MISSING {role}: {name!r}")
    return found, missing


def by_name(found, role, name):
    for r, n, node in found:
        if r == role and n == name:
            return node
    return None


def main():
    app = application(sys.argv[1] if len(sys.argv) > 1 else "kovra")
    if app is None:
        print("the program did not appear on the accessibility bus")
        return 1
    main_window = frame(app, "Kovra 2.0")
    found, missing = read(main_window)

    opener = by_name(found, "push button", "Kaiutinkotelon laskentaohjelma")
    action = opener.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    print(f"actions of the picture button: {names}")
    action.doAction(names.index("Press") if "Press" in names else 0)
    designer = frame(app, "Kovra 2.0 - Laske kaiutinkotelo")
    if designer is None:
        print("the enclosure designer did not open")
        return 1
    found2, missing2 = read(designer)

    # A closed box typed through the editable text interface and computed
    # through the button's action; the result label's events are printed.
    events = []

    def heard(event):
        if event.source is not None and event.source.name == "Tulokset":
            events.append(f"{event.type}: {event.any_data!r}")

    pyatspi.Registry.registerEventListener(heard, "object:text-changed", "object:property-change")
    boxes = [node for role, name, node in found2 if role == "text"]
    for node, text in zip(boxes[:3], ("60", "0.4", "30")):
        node.queryEditableText().setTextContents(text)
    group = [node for role, name, node in found2 if role == "push button" and name == "Laske"]
    group[0].queryAction().doAction(0)
    loop = GLib.MainLoop()
    GLib.timeout_add(1500, loop.quit)
    loop.run()
    pyatspi.Registry.deregisterEventListener(heard, "object:text-changed", "object:property-change")
    print("== events of the result label")
    for e in events:
        print(e)
    result = by_name(found2, "label", "Tulokset")
    text = result.queryText()
    print(f"== result label now reads: {text.getText(0, -1)!r}")
    if not events:
        print("MISSING the result label's change events")
    return 1 if missing or missing2 or not events else 0


if __name__ == "__main__":
    sys.exit(main())
