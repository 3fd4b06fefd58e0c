#!/usr/bin/env python3
"""Refreshes a copy of the Japanese translation from the sources, as the update_translations
target does, and fails when the refresh would drop a unit that has a translation or leave a unit
without one: a text the code looks up in a way lupdate cannot see would lose its translation at
the next refresh. Usage: scripts/check-translations.py [LUPDATE]"""
import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TS = os.path.join(ROOT, "share", "translations", "dialmap_ja.ts")


def units(path):
    """{(context, source, plural): (translated, finished)}"""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            texts = [t.text for t in translation.iter("numerusform")] if translation is not None else []
            text = translation.text if translation is not None else None
            translated = bool(text and text.strip()) or any(t and t.strip() for t in texts)
            key = (name, message.findtext("source"), message.get("numerus") == "yes")
            found[key] = (translated, kind not in ("unfinished", "vanished", "obsolete"))
    return found


def main():
    lupdate = sys.argv[1] if len(sys.argv) > 1 else shutil.which("lupdate") or "/usr/lib/qt6/bin/lupdate"
    if not os.path.exists(lupdate) and not shutil.which(lupdate):
        print("translations: lupdate not found, check skipped")
        return 0
    with tempfile.TemporaryDirectory() as work:
        copy = os.path.join(work, "dialmap_ja.ts")
        shutil.copy(TS, copy)
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none",
                        "-I", os.path.join(ROOT, "src"), os.path.join(ROOT, "src", "gui"),
                        "-ts", copy], check=True, stdout=subprocess.DEVNULL)
        before = units(TS)
        after = units(copy)
    faults = []
    for key, (translated, finished) in sorted(before.items()):
        if translated and finished and key not in after:
            faults.append("lost at the next refresh: %s: %r" % (key[0], key[1]))
    for key, (translated, finished) in sorted(after.items()):
        if not translated or not finished:
            faults.append("no translation: %s: %r" % (key[0], key[1]))
    for fault in faults:
        print(fault)
    if faults:
        print("translations: %d fault(s); refresh with `cmake --build build --target "
              "update_translations` and translate (see README.md)" % len(faults))
        return 1
    print("translations: %d units, every one kept and translated" % len(after))
    return 0


if __name__ == "__main__":
    sys.exit(main())
