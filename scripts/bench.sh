#!/usr/bin/env bash
# Every speed and memory figure of the project next to its goal, in one run of a few
# minutes. Run by hand, not in CI:
#   scripts/bench.sh [BUILD_DIR]    (default build-bench, a Release build)
# - exif-report over many files against the floor (reading each file's first 10000 bytes and
#   nothing else), both forms, stdout to /dev/null and to a file; exiv2 -pa and exiftool
#   (installed when missing) against exif-report;
# - exif-report --extended (names and decoded section) and --json against the standard
#   report, and exiv2 -pa and exiftool -j -lang ja against --json;
# - the main window on the worst-case report: time to screen, peak memory, time to PDF; and
#   on the extended analysis's worst case, against it;
# - the fuzz targets' inputs per second under the sanitizers (scripts/fuzz.sh).
# The contenders run interleaved, run after run, and each figure is the median of its runs,
# so that a busy machine slows all of them alike; the ratios are what to read.
# - exif-report -x per file on each format of formats/ (HEIF, AVIF, TIFF, WebP, PNG) against
#   exiv2 -pa on the same files, next to the floor of each (opening the file and reading the
#   bytes that exif-report -x reads, with as many reads, and nothing else) and the most that
#   exif-report could be faster than exiv2, were it as fast as that floor (FORMATS_ONLY=1:
#   this part alone).
# Settings: COPIES (500 copies of each corpus photo), FORMAT_COPIES (1000), RUNS (11),
# FUZZ_SECONDS (20), CORPUS (the folder of photographs, tests/data/photos by default).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-bench}
copies=${COPIES:-500}
runs=${RUNS:-11}
fuzz_seconds=${FUZZ_SECONDS:-20}
corpus=${CORPUS:-tests/data/photos}

# The build's packages and the two peers that exif-report is compared against.
scripts/setup.sh exiv2 libimage-exiftool-perl

launcher=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$PWD")}
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target exif-report read_floor window_bench >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The extended analysis on the files of each other format (formats/ of the corpus): the time
# per file of exif-report -x next to exiv2 -pa on the same copies, median of the runs, in
# elapsed time and in processor time (user + system, which a busy machine does not inflate).
# The floor reads what exif-report -x reads: exiv2 over the floor is the most that any
# exif-report could reach on that file, however little time its analysis took.
median_ms() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
format_copies=${FORMAT_COPIES:-1000}
echo "Extended analysis per format: $format_copies copies of each file, median of $runs runs;"
echo "time per file, elapsed (processor time in brackets)"
printf '%-20s %22s %22s %22s %16s %16s   %s\n' "file" "exif-report -x" "exiv2 -pa" "floor" \
  "ratio" "exiv2 / floor" "goal"
# Runs the command; prints "elapsed processor" in microseconds. A run of 1000 small files
# takes about 15 ms, so the elapsed time is read from the microsecond clock: the time
# keyword's milliseconds would make each figure up to 7% wrong. The processor time has
# only milliseconds.
timed() {
  local start end user system
  TIMEFORMAT='%3U %3S'
  start=${EPOCHREALTIME/[^0-9]/}
  { time "$@" >/dev/null 2>&1; } 2>"$work/processor"
  end=${EPOCHREALTIME/[^0-9]/}
  read -r user system <"$work/processor"
  awk -v r="$((end - start))" -v u="$user" -v s="$system" \
    'BEGIN {printf "%d %d\n", r, (u + s) * 1e6}'
}
for original in "$corpus"/formats/*; do
  name=$(basename "$original")
  mkdir -p "$work/formats/$name"
  for ((i = 0; i < format_copies; i++)); do cp "$original" "$work/formats/$name/$i-$name"; done
  copies_of=("$work/formats/$name"/*)
  cat "${copies_of[@]}" >/dev/null
  ours="" ours_cpu="" theirs="" theirs_cpu="" floor="" floor_cpu=""
  for ((r = 0; r < runs; r++)); do
    read -r real processor < <(timed "$build/cli/exif-report" -x "${copies_of[@]}")
    ours+="$real " ours_cpu+="$processor "
    read -r real processor < <(timed "$build/bench/read_floor" --extended "${copies_of[@]}")
    floor+="$real " floor_cpu+="$processor "
    if command -v exiv2 >/dev/null; then
      read -r real processor < <(timed exiv2 -pa "${copies_of[@]}")
      theirs+="$real " theirs_cpu+="$processor "
    fi
  done
  per_file() { awk -v u="$1" -v c="$2" -v n="$format_copies" 'BEGIN {printf "%.1f (%.1f) us", u / n, c / n}'; }
  quotient() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1fx", a / (b < 1 ? 1 : b)}'; }
  a=$(median_ms "$ours") ac=$(median_ms "$ours_cpu") b=$(median_ms "$theirs") bc=$(median_ms "$theirs_cpu")
  f=$(median_ms "$floor") fc=$(median_ms "$floor_cpu")
  printf '%-20s %22s %22s %22s %16s %16s   %s\n' "$name" "$(per_file "$a" "$ac")" \
    "$(per_file "${b:-0}" "${bc:-0}")" "$(per_file "$f" "$fc")" \
    "$(quotient "${b:-0}" "$a") ($(quotient "${bc:-0}" "$ac"))" \
    "$(quotient "${b:-0}" "$f") ($(quotient "${bc:-0}" "$fc"))" ">= 20x"
  rm -rf "$work/formats/$name"
done
echo
[[ ${FORMATS_ONLY:-0} == 1 ]] && exit 0

for ((i = 0; i < copies; i++)); do
  for photo in "$corpus"/*.jpg; do
    cp "$photo" "$work/$i-$(basename "$photo")"
  done
done
files=("$work"/*.jpg)
cat "${files[@]}" >/dev/null # every contender reads from the page cache
report="$build/cli/exif-report"

# The contenders, each run straight from this shell on all the files.
names=(floor sjis_null sjis_file utf8_null utf8_file extended_null json_null)
command -v exiv2 >/dev/null && names+=(exiv2)
run() {
  case $1 in
    floor) "$build/bench/read_floor" "${files[@]}" >/dev/null ;;
    sjis_null) "$report" --sjis "${files[@]}" >/dev/null 2>&1 ;;
    sjis_file) "$report" --sjis "${files[@]}" >"$work/out" 2>/dev/null ;;
    utf8_null) "$report" "${files[@]}" >/dev/null 2>&1 ;;
    utf8_file) "$report" "${files[@]}" >"$work/out" 2>/dev/null ;;
    extended_null) "$report" --extended "${files[@]}" >/dev/null 2>&1 ;;
    json_null) "$report" --json "${files[@]}" >/dev/null 2>&1 ;;
    exiv2) exiv2 -pa "${files[@]}" >/dev/null 2>&1 ;;
  esac
}
# Each run's elapsed time and the processor time (user + system) of the command: on a busy
# machine the elapsed times wait for the processor, the processor times do not.
declare -A times cpu
TIMEFORMAT='%3R %3U %3S'
for ((r = 0; r < runs; r++)); do
  for name in "${names[@]}"; do
    # refused files make exif-report exit with 1
    read -r real user system < <({ time run "$name" || true; } 2>&1 >/dev/null)
    times[$name]+="$(awk -v r="$real" 'BEGIN {printf "%d", r * 1000000}') "
    cpu[$name]+="$(awk -v u="$user" -v s="$system" 'BEGIN {printf "%d", (u + s) * 1000000}') "
  done
done
median_of() { tr ' ' '\n' <<<"$1" | grep . | sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / (b < 1 ? 1 : b) }'; }
declare -A median median_cpu
for name in "${names[@]}"; do
  median[$name]=$(median_of "${times[$name]}")
  median_cpu[$name]=$(median_of "${cpu[$name]}")
done
# "elapsed ratio (processor-time ratio)" of two contenders.
ratios() { echo "$(ratio "${median[$1]}" "${median[$2]}")x ($(ratio "${median_cpu[$1]}" "${median_cpu[$2]}")x)"; }

row() { printf '%-48s %12s   %s\n' "$1" "$2" "$3"; }
echo "${#files[@]} files ($copies copies of each photo in $corpus), median of $runs interleaved runs"
echo
echo "Ratios: elapsed time (processor time in brackets)."
echo
row "figure" "value" "goal"
row "floor: read 10000 bytes of each file" "$(awk -v u="${median[floor]}" 'BEGIN {printf "%.1f ms", u / 1000}')" ""
row "exif-report --sjis / floor, stdout /dev/null" "$(ratios sjis_null floor)" "<= 1.6x"
row "exif-report --sjis / floor, stdout to a file" "$(ratios sjis_file floor)" "<= 1.6x"
row "exif-report (UTF-8) / floor, stdout /dev/null" "$(ratios utf8_null floor)" "<= 1.6x"
row "exif-report (UTF-8) / floor, stdout to a file" "$(ratios utf8_file floor)" "<= 1.6x"
row "exif-report --extended / exif-report (UTF-8)" "$(ratios extended_null utf8_null)" "<= 2x"
row "exif-report --json / exif-report (UTF-8)" "$(ratios json_null utf8_null)" "<= 2.5x"
if [[ -n "${median[exiv2]:-}" ]]; then
  row "exiv2 -pa / exif-report --sjis" "$(ratios exiv2 sjis_null)" ">= 10x"
  row "exiv2 -pa / exif-report --json" "$(ratios exiv2 json_null)" ">= 20x"
else
  row "exiv2 -pa / exif-report --sjis" "n/a" "exiv2 is not installed"
fi
if command -v exiftool >/dev/null; then
  # Far slower than the others: one run, on a tenth of the files.
  tenth=("${files[@]:0:$((${#files[@]} / 10))}")
  start=$(date +%s%N)
  exiftool "${tenth[@]}" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  row "exiftool / exif-report --sjis (a tenth of the files)" \
    "$(ratio "$(((end - start) / 1000 * 10))" "${median[sjis_null]}")x" "(for comparison)"
  start=$(date +%s%N)
  exiftool -j -lang ja "${tenth[@]}" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  row "exiftool -j -lang ja / exif-report --json (a tenth)" \
    "$(ratio "$(((end - start) / 1000 * 10))" "${median[json_null]}")x" ">= 300x"
fi

# The window: the figures of window_bench, one "name value" line each.
window=$(QT_QPA_PLATFORM=offscreen "$build/bench/window_bench" 5 2>/dev/null)
figure() { awk -v k="$1" '$1 == k {print $2}' <<<"$window"; }
row "window worst case: choosing to painted memo" "$(figure screen_ms) ms" "<= 150 ms"
row "window worst case: peak memory" "$(figure peak_mb) MB" "<= 60 MB"
row "window worst case: printing to PDF" "$(figure pdf_ms) ms" "<= 1200 ms"
# The extended analysis's worst case: its last figures are those of the larger report.
last() { awk -v k="$1" '$1 == k {v = $2} END {print v}' <<<"$window"; }
row "window extended worst case: choosing to painted memo" "$(last extended_screen_ms) ms" \
  "<= $(figure screen_ms) ms (standard)"
row "window extended worst case: peak memory" "$(last extended_peak_mb) MB" "(for comparison)"

# The fuzz targets: inputs per second from a run of FUZZ_SECONDS each.
fuzz=$(scripts/fuzz.sh "$fuzz_seconds" 2>&1 || true)
for target in fuzz_load fuzz_load_extended fuzz_containers fuzz_text_ops fuzz_print_cut; do
  rate=$(awk -v t="$target" '$1 == t' <<<"$fuzz" | grep -oE '\([0-9?]+/s\)' | tr -d '()' || true)
  goal=""
  [[ $target == fuzz_load ]] && goal=">= 300/s"
  row "$target inputs per second (sanitizers)" "${rate:-n/a}" "$goal"
done
