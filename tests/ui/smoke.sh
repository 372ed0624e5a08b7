#!/bin/bash
# The built program under a bare X server: still running after 5 seconds,
# then closed through its window as a user would, with exit code 0.
# usage: smoke.sh TEREV CLOSEWINDOW (run inside xvfb-run)
set -u
terev="$1"
closewindow="$2"

"$terev" &
pid=$!
sleep 5
if ! kill -0 "$pid" 2>/dev/null; then
  wait "$pid"
  echo "terev ended within 5 seconds, exit code $?"
  exit 1
fi
if ! "$closewindow" "Terev 1."; then
  kill "$pid"
  exit 1
fi
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "terev still running 10 seconds after the close"
  kill -9 "$pid"
  exit 1
fi
wait "$pid"
code=$?
echo "terev closed with exit code $code"
exit "$code"
