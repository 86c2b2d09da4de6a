#!/usr/bin/env bash
# Cross-builds Corvane for 64-bit Windows with mingw-w64 into build-windows/.
#
#   scripts/windows.sh                   corvane-cli.exe into build-windows/bin/
#   scripts/windows.sh --build-tests     ... and the test programs (run by scripts/test.sh)
#   scripts/windows.sh --test            ... and runs the Windows tests under Wine
#   scripts/windows.sh --desktop         ... also Qt for Windows (built once, cached),
#                                        corvane.exe and
#                                        build-windows/corvane-VERSION-windows-x64.zip
#   scripts/windows.sh --desktop --test  ... and the window tests as a Windows exe under Wine
#
# It installs what it needs (scripts/setup.sh), draws the programs' icon with the Linux
# build's corvane-pictures and writes the help file with its corvane-control-texts (build/). Qt for Windows comes from Debian's qt6-base
# source package, the same version as the host's Qt tools, fetched from the archive the
# host's Qt tools came from, and is built into CORVANE_QT_CACHE (default
# ~/.cache/corvane/qt-mingw-VERSION). CORVANE_JOBS (6) and CORVANE_QT_JOBS (8) set the
# parallel jobs. With CORVANE_SIGN_CERT (a PKCS#12 file) and CORVANE_SIGN_PASSWORD set,
# both programs are signed (scripts/sign-windows.sh); otherwise they stay unsigned.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

desktop=0
build_tests=0
run_tests=0
for arg in "$@"; do
    case $arg in
        --desktop) desktop=1 ;;
        --build-tests) build_tests=1 ;;
        --test) build_tests=1; run_tests=1 ;;
        *) echo "usage: scripts/windows.sh [--desktop] [--build-tests | --test]" >&2; exit 2 ;;
    esac
done

jobs=${CORVANE_JOBS:-6}
toolchain=$root/cmake/mingw-w64-x86_64.cmake
build=$root/build-windows
# The version, from project() in CMakeLists.txt.
version=$(sed -n 's/^project(Corvane VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

CORVANE_NEED_QT_SOURCE=$desktop scripts/setup.sh
if [ $desktop = 1 ]; then
    host_qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
    qt_upstream=${host_qt_version%%+*}
    qt_cache=${CORVANE_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/corvane/qt-mingw-$qt_upstream}
    qt_prefix=$qt_cache/install
    # Where Debian keeps the host Qt's CMake package files.
    host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake
fi

# What the cross build needs the host to make: the icon the desktop program draws, as a
# Windows icon file, by the Linux build's corvane-pictures, and the tool that writes the
# windows' texts into the help file. The Linux build keeps its link to this Windows build
# for its tests.
host_tools() {
    CORVANE_WINDOWS_BUILD="$build" scripts/build.sh corvane_icons corvane-control-texts >/dev/null
    icon=$root/build/dist/linux/icons/corvane.ico
    control_texts=$root/build/bin/corvane-control-texts
}

# The source line for the archive the host's Qt tools were installed from, as the
# machine's own apt sources name it: "deb-src URI SUITE COMPONENT".
qt_source_line() {
    apt-cache policy qt6-base-dev-tools | awk '
        /^ \*\*\* / { mine = 1; next }
        !/^        / { mine = 0 }
        mine && $2 ~ /:\/\// { split($3, at, "/"); print "deb-src", $2, at[1], at[2]; exit }'
}

# Fetches Debian's qt6-base source through an apt configuration of its own, so the
# system's package sources stay as they are.
fetch_qt_source() {
    local apt=$qt_cache/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$qt_cache/source"
    qt_source_line >"$apt/sources.list"
    [ -s "$apt/sources.list" ] || { echo "windows.sh: no archive of the apt sources holds qt6-base-dev-tools $host_qt_version" >&2; exit 1; }
    local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
                -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
                -o "APT::Sandbox::User=$(id -un)")
    apt-get "${opts[@]}" -qq update
    (cd "$qt_cache/source" && apt-get "${opts[@]}" -qq source --download-only "qt6-base=$host_qt_version" \
        && dpkg-source --no-check -x qt6-base_*.dsc qtbase >/dev/null)
}

# Builds qtbase for Windows: Core, Gui, Widgets, Test and the Windows platform plugins.
build_qt() {
    if [ -f "$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
        return
    fi
    echo "Building Qt $qt_upstream for Windows into $qt_cache (once; several minutes)"
    [ -d "$qt_cache/source/qtbase" ] || fetch_qt_source
    local started=$SECONDS
    cmake -S "$qt_cache/source/qtbase" -B "$qt_cache/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix" \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_tabletevent=OFF \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_freetype=OFF \
        -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_doubleconversion=OFF \
        >"$qt_cache/configure.log"
    cmake --build "$qt_cache/build" -j "${CORVANE_QT_JOBS:-8}" >"$qt_cache/build.log"
    cmake --install "$qt_cache/build" >"$qt_cache/install.log"
    echo "Qt for Windows built in $((SECONDS - started)) s"
}

# Configures build-windows/: with Qt's toolchain file (which loads ours) for the desktop
# program, with ours alone for the command-line tool and the generator's tests.
configure() {
    local werror=OFF toolchain_args=(-DCMAKE_TOOLCHAIN_FILE="$toolchain") ui=OFF
    [ -n "${CI:-}" ] && werror=ON
    if [ $desktop = 1 ]; then
        ui=ON
        toolchain_args=(-DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake"
                        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain")
    fi
    local fresh=()
    if [ -f "$build/CMakeCache.txt" ] &&
        ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=${toolchain_args[0]#*=}" "$build/CMakeCache.txt"; then
        fresh=(--fresh)  # another toolchain file: start the cache again
    fi
    cmake "${fresh[@]}" -S "$root" -B "$build" -G Ninja "${toolchain_args[@]}" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_WERROR=$werror \
        -DCORVANE_BUILD_UI=$ui -DCORVANE_BUILD_TESTS=ON -DCORVANE_BUILD_BENCH=OFF \
        -DCORVANE_WINDOWS_ICON="$icon" -DCORVANE_HOST_CONTROL_TEXTS="$control_texts" >/dev/null
}

# Signs the programs given when a certificate is given, and says which it did.
sign() {
    if [ -n "${CORVANE_SIGN_CERT:-}" ]; then
        scripts/sign-windows.sh "$@"
    else
        echo "Not signed (CORVANE_SIGN_CERT and CORVANE_SIGN_PASSWORD not set)"
    fi
}

# Packs the desktop program with the Qt libraries and plugins it loads, laid out as Qt
# looks for them (plugins in folders beside the executable), the code font, Corvane's
# licence and the notices of everything else in the zip.
pack_zip() {
    local name=corvane-$version-windows-x64
    local stage=$build/$name zip=$build/$name.zip
    rm -rf "$build"/corvane-*windows-x64 "$build"/corvane-*windows-x64.zip
    mkdir -p "$stage/platforms" "$stage/styles" "$stage/fonts" "$stage/licenses"
    cp "$build/bin/corvane.exe" "$build/bin/corvane-cli.exe" "$build/bin/CorvaneHelp.HLP" "$stage/"
    cp "$qt_prefix"/bin/Qt6{Core,Gui,Widgets}.dll "$stage/"
    cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
    cp "$qt_prefix/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
    local dll
    for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
        cp "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)" "$stage/"
    done
    x86_64-w64-mingw32-strip "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll
    sign "$stage/corvane.exe" "$stage/corvane-cli.exe"
    # Windows has no DejaVu Sans Mono; the program loads it from here.
    cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf "$stage/fonts/"
    local crlf=(sed 's/$/\r/')
    "${crlf[@]}" "$root/LICENSE" >"$stage/LICENSE.txt"
    "${crlf[@]}" "$qt_cache/source/qtbase/LICENSES/LGPL-3.0-only.txt" >"$stage/licenses/LGPL-3.0.txt"
    "${crlf[@]}" "$qt_cache/source/qtbase/LICENSES/GPL-3.0-only.txt" >"$stage/licenses/GPL-3.0.txt"
    "${crlf[@]}" "$qt_cache/source/qtbase/debian/copyright" >"$stage/licenses/Qt-copyright.txt"
    sed -e "s/@QT_VERSION@/$host_qt_version/g" "$root/packaging/windows/README.txt" |
        "${crlf[@]}" >"$stage/README.txt"
    python3 scripts/windows-notices.py "$stage" "$qt_cache/source/qtbase" "$qt_cache/build" \
        "$host_qt_version"
    (cd "$build" && python3 -m zipfile -c "$zip" "$name/")
    echo "$zip: $(du -k "$zip" | cut -f1) KB"
}

if [ $desktop = 1 ]; then
    build_qt
fi
host_tools
configure
targets=(corvane-cli)
[ $build_tests = 1 ] && targets+=(generator_tests)
[ $desktop = 1 ] && targets+=(corvane corvane_help)
[ $desktop = 1 ] && [ $build_tests = 1 ] && targets+=(corvane_ui_tests)
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
echo "$build/bin/corvane-cli.exe"
if [ $desktop = 1 ]; then
    pack_zip
else
    sign "$build/bin/corvane-cli.exe"
fi

if [ $run_tests = 1 ]; then
    # The host's test run holds the Wine tests: the Windows programs against the Linux build.
    CORVANE_WINDOWS_BUILD="$build" scripts/build.sh
    (cd build && ctest -R '^wine/' --output-on-failure -j "$jobs")
    if [ $desktop = 1 ]; then
        # Qt's Windows platform: under Wine the offscreen platform lists no fonts.
        scripts/wine-ui-tests.sh "$build/bin/corvane_ui_tests.exe" windows
    fi
fi
