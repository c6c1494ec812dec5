#!/bin/sh
# Fails when a part of the desktop platform reaches into one it must not: some symbol that the
# objects of `user` need is one that an archive of `others` defines.  Weak definitions (inline
# functions, templates) are every user's own copy and are not counted.
# Usage: parts_apart.sh NM "what is kept apart" user.a others.a...
set -eu
nm=$1 rule=$2 user=$3
shift 3
needed=$(mktemp) defined=$(mktemp)
trap 'rm -f "$needed" "$defined"' EXIT
"$nm" -u "$user" | awk 'NF == 2 && $1 == "U" { print $2 }' | sort -u >"$needed"
for archive in "$@"; do
  "$nm" -g --defined-only "$archive" | awk 'NF == 3 && $2 ~ /^[TDBRC]$/ { print $3 }'
done | sort -u >"$defined"
crossing=$(comm -12 "$needed" "$defined")
if [ -n "$crossing" ]; then
  echo "$(basename "$user") reaches past its part ($rule):" >&2
  echo "$crossing" | c++filt | sed 's/^/  /' >&2
  exit 1
fi
