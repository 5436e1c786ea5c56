#!/bin/sh
# Builds the Debian package again, later, from the source reached by another path into another folder, and checks
# that it is the same bytes as the package built before; where it is not, says what differs.
# Usage: reproducible.sh SOURCE_DIR PACKAGES_DIR WORK_DIR   (PACKAGES_DIR holds the package built first)
set -eu
. "$(dirname "$0")/lib.sh"
need dpkg-deb ar cmp readelf
source_dir=$(cd "$1" && pwd)
first=$(the_package "$2")
work=$3

# The first build's folders are not these, and a second at least has passed since its files were written.
rm -rf "$work"
mkdir -p "$work"
ln -s "$source_dir" "$work/source-by-another-path"
sleep 1
log=$work/build.log
status=0
second=$(sh "$source_dir/packaging/build-deb" "$work/source-by-another-path" "$work/second-build" 2>"$log") || status=$?
[ "$status" -eq 77 ] && skip "$(cat "$log")"
[ "$status" -eq 0 ] || { cat "$log" >&2; fail "the second package build failed"; }

if cmp -s "$first" "$second"; then
    echo "reproducible: $(basename "$first") built twice is the same $(wc -c <"$first") bytes," \
        "sha256 $(sha256sum <"$first" | cut -d' ' -f1)"
    exit 0
fi

# What differs: the archive's members and their times, then the control fields, the files' times and modes,
# and the files themselves, with the program's build ID.
echo "first:  $first" >&2
echo "second: $second" >&2
cmp -l "$first" "$second" | head -n 5 >&2 || true
say_diff() {
    printf '%s\n' "$2" >"$work/a" && printf '%s\n' "$3" >"$work/b"
    diff -u "$work/a" "$work/b" >"$work/diff" || { echo "--- $1 differ:" >&2; head -n 40 "$work/diff" >&2; }
}
say_diff "the archive's members" "$(ar tv "$first")" "$(ar tv "$second")"
say_diff "the control fields" "$(dpkg-deb -I "$first")" "$(dpkg-deb -I "$second")"
say_diff "the files' listings" "$(dpkg-deb -c "$first")" "$(dpkg-deb -c "$second")"
dpkg-deb -x "$first" "$work/first-files"
dpkg-deb -x "$second" "$work/second-files"
(cd "$work/first-files" && find . -type f) | LC_ALL=C sort | while read -r file; do
    cmp -s "$work/first-files/$file" "$work/second-files/$file" && continue
    echo "--- $file differs" >&2
    case $(head -c 4 "$work/first-files/$file" | od -An -c | tr -d ' ') in
        177ELF) say_diff "its build IDs" "$(readelf -n "$work/first-files/$file" | grep 'Build ID')" \
                    "$(readelf -n "$work/second-files/$file" | grep 'Build ID')" ;;
    esac
done
fail "two builds of the same source give two different packages"
