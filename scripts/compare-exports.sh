#!/bin/sh
# Compares every file of two export folders (written by export_golden of two
# builds) with cmp and prints a table; exits 1 when any file differs or is
# missing on one side.
#
#   scripts/compare-exports.sh <old-folder> <new-folder>
set -u
if [ $# -ne 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
    echo "usage: $0 <old-folder> <new-folder>" >&2
    exit 2
fi
old=$1
new=$2
status=0
printf '%-24s %12s %12s  %s\n' file old-bytes new-bytes result
for name in $( (cd "$old" && find . -maxdepth 1 -type f ! -name DONE; cd "$new" && find . -maxdepth 1 -type f ! -name DONE) \
               | sed 's|^\./||' | sort -u); do
    o="$old/$name"
    n="$new/$name"
    osize=-
    nsize=-
    [ -f "$o" ] && osize=$(wc -c < "$o" | tr -d ' ')
    [ -f "$n" ] && nsize=$(wc -c < "$n" | tr -d ' ')
    if [ ! -f "$o" ]; then
        result="only in new"
        status=1
    elif [ ! -f "$n" ]; then
        result="only in old"
        status=1
    elif cmp -s "$o" "$n"; then
        result=identical
    else
        result="DIFFERS: $(cmp "$o" "$n" 2>&1 | sed 's|^.*differ: ||')"
        status=1
    fi
    printf '%-24s %12s %12s  %s\n' "$name" "$osize" "$nsize" "$result"
done
if [ $status -eq 0 ]; then
    echo "all files identical"
else
    echo "some files differ"
fi
exit $status
