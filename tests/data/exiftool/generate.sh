#!/usr/bin/env bash
# Writes exiftool's reading of the five directories of each corpus photograph, one JSON
# file per photograph beside this script, named after its path in the corpus with ".json"
# added (formats/ too: the files of other containers): the answers
# that the JSON tests compare exif-report --json with, so that the tests need no exiftool.
#
#   tests/data/exiftool/generate.sh CORPUS_DIR
#
# -n numbers as stored (no print conversion), -G1 the directory of each tag, -a duplicates
# too, -D each tag's number.
set -euo pipefail
corpus=${1:?usage: generate.sh CORPUS_DIR}
out=$(cd "$(dirname "$0")" && pwd)
cd "$corpus"
find . -type f ! -name '*.md' | sed 's|^\./||' | sort |
  while read -r photo; do
    mkdir -p "$out/$(dirname "$photo")"
    exiftool -n -j -G1 -a -D -IFD0:all -IFD1:all -ExifIFD:all -GPS:all -InteropIFD:all \
      "$photo" >"$out/$photo.json"
  done
