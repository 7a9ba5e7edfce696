#!/usr/bin/env bash
# Makes the pictures of the user guide again, docs/*.png, from the real
# program: the built ledgerpine on an X server of its own (Xvfb, a 1280 × 1024
# screen), driven with real key presses and clicks by xdotool, each window
# taken alone with ImageMagick's import, the printed page made from the PDF
# the print dialog writes, with pdftoppm. The program runs on a sample
# application folder in a temporary folder, with its clock standing at
# 2001/09/03 09:05:07 (--now), so the pictures come out the same every time.
#
#   tools/screenshots.sh [BUILD_FOLDER]     (default: build)
#
# The tools come with scripts/install-deps (xvfb, xdotool, imagemagick,
# poppler-utils). Nothing outside the temporary folder and docs/ is touched.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
program=$build/ledgerpine
docs=$root/docs

for tool in Xvfb xdotool import convert pdftoppm iconv; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshots.sh: $tool is missing (scripts/install-deps installs it)" >&2
    exit 1
  fi
done
if [ ! -x "$program" ]; then
  echo "screenshots.sh: no program at $program; build it first" >&2
  exit 1
fi

work=$(mktemp -d)
xvfb_pid=""
program_pid=""
cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "screenshots.sh: $*" >&2
  exit 1
}

# --- The sample application folder ------------------------------------------

# One counted field: a length byte, then text in MacJapanese (for these
# texts the same bytes as Shift_JIS), right-justified with blanks to width bytes.
field() {
  local width=$1 text
  text=$(printf '%s' "$2" | iconv -f UTF-8 -t SHIFT_JIS)
  local LC_ALL=C
  printf "\\x$(printf %02x "$width")%*s%s" $((width - ${#text})) '' "$text"
}

# A 160-byte slip record: date, debit amount, number, title, description,
# mark, credit number, title, amount; department 1.
record() {
  field 10 "$1"; field 14 "$2"; field 4 "$3"; field 12 "$4"; field 38 "$5"
  field 6 "$6"; field 4 "$7"; field 12 "$8"; field 14 "$9"
  field 2 1; field 31 ""; printf '\x01\r'
}

app=$work/app
home=$work/home
mkdir -p "$app/振替伝票データ/2000" "$app/振替伝票データ/2001" "$home/runtime"
chmod 700 "$home/runtime"
{
  record 2001/09/03 5,400 712 通信費 電話代　八月分 "" 104 普通預金 5,400
  record 2001/09/03 12,000 202 買掛金 買掛金支払 A-12 104 普通預金 12,000
  record 2001/09/03 3,240 715 事務用品費 事務用品購入 "" 101 現金 3,240
  record 2001/09/03 48,600 101 現金 現金売上 "" 501 売上高 48,600
  record 2001/09/03 880 711 旅費交通費 交通費 "" 102 小口現金 880
} > "$app/振替伝票データ/2001/振伝2001:09"
# The year before, for what the reports bring forward.
{
  record 2000/12/28 300,000 104 普通預金 売上入金 "" 501 売上高 300,000
  record 2000/12/28 150,000 101 現金 預金引き出し "" 104 普通預金 150,000
} > "$app/振替伝票データ/2000/振伝2000:12"

# --- The X server and the program ---------------------------------------------

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

(
  cd "$home"
  exec env QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" CUPS_SERVER="$home/no-print-server" \
    "$program" --app-dir "$app" --now 2001-09-03T09:05:07
) >"$work/program.log" 2>&1 &
program_pid=$!

# The first visible window of the program whose name matches the pattern
# and that is not the main window; waits up to 20 seconds. The windows are
# found by their class and their names read one by one: a window's old-style
# name (WM_NAME) may be empty, which xdotool's search by name goes by.
window() {
  local pattern=$1 id
  for _ in $(seq 200); do
    for id in $(xdotool search --onlyvisible --class '^ledgerpine$' 2>/dev/null || true); do
      if [ "$id" != "${main:-}" ] && [[ "$(xdotool getwindowname "$id" 2>/dev/null)" =~ $pattern ]]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  fail "no window named $pattern"
}

gone() {
  for _ in $(seq 200); do
    xdotool search --onlyvisible --class '^ledgerpine$' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  fail "window $1 did not close"
}

# Left, top, width and height of a window on the screen.
geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# A click at (x, y) of a window.
click_in() {
  local left top width height
  read -r left top width height < <(geometry "$1")
  xdotool mousemove $((left + $2)) $((top + $3)) click 1
}

# A picture made small for docs/name.png: no metadata, at most 256 colours
# (a window has far fewer), undithered so that text stays sharp.
small() {
  convert "$1" -strip -dither None -colors 256 "PNG8:$docs/$2.png"
  echo "docs/$2.png"
}

# The picture of a window alone, as docs/name.png.
take() {
  sleep 0.3
  import -window "$1" "$work/shot.png"
  small "$work/shot.png" "$2"
}

# The centre x of each menu title on the menu bar of the main window, found
# as the runs of dark pixels along the bar (the content under it is 930 high).
menu_titles() {
  local left top width height
  read -r left top width height < <(geometry "$main")
  # The pointer away from the bar, which highlights the title under it.
  xdotool mousemove $((left + width / 2)) $((top + height - 10))
  sleep 0.2
  import -window "$main" "$work/bar.png"
  convert "$work/bar.png" -crop "${width}x$((height - 930))+0+0" -colorspace gray -threshold 45% txt:- |
    awk -F'[,: ]+' 'NR > 1 && $0 ~ /#000000|black/ { dark[$1] = 1 }
      END { last = -100; start = -1
            for (x = 0; x <= 2000; x++) if (x in dark) { if (x - last > 8) { if (start >= 0) print int((start + last) / 2); start = x } last = x }
            if (start >= 0) print int((start + last) / 2) }'
}

# Opens menu number n (1 ファイル, 2 編集, 3 ヘルプ) and chooses its item-th command.
menu() {
  local x bar left top width height
  read -r left top width height < <(geometry "$main")
  bar=$((height - 930))
  x=$(menu_titles | sed -n "${1}p")
  [ -n "$x" ] || fail "no menu title $1"
  local before
  before=$(xdotool search --onlyvisible --class '^ledgerpine$' 2>/dev/null | sort)
  xdotool mousemove $((left + x)) $((top + bar / 2)) click 1
  # The menu is a window of its own: the keys wait for it.
  for _ in $(seq 100); do
    [ "$(xdotool search --onlyvisible --class '^ledgerpine$' 2>/dev/null | sort)" != "$before" ] && break
    sleep 0.1
  done
  for _ in $(seq "$2"); do xdotool key Down; done
  xdotool key Return
}

# Opens the main window's menu of letter menuLetter with Alt and chooses its
# item of letter itemLetter, as the keyboard does.
menu_key() {
  xdotool windowfocus --sync "$main" key "alt+$1"
  sleep 0.3
  xdotool key "$2"
}

main=""
calendar=$(window '^カレンダー')
main=$(window '^振替伝票$')
take "$calendar" calendar
xdotool windowfocus --sync "$calendar" key Return
gone "$calendar"

xdotool windowfocus --sync "$main"
take "$main" main-window
# The first key shows the first cell; a move to the debit account shows the
# account panel, one more the description panel.
xdotool key Down Right
take "$main" account-panel
xdotool key Right
take "$main" description-panel

menu_key e d # 編集 → 日付けの変更...
dialog=$(window '日付の変更')
take "$dialog" change-date
click_in "$dialog" $((286 + 35)) $((174 + 10)) # キャンセル
gone "$dialog"

xdotool windowfocus --sync "$main" key ctrl+t
dialog=$(window '^適用編集')
take "$dialog" description-editor
click_in "$dialog" $((386 + 40)) $((471 + 16)) # 終了
gone "$dialog"

xdotool windowfocus --sync "$main"
menu_key f e # ファイル → 書き出し...
dialog=$(window '^書き出し')
take "$dialog" export
xdotool windowfocus --sync "$dialog" key Escape
gone "$dialog"

xdotool windowfocus --sync "$main"
# 集計 → 勘定科目別集計..., by its letters; Return on its first line (cash)
# opens that account's ledger. Escape closes each.
menu_key r t
totals=$(window '^勘定科目別集計')
take "$totals" report-totals
xdotool windowfocus --sync "$totals" key Return
ledger=$(window '^元帳')
take "$ledger" report-ledger
xdotool windowfocus --sync "$ledger" key Escape
gone "$ledger"
xdotool windowfocus --sync "$totals" key Escape
gone "$totals"

menu_key h a # ヘルプ → Ledgerpineについて...
# The About box has no title of its own: the window takes the program's name.
dialog=$(window '^(振替伝票|ledgerpine)?$')
take "$dialog" about
xdotool windowfocus --sync "$dialog" key Return
gone "$dialog"

# Printed into a PDF by Qt's print dialog (no print server: print.pdf in
# the home folder), then the page as a picture.
xdotool windowfocus --sync "$main" key ctrl+p
dialog=$(window '^Print')
xdotool windowfocus --sync "$dialog" key Return
gone "$dialog"
for _ in $(seq 200); do
  [ -s "$home/print.pdf" ] && break
  sleep 0.1
done
[ -s "$home/print.pdf" ] || fail "no PDF was printed"
sleep 0.5
pdftoppm -png -r 72 -singlefile "$home/print.pdf" "$work/page"
small "$work/page.png" printed-page

xdotool windowfocus --sync "$main" key ctrl+q
for _ in $(seq 200); do
  kill -0 "$program_pid" 2>/dev/null || break
  sleep 0.1
done
