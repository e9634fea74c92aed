#!/usr/bin/env bash
# Builds the Debian packages from a build tree and checks them with lintian as Debian checks its
# own: no error and no warning, and every informational tag overridden with its reason in
# packaging/lintian-overrides-*. Then checks what lintian does not: the game depends on its data
# at the same version, the data is for every architecture, and the debug symbols are apart.
# Usage: packaging/check_packages.sh <build dir>
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# A maintainer only for this check: the packages are looked at and thrown away.
(cd "$build" && cpack -G DEB -B "$out" -D CPACK_PACKAGE_CONTACT="ostrel package check <check@ostrel.invalid>") >"$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log" >&2; exit 1; }
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
game="$out/quenmark_${version}_${arch}.deb"
data="$out/quenmark-data_${version}_all.deb"
dbgsym="$out/quenmark-dbgsym_${version}_${arch}.ddeb"
for f in "$game" "$data" "$dbgsym"; do
  [[ -f "$f" ]] || { echo "cpack made no $(basename "$f"): $(ls "$out")" >&2; exit 1; }
done

fail=0
field() { dpkg-deb -f "$1" "$2"; }
expect() {  # expect <what> <found> <wanted>
  if [[ "$2" != "$3" ]]; then
    echo "$1: $2, not $3" >&2
    fail=1
  fi
}
expect "quenmark-data's architecture" "$(field "$data" Architecture)" all
if [[ ", $(field "$game" Depends), " != *", quenmark-data (= $version), "* ]]; then
  echo "quenmark does not depend on quenmark-data (= $version): $(field "$game" Depends)" >&2
  fail=1
fi
data_files=$(dpkg-deb --fsys-tarfile "$data" | tar -t)
expect "files outside /usr/share in quenmark-data" \
  "$(grep -c -v -e '^\./usr/share/' -e '^\./usr/$' -e '^\./$' <<<"$data_files" || true)" 0
symbols=$(dpkg-deb -c "$dbgsym")
# The programs ship stripped; their symbols are in the dbgsym package under their build ids.
for program in ostrel ostrel-replay; do
  dpkg-deb --fsys-tarfile "$game" | tar -xO "./usr/bin/$program" >"$out/$program"
  if [[ "$(readelf -S "$out/$program")" == *.debug_info* ]]; then
    echo "$program is not stripped" >&2
    fail=1
  fi
  id=$(readelf -n "$out/$program" | sed -n 's/.*Build ID: \([0-9a-f]*\)/\1/p')
  if [[ -z "$id" || "$symbols" != *"/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"* ]]; then
    echo "no debug symbols for $program (build id $id) in $(basename "$dbgsym")" >&2
    fail=1
  fi
done
[[ $fail -eq 0 ]] || exit 1

# The debug symbols package is looked at under the name lintian knows.
cp "$dbgsym" "${dbgsym%.ddeb}.deb"
if ! lintian --pedantic --display-info --fail-on error,warning,info,pedantic \
     "$game" "$data" "${dbgsym%.ddeb}.deb"; then
  echo "lintian found the above in the packages" >&2
  exit 1
fi
echo "packages checked: $(cd "$out" && ls *.deb | tr '\n' ' ')"
