#!/usr/bin/env bash
# Installs the Debian packages Corvane needs to build and test, when any is missing.
# As root it runs apt-get; otherwise it prints the line to run and stops.
set -euo pipefail

packages=(cmake g++ make pkgconf libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-svg-dev qt6-qpa-plugins libgl-dev fonts-liberation2 fonts-dejavu-core
          xvfb xauth)
# The man page, the menu entry's and metainfo's validators, the Debian package and
# Debian's checks of it.
packages+=(help2man desktop-file-utils appstream dpkg-dev file lintian)
# The page: emscripten builds it, Chromium with Selenium tests it, and so does Firefox
# (driven by npm's puppeteer-core, below); npm installs the tests' packages.
packages+=(emscripten nodejs chromium chromium-driver python3 python3-selenium firefox-esr)
# A node that brings its own npm (as some installations' nodejs does) conflicts with Debian's.
command -v npm >/dev/null || packages+=(npm)
# The Windows build: mingw-w64 builds it, Wine runs its tests.
packages+=(g++-mingw-w64-x86-64-posix ninja-build wine wine64 fonts-wine googletest)
# Its resources are checked with icoutils; osslsigncode signs it when given a certificate.
packages+=(icoutils osslsigncode openssl)
if [ "${CORVANE_NEED_QT_SOURCE:-0}" = 1 ]; then
    # Building Qt for Windows from Debian's source package (scripts/windows.sh --desktop).
    packages+=(qt6-base-dev-tools xz-utils)
fi
# The generated code run in LibreOffice Basic, headless (tests/executed): the core
# without a user interface, with its Python bridge, under two locales.
packages+=(libreoffice-core-nogui python3-uno locales)
# GNU time: the peak memory figure of scripts/bench-ratios.sh.
packages+=(time)
if [ "${CORVANE_NEED_SCREENSHOT:-0}" = 1 ]; then
    # Pictures of the programs on a virtual display (scripts/windows-screenshot.sh).
    packages+=(xdotool imagemagick)
fi
if [ "${CORVANE_NEED_FORMAT:-0}" = 1 ]; then
    packages+=(clang-format)
fi
if [ "${CORVANE_NEED_CLANG:-0}" = 1 ]; then
    packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then
        echo "Installing: ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Missing packages. Run as root:" >&2
        echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
fi

# The locales the generated code runs under (a decimal point and a decimal comma).
for locale in en_US de_DE; do
    locale -a 2>/dev/null | grep -qix "$locale.utf-\?8" && continue
    if [ "$(id -u)" -eq 0 ]; then
        echo "Generating the locale $locale.UTF-8"
        localedef -i "$locale" -f UTF-8 "$locale.UTF-8"
    else
        echo "The locale $locale.UTF-8 is missing. Run as root:" >&2
        echo "  localedef -i $locale -f UTF-8 $locale.UTF-8" >&2
        exit 1
    fi
done

# The page tests' npm packages (axe-core, puppeteer-core) at the versions of their lock
# file, in tests/web/node/node_modules; installed again only when the lock file changes.
node_folder="$(dirname "$0")/../tests/web/node"
if ! cmp -s "$node_folder/package-lock.json" "$node_folder/node_modules/.corvane-installed"; then
    echo "Installing the page tests' npm packages"
    npm ci --prefix "$node_folder" --ignore-scripts --no-audit --no-fund --loglevel=error
    cp "$node_folder/package-lock.json" "$node_folder/node_modules/.corvane-installed"
fi
