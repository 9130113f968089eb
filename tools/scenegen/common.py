"""Shared building blocks of the scene generator: ids, objects, components,
references and the file writer. Every module of the generator builds its part
of the scenes from these, so ids are handed out in one place per file."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets")

# Logical buttons (the input layer's ZelkButton), by the names scene files use.
BACK, ACTION, DPAD_DOWN, DPAD_UP, DPAD_LEFT, DPAD_RIGHT = "Back", "Action", "DPadDown", "DPadUp", "DPadLeft", "DPadRight"
VELOCITY_CHANGE, MENU = "VelocityChange", "Menu"


class Ids:
    def __init__(self, start=1):
        self.next = start

    def __call__(self):
        i = self.next
        self.next += 1
        return i


def obj(ids, name, components=(), children=(), **extra):
    o = {"id": ids(), "name": name}
    o.update(extra)
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def ref(o):
    return {"object": o["id"]}


def cref(o, type_name):
    return {"component": [o["id"], type_name]}


def camera(**fields):
    return comp("Camera", **fields)


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print(rel)
