#!/usr/bin/env python3
"""Writes the controls page (ControlOptions) and the row that opens it into
Assets/Prefabs/OptionsPanel.prefab.json: rumble, game speed, a key and a button per action,
reset and back; and the compact layout of the panel and the page (CompactLayout, docs/ui.md),
which a phone's short screen gets: rows in columns, each name over its arrows or cells, every
target at least 124 canvas units (45 CSS pixels on a phone 390 pixels tall). Run it again after
changing the layout here; the rest of the prefab is kept.

Usage: python3 tools/menus/controls_page.py
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PREFAB = os.path.join(ROOT, "Assets", "Prefabs", "OptionsPanel.prefab.json")

ACTIONS = ["runLeft", "runRight", "jump", "duck", "attack", "lever", "nextLine", "quickMenu",
           "checkpoint", "saveToMenu"]
GOLD = [1.0, 0.86, 0.45, 1.0]
TOP, STEP = 868, 50
FONT = 32


# The compact panel: two columns of four slots, each a row's name over its arrows.
PANEL_COLUMNS, PANEL_SLOTS = [480, 1440], [815, 615, 415, 215]
# The compact page: three columns of five slots.
PAGE_COLUMNS, PAGE_SLOTS = [320, 960, 1600], [860, 680, 500, 320, 140]
CELL = 124


def compact(obj, **values):
    """Gives `obj` a CompactLayout with `values` (position, scale, size, textSize, fontSize)."""
    comps = obj.setdefault("components", [])
    comps[:] = [c for c in comps if c["type"] != "CompactLayout"]
    comps.append(dict({"type": "CompactLayout"}, **values))
    return obj


def kid(obj, name):
    return next(k for k in obj["children"] if k["name"] == name)


def slot(columns, slots, i):
    return [columns[i // len(slots)], slots[i % len(slots)]]


def label(name, pos, size, text=None, localized=None, align="center", color=None, font=FONT):
    c = {"type": "TextLabel", "size": size, "fontSize": font, "align": align,
         "verticalAlign": "middle", "wrap": False}
    if color:
        c["color"] = color
    if text is not None:
        c["text"] = text
    comps = [c]
    if localized:
        comps.append({"type": "LocalizedText", "text": localized})
    return {"name": name, "position": pos, "components": comps}


def button(name, pos, size, op, arg=None, glyph=None, child=None):
    click = {"target": "../.." if name not in ("reset", "back") else "..",
             "component": "ControlOptions", "operation": op}
    if arg is not None:
        click["argument"] = arg
    o = {"name": name, "position": pos, "components": [
        {"type": "Image", "sprite": "ui/button", "size": size},
        {"type": "Button", "transition": "sprites", "pressedSprite": "ui/button_pressed",
         "onClick": [click]}]}
    kids = []
    if glyph is not None:
        kids.append(label("glyph", [0, 3], size, text=glyph, font=FONT + 4))
    if child is not None:
        kids.append(child)
    if kids:
        o["children"] = kids
    return o


def row_y(i):
    return TOP - i * STEP


def page():
    kids = [
        {"name": "backdrop", "position": [960, 540], "components": [
            {"type": "Image", "sprite": "ui/fade_black", "size": [1920, 1080],
             "color": [0.02, 0.04, 0.1, 1.0]}]},
        {"name": "panel", "position": [960, 545], "components": [
            {"type": "Image", "sprite": "ui/dialog_box", "size": [1500, 1010],
             "raycastTarget": False}]},
        label("title", [960, 1000], [1200, 70], localized="Bindings/title", font=52),
        label("keyboard", [1130, 918], [280, 50], localized="Bindings/keyboard", color=GOLD,
              font=28),
        label("gamepad", [1420, 918], [280, 50], localized="Bindings/gamepad", color=GOLD,
              font=28),
    ]
    rows = []
    for i, (name, text) in enumerate([("rumble", "Bindings/rumble"), ("speed", "Bindings/speed"),
                                      ("left handed", "Bindings/leftHanded")]):
        rows.append({"name": name, "position": [960, row_y(i)], "children": [
            label("label", [-330, 0], [560, 46], localized=text, align="left"),
            button("less", [90, 0], [70, 48], "Decrease", i, glyph="<"),
            label("value", [260, 0], [220, 48], text="", color=GOLD),
            button("more", [430, 0], [70, 48], "Increase", i, glyph=">")]})
    for a, action in enumerate(ACTIONS):
        rows.append({"name": action, "position": [960, row_y(3 + a)], "children": [
            label("label", [-330, 0], [560, 46], localized="Bindings/" + action, align="left"),
            button("key", [170, 0], [270, 46], "Listen", 2 * a,
                   child=label("label", [0, 2], [260, 46], text="")),
            button("button", [460, 0], [270, 46], "Listen", 2 * a + 1,
                   child=label("label", [0, 2], [260, 46], text=""))]})
    reset = button("reset", [960, row_y(13)], [420, 46], "Reset",
                   child=label("label", [0, 2], [400, 46], localized="Bindings/reset"))
    back = button("back", [960, row_y(14)], [420, 46], "Close",
                  child=label("label", [0, 2], [400, 46], localized="Bindings/back"))
    kids += rows + [reset, back]
    kids.append(label("cursor", [290, TOP], [60, 48], text="\u25b6", color=GOLD))
    kids.append(label("message", [960, 100], [1420, 48], text="", font=28))
    compact_page(kids, rows, reset, back)
    names = ["rumble", "speed", "left handed"] + ACTIONS + ["reset", "back"]
    return {
        "name": "controls page",
        "active": False,
        "components": [{
            "type": "ControlOptions",
            "keyCells": ["./%s/key/label" % a for a in ACTIONS],
            "buttonCells": ["./%s/button/label" % a for a in ACTIONS],
            "rumbleValue": "./rumble/value",
            "speedValue": "./speed/value",
            "leftHandedValue": "./left handed/value",
            "message": "./message",
            "rows": ["./" + n for n in names],
            "cursor": "./cursor",
            "click": "../click"}],
        "children": kids,
    }


def compact_page(kids, rows, reset, back):
    by = {k["name"]: k for k in kids}
    compact(by["panel"], size=[1910, 1075], position=[960, 540])
    compact(by["title"], position=[400, 1008], textSize=[760, 60], fontSize=46)
    compact(by["keyboard"], position=[1300, 1008], fontSize=34)
    compact(by["gamepad"], position=[1600, 1008], fontSize=34)
    for i, row in enumerate(rows):
        compact(row, position=slot(PAGE_COLUMNS, PAGE_SLOTS, i))
    for row in rows:
        compact(kid(row, "label"), position=[0, 85], textSize=[620, 44], fontSize=36)
        for name, x, w in (("less", -215, 150), ("more", 215, 150), ("key", -140, 270),
                           ("button", 140, 270)):
            if any(k["name"] == name for k in row["children"]):
                cell = compact(kid(row, name), position=[x, 0], size=[w, CELL])
                inner = kid(cell, "glyph" if name in ("less", "more") else "label")
                compact(inner, fontSize=52 if name in ("less", "more") else 40,
                        textSize=[w, 60])
        if any(k["name"] == "value" for k in row["children"]):
            compact(kid(row, "value"), position=[0, 0], textSize=[260, 60], fontSize=40)
    for i, b in enumerate((reset, back)):
        compact(b, position=slot(PAGE_COLUMNS, PAGE_SLOTS, len(rows) + i), size=[600, CELL])
        compact(kid(b, "label"), textSize=[580, 60], fontSize=40)
    compact(by["cursor"], position=[PAGE_COLUMNS[0] - 300, PAGE_SLOTS[0]], fontSize=36)
    compact(by["message"], position=[960, 38], textSize=[1880, 44], fontSize=34)


def compact_panel(by, rows):
    """The options panel's own rows, then back in the last slot."""
    compact(by["panel"], size=[1900, 1070], position=[960, 540])
    compact(by["title"], position=[960, 985], textSize=[1200, 70], fontSize=56)
    for i, name in enumerate(rows + ["controls"]):
        row = compact(by[name], position=slot(PANEL_COLUMNS, PANEL_SLOTS, i))
        compact(kid(row, "label"), position=[40, 104], textSize=[800, 60], fontSize=40)
        compact(kid(row, "value"), position=[0, 0])
        for name_, x in (("less", -300), ("more", 300)):
            if any(k["name"] == name_ for k in row["children"]):
                cell = compact(kid(row, name_), position=[x, 0], size=[150, CELL])
                compact(kid(cell, "glyph"), fontSize=64, textSize=[150, 100])
    back = compact(by["back"], position=slot(PANEL_COLUMNS, PANEL_SLOTS, len(rows) + 1),
                   size=[560, CELL])
    compact(kid(back, "label"), fontSize=56, textSize=[540, 100])
    compact(by["cursor"], position=[PANEL_COLUMNS[0] - 420, PANEL_SLOTS[0]])
    compact(by["hint"], position=[960, 95], textSize=[1800, 60], fontSize=36)


def controls_row(template):
    row = json.loads(json.dumps(template))
    row["name"] = "controls"
    for kid in row["children"]:
        for c in kid.get("components", []):
            if c["type"] == "LocalizedText":
                c["text"] = "Options/controls"
            if c["type"] == "Button":
                c["onClick"] = [{"target": "../..", "component": "OptionsMenu",
                                 "operation": "OpenControls"}]
    row["children"] = [k for k in row["children"] if k["name"] != "less"]
    return row


def main():
    with open(PREFAB, encoding="utf-8") as f:
        prefab = json.load(f)
    kids = [k for k in prefab["children"] if k["name"] not in ("controls", "controls page")]
    rows = ["music", "effects", "shake", "fullscreen", "touch size", "touch opacity"]
    by = {k["name"]: k for k in kids}
    for i, name in enumerate(rows):
        by[name]["position"][1] = 820 - 90 * i
    controls = controls_row(by["touch opacity"])
    controls["position"][1] = 820 - 90 * len(rows)
    kids.insert(kids.index(by["touch opacity"]) + 1, controls)
    by["cursor"]["position"][1] = 820
    compact_panel(by | {"controls": controls}, rows)
    kids.append(page())
    prefab["children"] = kids
    menu = next(c for c in prefab["components"] if c["type"] == "OptionsMenu")
    menu["values"] = ["./%s/value" % r for r in rows] + ["./controls/value"]
    menu["rows"] = ["./" + r for r in rows] + ["./controls", "./back"]
    menu["controlsPage"] = "./controls page"
    with open(PREFAB, "w", encoding="utf-8") as f:
        json.dump(prefab, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
