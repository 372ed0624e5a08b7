#!/bin/bash
# The built program under a bare X server: its window is shown and the
# program still runs, then it is closed through its window as a user would,
# with exit code 0.
# usage: smoke.sh TEREV CLOSEWINDOW (run inside xvfb-run)
set -u
terev="$1"
closewindow="$2"
title="Terev 1."

running() {
  kill -0 "$pid" 2>/dev/null
}

# Waits up to $1 seconds for the program to end; true if it did.
ended_within() {
  local until=$((SECONDS + $1))
  while running && [ "$SECONDS" -lt "$until" ]; do
    sleep 0.1
  done
  ! running
}

"$terev" &
pid=$!

# The window, polled for up to 60 seconds.
shown=0
until=$((SECONDS + 60))
while [ "$SECONDS" -lt "$until" ]; do
  running || break
  if "$closewindow" --find "$title"; then
    shown=1
    break
  fi
  sleep 0.1
done
if ! running; then
  wait "$pid"
  echo "terev ended before its window was shown, exit code $?"
  exit 1
fi
if [ "$shown" -ne 1 ]; then
  echo "no window titled \"$title...\" within 60 seconds"
  kill -9 "$pid"
  exit 1
fi

# A close the program does not take yet (still starting up) is asked again,
# for up to 10 seconds in all; a window already gone is closing.
closed=0
for _ in $(seq 5); do
  "$closewindow" "$title" 2>/dev/null
  if ended_within 2; then
    closed=1
    break
  fi
done
if [ "$closed" -ne 1 ]; then
  running && kill -9 "$pid"
  echo "terev still running 10 seconds after the close"
  exit 1
fi
wait "$pid"
code=$?
echo "terev closed with exit code $code"
exit "$code"
