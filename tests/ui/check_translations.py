#!/usr/bin/env python3
"""Fails when a translatable text of the sources has no finished Russian
translation: collects the texts of the sources with lupdate into a copy of the
catalogue and lists every message whose
translation is missing or unfinished.

usage: check_translations.py LUPDATE LCONVERT SOURCE_DIR TRANSLATIONS_DIR WORK_DIR
(the catalogue is TRANSLATIONS_DIR/ru_RU.ts)
"""
import os
import subprocess
import sys
import xml.etree.ElementTree as ET


def main():
    lupdate, lconvert, sources, translations, work = sys.argv[1:6]
    catalogues = [os.path.join(translations, "ru_RU.ts")]
    os.makedirs(work, exist_ok=True)
    merged = os.path.join(work, "ru_RU.ts")
    command = [lconvert, "-target-language", "ru_RU"]
    for ts in catalogues:
        command += ["-i", ts]
    subprocess.run(command + ["-o", merged], check=True)
    subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none",
                    sources, "-ts", merged], check=True)

    missing = []
    for context in ET.parse(merged).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "unfinished"
            if kind in ("vanished", "obsolete"):
                continue
            text = "".join(translation.itertext()) if translation is not None else ""
            if kind == "unfinished" or not text.strip():
                missing.append("%s: %s" % (name, message.findtext("source")))
    for m in missing:
        print("not translated:", m)
    print("%d message(s) without a finished translation" % len(missing))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
