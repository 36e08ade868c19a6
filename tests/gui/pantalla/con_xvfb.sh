#!/bin/sh
# Runs a program on a real X server: Xvfb with one 1366 x 768 screen and the
# openbox window manager, so that windows get their frames as on a desktop.
# Exits 77 (test skipped) when Xvfb or openbox is not installed.
set -eu
[ $# -ge 1 ] || { echo "uso: con_xvfb.sh PROGRAMA [ARGUMENTOS...]" >&2; exit 2; }
if ! command -v Xvfb >/dev/null 2>&1 || ! command -v openbox >/dev/null 2>&1; then
  echo "falta Xvfb u openbox (paquetes xvfb y openbox)" >&2
  exit 77
fi
tmp=$(mktemp -d)
xpid=""; wpid=""
limpia() {
  [ -n "$wpid" ] && kill "$wpid" 2>/dev/null || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap limpia EXIT INT TERM
# Xvfb picks a free display and writes its number.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$tmp/pantalla" 2>"$tmp/xvfb.log" &
xpid=$!
i=0
while [ ! -s "$tmp/pantalla" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
[ -s "$tmp/pantalla" ] || { echo "Xvfb no arrancó" >&2; cat "$tmp/xvfb.log" >&2; exit 1; }
DISPLAY=":$(cat "$tmp/pantalla")"
export DISPLAY
openbox >/dev/null 2>&1 &
wpid=$!
sleep 1
QT_QPA_PLATFORM=xcb "$@"
