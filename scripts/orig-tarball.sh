#!/bin/sh
# Writes OUT_DIR/zuboclock_VERSION.orig.tar.gz, the upstream tarball that debian/ is built on: the
# files of the checkout SOURCE_DIR that git tracks or would track (as they are now, never ignored ones
# such as build/), without debian/. The same files give the same bytes: names sorted, owners and
# times fixed to the release's date.
set -eu
usage="usage: scripts/orig-tarball.sh SOURCE_DIR OUT_DIR"
source=${1:?$usage}
out=${2:?$usage}
version=$(sed -n '1s/^zuboclock (\([^)]*\)).*/\1/p' "$source/packaging/changelog")
epoch=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Timestamp)
[ -n "$version" ] || { echo "orig-tarball.sh: no version in $source/packaging/changelog" >&2; exit 1; }
tarball="$out/zuboclock_$version.orig.tar.gz"
list=$(mktemp)
trap 'rm -f "$list"' EXIT
git -C "$source" ls-files -z --cached --others --exclude-standard -- . ':!:debian' |
  (cd "$source" && xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' files) |
  LC_ALL=C sort -z > "$list"
tar --create --format=gnu --owner=0 --group=0 --numeric-owner --mtime="@$epoch" --mode='u+rw,go=rX' \
    --transform="s,^,zuboclock-$version/," --directory="$source" --null --files-from="$list" |
  gzip -9 -n > "$tarball"
echo "$tarball"
