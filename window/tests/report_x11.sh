#!/bin/bash
# The real program on a real X server, as a user meets the report: started with field options it
# opens its window and calculates as a click does (a bad value's box); the print module is not
# loaded until Ctrl+P, which asks whom the report is for (typed with the keyboard alone, Tab
# between the boxes) and opens Qt's print preview in Hungarian; Ctrl+P there opens Qt's print
# dialog, which prints the report to the PDF file it offers, named after the client in the
# documents folder (no printer is reachable): one A4 page, titled after the client.
# Usage: testing/with-display.sh -- report_x11.sh <tarquen> [<print module it must load>]
# With SCREENSHOTS=<folder>, the screen with the details, the preview and the print dialog is
# saved there (print-details.png, print-preview.png, print-dialog.png), and the PDF printed
# (report.pdf). Exits 77 (skipped) only when a tool is missing.
set -u
program=${1:?usage: report_x11.sh <tarquen> [<print module>]}
module=${2:-}
for tool in xdotool timeout pdfinfo pdftotext; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no DISPLAY: run under testing/with-display.sh"; exit 1; }
if [ -n "${SCREENSHOTS:-}" ]; then
  command -v import >/dev/null || { echo "SKIP: import (imagemagick) not installed"; exit 77; }
fi

. "$(dirname "$0")/../../testing/x11_steps.sh"
# Whether the program has mapped a library whose path holds $1.
mapped() { grep -qF "$1" "/proc/$app_pid/maps"; }
# The screen once it has stopped changing: two shots in a row alike (a window draws its
# contents after it shows).
shot() {
  [ -n "${SCREENSHOTS:-}" ] || return 0
  still() {
    import -window root "$work/now.png"
    cmp -s "$work/now.png" "$work/before.png" && return 0
    mv "$work/now.png" "$work/before.png"
    return 1
  }
  rm -f "$work/before.png"
  poll_until 10 still || fail "the screen kept changing"
  mv "$work/now.png" "$SCREENSHOTS/$1"
}

# Qt's print dialog offers to print to a PDF file in the documents folder. No print server is
# reachable, so it offers nothing else and nothing reaches a real printer. The settings that
# remember the details are the work folder's too.
mkdir -p "$work/home/Documents"
HOME=$work/home XDG_CONFIG_HOME=$work/home/.config CUPS_SERVER=$work/no-cups.sock \
  LANG=hu_HU.UTF-8 LC_ALL=hu_HU.UTF-8 "$program" --area 2 --gas abc >"$work/app.log" 2>&1 &
app_pid=$!

step "started with --area 2 --gas abc: the window, then the box for the gas field"
main_window=$(xdo search --sync --onlyvisible --name '^Velmora - Tarquen$' | head -n1)
[ -n "$main_window" ] || fail "no window titled 'Velmora - Tarquen'"
box=$(xdo search --sync --onlyvisible --name '^HIBÁS ADAT$' | head -n1)
[ -n "$box" ] || fail "no box for the bad gas efficiency"
xdo windowfocus --sync "$box"
xdo key Return
poll_until 5 window_gone '^HIBÁS ADAT$' || fail "the box did not close"

step "Qt's print support is not loaded before a report is asked for"
mapped libQt6PrintSupport && fail "libQt6PrintSupport is loaded at start-up"
mapped tarquen-print && fail "the print module is loaded at start-up"

step "Ctrl+P asks whom the report is for; typed with Tab between the boxes, Enter goes on"
xdo windowfocus --sync "$main_window"
xdo key --clearmodifiers ctrl+p
details=$(xdo search --sync --onlyvisible --name '^A jelentés adatai$' | head -n1)
[ -n "$details" ] || fail "no window titled 'A jelentés adatai'"
xdo windowfocus --sync "$details"
# ASCII only: xdotool types other letters by changing the keyboard map as it goes, which the
# program may read a moment late (the window's test types Hungarian letters).
xdo type --delay 20 'Kovacs Anna'
xdo key Tab
xdo type --delay 20 'Budaors'
xdo key Tab
xdo type --delay 20 'Szabo Peter'
xdo key Tab
xdo type --delay 20 'Elso sor'
xdo key Return
xdo type --delay 20 'Masodik sor'
shot print-details.png
xdo key alt+g
xdo key Return

step "the print preview, in Hungarian, titled after the client"
preview=$(xdo search --sync --onlyvisible --name '^Nyomtatási kép: Napkollektoros megtakarítás – Kovacs Anna$' | head -n1)
[ -n "$preview" ] || fail "no window titled 'Nyomtatási kép: Napkollektoros megtakarítás – Kovacs Anna'"
mapped libQt6PrintSupport || fail "libQt6PrintSupport is not loaded after Ctrl+P"
if [ -n "$module" ]; then
  mapped "$module" || fail "the program did not load $module: $(grep tarquen-print "/proc/$app_pid/maps")"
fi
shot print-preview.png

step "Ctrl+P again, in the preview, opens Qt's print dialog"
xdo windowfocus --sync "$preview"
xdo key --clearmodifiers ctrl+p
dialog=$(xdo search --sync --onlyvisible --name '^Nyomtatás$' | head -n1)
[ -n "$dialog" ] || fail "no window titled 'Nyomtatás'"
shot print-dialog.png

step "Return prints the report to the PDF file offered: the client's, in the documents folder"
xdo windowfocus --sync "$dialog"
xdo key Return
pdf="$work/home/Documents/Tarquen – Kovacs Anna – $(date +%F).pdf"
pdf_written() { [ -s "$pdf" ] && pdfinfo "$pdf" >/dev/null 2>&1; }
poll_until 10 pdf_written
info=$(pdfinfo "$pdf" 2>&1) || fail "no report printed to $pdf: $info"
grep -qx 'Pages: *1' <<<"$info" || fail "not one page: $info"
grep -q '^Page size:.*(A4)$' <<<"$info" || fail "not A4: $info"
grep -qx 'Title: *Napkollektoros megtakarítás – Kovacs Anna' <<<"$info" ||
  fail "not titled after the client: $info"
grep -qx 'Author: *Szabo Peter' <<<"$info" || fail "not by who prepared it: $info"
text=$(pdftotext -raw "$pdf" -)
grep -qx 'Összes megtakarítható hőenergia 4,32 GJ/év' <<<"$text" ||
  fail "the printed report is not the last calculation: $text"
grep -qx 'Megjegyzés Elso sor' <<<"$text" && grep -qx 'Masodik sor' <<<"$text" ||
  fail "the note is not on the report: $text"
[ -z "${SCREENSHOTS:-}" ] || cp "$pdf" "$SCREENSHOTS/report.pdf"

xdo search --sync --onlyvisible --name '^Velmora - Tarquen$' >/dev/null
alt_k_ends_the_program "$main_window"
