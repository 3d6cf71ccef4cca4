#!/usr/bin/env python3
"""Reads the running program over the accessibility bus as a screen reader does and prints
what it would speak: the master list, a figure added to the inventory with the keyboard, and
that figure's combat dial. Run by read-aloud.sh."""
import sys

import pyatspi
from gi.repository import GLib

Spoken = []


def Say(Text):
    Spoken.append(Text)
    print(Text, flush=True)


def FindApp():
    Desktop = pyatspi.Registry.getDesktop(0)
    for App in Desktop:
        if App is not None and "tavrolan" in (App.name or "").lower():
            return App
    Names = [App.name for App in Desktop if App is not None]
    sys.exit("no Tavrolan on the accessibility bus; applications: %s" % Names)


def Tables(Root):
    return pyatspi.findAllDescendants(Root, lambda A: A.getRoleName() == "table")


def Headers(Table):
    Cells = Table.queryTable()
    return [Cells.getColumnDescription(C) for C in range(Cells.nColumns)]


def ReadRows(Table, Count):
    Cells = Table.queryTable()
    Titles = Headers(Table)
    for R in range(min(Count, Cells.nRows)):
        Parts = []
        for C in range(Cells.nColumns):
            Cell = Cells.getAccessibleAt(R, C)
            if Cell is not None and Cell.name:
                Parts.append("%s %s" % (Titles[C], Cell.name))
        Say("  row %d, %s: %s" % (R + 1, Cells.getRowDescription(R), "; ".join(Parts)))


def Speak(Event):
    Source = Event.source
    try:
        Role = Source.getRoleName()
        Name = Source.name
    except Exception:  # the object went while the event travelled
        return
    if Event.type.startswith("object:state-changed:focused") and Event.detail1 != 1:
        return
    Line = "%s: %s %s" % (Event.type.split(":")[-1] or Event.type, Role, Name)
    if Role == "table cell":
        try:
            Cell = Source.queryTableCell()
            Table = Cell.table.queryTable()
            Line += " (%s, %s)" % (Table.getRowDescription(Cell.position[0]),
                                   Table.getColumnDescription(Cell.position[1]))
        except Exception:
            pass
    Say("  heard " + Line)


def Key(Sym, Kind=pyatspi.KEY_SYM):
    pyatspi.Registry.generateKeyboardEvent(Sym, None, Kind)


def Main():
    App = FindApp()
    Say("Application: %s" % App.name)
    Found = Tables(App)
    Master = next((T for T in Found if "Count" not in Headers(T) and T.name != "Combat dial"), None)
    Inventory = next((T for T in Found if "Count" in Headers(T)), None)
    if Master is None or Inventory is None:
        sys.exit("master or inventory list not found among %d tables" % len(Found))
    Say("Master list columns: %s" % ", ".join(Headers(Master)))
    Say("Master list, %d rows; the first three:" % Master.queryTable().nRows)
    ReadRows(Master, 3)

    Steps = []

    def Step(Action, Pause=700):
        Steps.append((Action, Pause))

    def FocusMaster():
        # Without a window manager the keyboard goes where the pointer is: a click on the
        # list's first row gives it the focus, as a player's would.
        Box = Master.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        Say("Click on the master list's first row")
        pyatspi.Registry.generateMouseEvent(Box.x + 40, Box.y + 30, "b1c")
        Master.queryComponent().grabFocus()

    Step(FocusMaster)
    Step(lambda: (Say("Key Down"), Key(0xFF54)))
    Step(lambda: (Say("Key Down"), Key(0xFF54)))
    Step(lambda: (Say("Alt+I: Add to Inventory"), Key(0xFFE9, pyatspi.KEY_PRESS),
                  Key(ord("i")), Key(0xFFE9, pyatspi.KEY_RELEASE)), 1500)

    def AfterAdd():
        Say("Inventory list, %d rows:" % Inventory.queryTable().nRows)
        ReadRows(Inventory, 5)
        Dial = pyatspi.findDescendant(App, lambda A: A.name == "Combat dial")
        if Dial is None:
            Say("no combat dial found")
            return
        Cells = Dial.queryTable()
        Say("Combat dial, %d rows, columns %s:" % (Cells.nRows, ", ".join(Headers(Dial))))
        for R in range(Cells.nRows):
            Parts = []
            for C in range(Cells.nColumns):
                Cell = Cells.getAccessibleAt(R, C)
                if Cell is not None and Cell.name:
                    Text = "%s %s" % (Cells.getColumnDescription(C), Cell.name)
                    if Cell.description:
                        Text += " (%s)" % Cell.description[:60]
                    Parts.append(Text)
            Say("  %s: %s" % (Cells.getRowDescription(R), "; ".join(Parts)))

    Step(AfterAdd, 300)

    def RunSteps():
        if not Steps:
            pyatspi.Registry.stop()
            return False
        Action, Pause = Steps.pop(0)
        Action()
        GLib.timeout_add(Pause, RunSteps)
        return False

    pyatspi.Registry.registerEventListener(Speak, "object:state-changed:focused",
                                           "object:active-descendant-changed",
                                           "object:property-change:accessible-name")
    GLib.timeout_add(500, RunSteps)
    pyatspi.Registry.start()


if __name__ == "__main__":
    Main()
