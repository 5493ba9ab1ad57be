#!/usr/bin/env bash
# Peak memory (maximum resident set size, from /usr/bin/time -v) of the clock and the skin tool for
# pictures whose headers claim more than a skin may hold, beside the same runs on the shipped skins:
#   - a 54-byte Main.bmp whose header claims 16384 x 4096 pixels
#   - a Sprites.bmp of 8192 x 8192 pixels (a whole file, sparse)
#   - a theme whose clock-face.svg of about 1.2 MB holds a 20000 x 20000 PNG
#   - a Main.bmp of 1 GiB, sparse, behind a good picture (render only)
#   - a theme whose blurred second hand is 400 x 400 on a face of 10 x 10 (24 pixels a unit)
# usage: scripts/hostile-size-figures.sh [BUILD]   (default build/default)
set -euo pipefail
build=${1:-build/default}
tool=$build/zuboclock-skin
clock=$build/zuboclock
skins="$build/device-template/My Documents/ZuboClock/skins"
themes=$(dirname "$0")/../themes

work=$(mktemp -d /tmp/zubo-figures-XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config \
  XDG_RUNTIME_DIR=$work/run TMPDIR=$work/tmp
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$TMPDIR"
chmod 700 "$XDG_RUNTIME_DIR"

# The 54 header bytes of a 24-bit BMP of WIDTH x HEIGHT pixels.
header() {
  python3 -c 'import struct, sys; w, h = int(sys.argv[1]), int(sys.argv[2]); sys.stdout.buffer.write(
    b"BM" + struct.pack("<IHHIIiiHHIIiiII", 0, 0, 0, 54, 40, w, h, 1, 24, 0, 0, 0, 0, 0, 0))' "$1" "$2"
}
skin() {  # NAME: a copy of Classic
  mkdir -p "$work/$1"
  cp "$skins/Classic/Main.bmp" "$skins/Classic/Sprites.bmp" "$work/$1/"
  echo "$work/$1"
}
peak() {  # LABEL COMMAND...: the command's peak memory in MB and how it ended
  local label=$1 status=0
  shift
  /usr/bin/time -v -o "$work/time" "$@" > /dev/null 2> "$work/err" || status=$?
  local kb
  kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
  printf '%-52s %7.1f MB  status %d  %s\n' "$label" "$(echo "$kb / 1024" | bc -l)" "$status" \
    "$(grep -v '^Command' "$work/err" | head -1 | cut -c1-60)"
}

classic=$(skin classic)
huge_main=$(skin huge-main)
header 16384 4096 > "$huge_main/Main.bmp"
huge_sheet=$(skin huge-sheet)
header 8192 8192 > "$huge_sheet/Sprites.bmp"
truncate -s $((54 + 8192 * 8192 * 3)) "$huge_sheet/Sprites.bmp"
sparse=$(skin sparse)
truncate -s 1G "$sparse/Main.bmp"

theme=$work/theme
cp -r "$themes/zenith" "$theme"
python3 - "$theme/clock-face.svg" <<'PY'
import base64, struct, sys, zlib
side = 20000
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
pack = zlib.compressobj(9)
row = b"\0" + b"\xff" * (side * 3)
idat = b"".join(pack.compress(row) for _ in range(side)) + pack.flush()
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0)) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")
with open(sys.argv[1], "w") as svg:
    svg.write('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><image width="100" height="100" '
              'href="data:image/png;base64,' + base64.b64encode(png).decode() + '"/></svg>\n')
PY
echo "clock-face.svg with a 20000 x 20000 PNG: $(stat -c %s "$theme/clock-face.svg") bytes"
blurred=$work/blurred
cp -r "$themes/zenith" "$blurred"
echo '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><circle cx="5" cy="5" r="5"/></svg>' \
  > "$blurred/clock-face.svg"
echo '<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400"><filter id="f"><feGaussianBlur
  stdDeviation="0.01"/></filter><rect x="-200" y="-200" width="400" height="400" fill="red" filter="url(#f)"/></svg>' \
  > "$blurred/clock-second-hand.svg"

device() {  # SKIN: a device whose chosen skin is a copy of SKIN
  rm -rf "$work/device"
  mkdir -p "$work/device/My Documents/ZuboClock/skins"
  echo program > "$work/device/My Documents/ZuboClock/ZuboClock.exe"
  echo 1 > "$work/device/My Documents/ZuboClock/skins/ZuboClockData"
  cp -r "$1" "$work/device/My Documents/ZuboClock/skins/skin"
  echo "$work/device"
}
shot=$work/shot.png
for case in "shipped Classic:$classic" "Main.bmp claiming 16384 x 4096:$huge_main" \
            "Sprites.bmp of 8192 x 8192:$huge_sheet"; do
  label=${case%%:*} folder=${case#*:}
  peak "clock, $label" "$clock" --headless --mute --device "$(device "$folder")" --screenshot "$shot"
  peak "check, $label" "$tool" check "$folder"
  peak "render, $label" "$tool" render "$folder" "$shot"
done
peak "render, sparse Main.bmp of 1 GiB" "$tool" render "$sparse" "$shot"
peak "import, shipped Zenith theme" "$tool" import "$themes/zenith" "$work/zenith-skin"
peak "import, face holding a 20000 x 20000 PNG" "$tool" import "$theme" "$work/png-skin"
peak "import, a blurred hand of 9600 x 9600 pixels" "$tool" import "$blurred" "$work/blurred-skin"
