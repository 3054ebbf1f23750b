#!/usr/bin/env bash
# Writes corpus_tags.txt: every (directory, tag) that exiftool reports in the directories of
# the extended analysis for the photographs of a corpus, so that the dictionary test can
# check the tag dictionary against an independent reader without running it.
#   make_corpus_tags.sh CORPUS_DIR > corpus_tags.txt
set -euo pipefail
corpus=${1:?usage: make_corpus_tags.sh CORPUS_DIR}
exiftool -n -a -G1 -s -D -j -r "$corpus" 2>/dev/null | python3 -c '
import json, sys
groups = {"IFD0": "Ifd0", "IFD1": "Ifd1", "ExifIFD": "Exif", "GPS": "Gps", "InteropIFD": "Interop"}
seen = set()
for photo in json.load(sys.stdin):
    for key, value in photo.items():
        group, _, name = key.partition(":")
        if group in groups and isinstance(value, dict) and isinstance(value.get("id"), int):
            seen.add((groups[group], value["id"], name))
print("# directory tag name: the tags exiftool reports in the corpus photographs")
for kind, tag, name in sorted(seen):
    print(f"{kind} 0x{tag:04X} {name}")
'
