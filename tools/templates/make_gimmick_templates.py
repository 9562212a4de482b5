#!/usr/bin/env python3
"""Writes the box gimmick templates into resources/Gimmicks/.

One template per body name of the monster table's gimmick rows (ids from 91001): a
crate or pot that shatters into pieces when hit. A joker spawner copies them and sets
the gimmick's row id and its joker mark.

Run it after make_tables.py, then run table_check.
"""
import os
import sys

from make_unit_templates import load_rows, write

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "scenes"))
from gimmick_objects import DESTRUCT, gimmick  # noqa: E402

FIRST_GIMMICK_ID = 91001


def template(name):
    ids = iter(range(1, 1000))
    return dict(objects=gimmick(lambda: next(ids), name, DESTRUCT))


def main():
    for name in sorted({row["body"] for row in load_rows("monster_table", "monsters") if row["id"] >= FIRST_GIMMICK_ID}):
        write("Gimmicks/" + name, template(name))


if __name__ == "__main__":
    main()
