#!/usr/bin/env bash
# Builds the Debian package from a finished build with CPack and checks it as Debian would:
# lintian with no error and no warning, the copyright file and changelog where Debian wants them,
# a manual page for every program, and the AppStream data valid over the installed tree.
#
#   debian_package_test.sh <build folder> <source folder> <project version>
set -euo pipefail

build="$1"
source="$2"
version="$3"

for tool in cpack dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work="$(mktemp -d "${TMPDIR:-/tmp}/vellumite-deb-XXXXXX")"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# The package goes to a folder of its own, so that the build folder gets nothing new.
(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$work/out/vellumite_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { cat "$work/cpack.log"; fail "no package at $deb"; }

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
changelog_version="$(dpkg-parsechangelog -l "$source/packaging/debian/changelog" -S Version)"
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's latest entry is $changelog_version, the project is $version"

# Every tag, informational ones included, goes to the log; errors and warnings fail the test.
echo "== lintian"
lintian_status=0
lintian --display-info --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 ||
    lintian_status=$?
grep -v "^running with root privileges" "$work/lintian.log" || true
[ $lintian_status -eq 0 ] || fail "lintian found errors or warnings (status $lintian_status)"

tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
for file in usr/share/doc/vellumite/copyright usr/share/doc/vellumite/changelog.gz \
    usr/share/metainfo/org.example.vellumite.metainfo.xml; do
    [ -f "$tree/$file" ] || fail "the package has no /$file"
done
cmp -s <(zcat "$tree/usr/share/doc/vellumite/changelog.gz") "$source/packaging/debian/changelog" ||
    fail "the packaged changelog differs from packaging/debian/changelog"

for page in "$source"/packaging/man/*.1; do
    installed="$tree/usr/share/man/man1/$(basename "$page").gz"
    [ -f "$installed" ] || fail "manual page $(basename "$page") is not in the package"
    cmp -s <(zcat "$installed") "$page" || fail "packaged $(basename "$page") differs from $page"
done

metainfo="$tree/usr/share/metainfo/org.example.vellumite.metainfo.xml"
for program in "$tree"/usr/bin/*; do
    name="$(basename "$program")"
    [ -f "$tree/usr/share/man/man1/$name.1.gz" ] || fail "$name has no manual page"
    grep -q "<binary>$name</binary>" "$metainfo" || fail "the metainfo does not name $name"
done

# The metainfo as installed: its launchable desktop entry must be in the same tree.
echo "== appstreamcli validate-tree"
appstreamcli validate-tree --no-net --explain "$tree" || fail "appstreamcli rejects the tree"

echo "package $(basename "$deb") is clean"
