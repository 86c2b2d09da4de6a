#!/usr/bin/env bash
# Builds Corvane's Debian package into build/packages/ and checks it: unpacked into a
# temporary root it holds the programs, the help, the menu entry, the icons, the
# metainfo, the man pages, the copyright file and the changelog; the menu entry and the
# metainfo pass Debian's validators, the package passes lintian; the command-line tool
# runs from there. Install it with
#   apt-get install ./build/packages/corvane_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
rm -rf build/packages
(cd build && cpack -G DEB >/dev/null)
deb=$(echo build/packages/corvane_*.deb)
[ -f "$deb" ] || { echo "package.sh: no package was made" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

app=example.corvane.Corvane
expected=(
    usr/bin/corvane
    usr/bin/corvane-cli
    usr/share/corvane/CorvaneHelp.HLP
    usr/share/applications/$app.desktop
    usr/share/metainfo/$app.metainfo.xml
    usr/share/icons/hicolor/48x48/apps/$app.png
    usr/share/icons/hicolor/128x128/apps/$app.png
    usr/share/icons/hicolor/256x256/apps/$app.png
    usr/share/man/man1/corvane-cli.1.gz
    usr/share/man/man1/corvane.1.gz
    usr/share/doc/corvane/copyright
    usr/share/doc/corvane/changelog.gz
)
status=0
for file in "${expected[@]}"; do
    [ -s "$root/$file" ] || { echo "package.sh: the package lacks /$file" >&2; status=1; }
done
[ $status -eq 0 ] || exit 1

# Opened in a browser, the help reads as the windows do: no reference is left.
help=$root/usr/share/corvane/CorvaneHelp.HLP
if grep -q '{{' "$help" || ! grep -q 'Error Checking' "$help"; then
    echo "package.sh: the packaged help does not quote the windows' texts (a {{...}} is left)" >&2
    exit 1
fi
desktop-file-validate "$root/usr/share/applications/$app.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app.metainfo.xml" >/dev/null
gzip -t "$root/usr/share/man/man1/corvane-cli.1.gz" "$root/usr/share/man/man1/corvane.1.gz"
# Debian's own checks of a package: any error or warning fails.
if ! lint=$(lintian --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1); then
    echo "$lint" >&2
    echo "package.sh: lintian found errors or warnings" >&2
    exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 qt6-qpa-plugins libc6; do
    [[ $depends == *"$needed"* ]] || { echo "package.sh: Depends lacks $needed" >&2; exit 1; }
done
version=$("$root/usr/bin/corvane-cli" --version)
code=$(printf 'SELECT a FROM t;' | "$root/usr/bin/corvane-cli")
[[ $code == *'sSQL = "SELECT a "'* ]] || { echo "package.sh: the packaged corvane-cli did not build" >&2; exit 1; }

echo "$deb ($(du -k "$deb" | cut -f1) KiB, $version): checked"
