#!/usr/bin/env python3
"""The Windows programs' resources, and what the Windows zip holds.

    resources_test.py ICON VERSION EXE...      each exe's icon, version and manifest
    resources_test.py ICON VERSION --zip ZIP   the same for the zip's programs, and its
                                               notices, licences and font

ICON is the corvane.ico the Linux build's corvane-pictures drew. A zip that is not there
(the desktop Windows build was not made) skips the test (exit status 77). Resources are
read with mingw's windres and icoutils' wrestool, as a Windows tool would read them.
"""
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zipfile
from pathlib import Path

SKIPPED = 77
DESCRIPTIONS = {"corvane.exe": "Corvane", "corvane-cli.exe": "Corvane command-line tool"}
MANIFEST_NS = {
    "v1": "urn:schemas-microsoft-com:asm.v1",
    "v3": "urn:schemas-microsoft-com:asm.v3",
    "s2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
    "s2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
}

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(*command):
    return subprocess.run(command, check=True, capture_output=True).stdout


def check_version(exe, version):
    rc = run("x86_64-w64-mingw32-windres", "-i", str(exe), "-O", "rc").decode("utf-8", "replace")
    numbers = ", ".join(version.split(".") + ["0"])
    check(f"FILEVERSION {numbers}" in rc, f"{exe.name}: FILEVERSION {numbers}")
    check(f"PRODUCTVERSION {numbers}" in rc, f"{exe.name}: PRODUCTVERSION {numbers}")
    for key, value in [("ProductName", "Corvane"), ("FileVersion", version),
                       ("ProductVersion", version), ("OriginalFilename", exe.name),
                       ("FileDescription", DESCRIPTIONS[exe.name]),
                       ("CompanyName", "Corvane Software Works")]:
        check(f'VALUE "{key}", "{value}"' in rc, f'{exe.name}: {key} "{value}"')
    check('VALUE "LegalCopyright", "Copyright (c) ' in rc, f"{exe.name}: LegalCopyright")


def check_manifest(exe):
    xml = run("wrestool", "-x", "--raw", "--type=24", "--name=1", str(exe))
    check(xml, f"{exe.name}: no manifest (resource 1 of type 24)")
    if not xml:
        return
    manifest = ElementTree.fromstring(xml)
    controls = manifest.find(".//v1:dependentAssembly/v1:assemblyIdentity", MANIFEST_NS)
    check(controls is not None and controls.get("name") == "Microsoft.Windows.Common-Controls"
          and controls.get("version") == "6.0.0.0", f"{exe.name}: common controls 6")
    awareness = manifest.find(".//v3:windowsSettings/s2016:dpiAwareness", MANIFEST_NS)
    check(awareness is not None and awareness.text.startswith("PerMonitorV2"),
          f"{exe.name}: per-monitor DPI awareness (v2)")
    aware = manifest.find(".//v3:windowsSettings/s2005:dpiAware", MANIFEST_NS)
    check(aware is not None and aware.text == "true/pm", f"{exe.name}: dpiAware true/pm")


def icon_images(data):
    """The images of an .ico file: (width, height, bytes) for each entry."""
    count = struct.unpack_from("<HHH", data)[2]
    images = []
    for i in range(count):
        width, height, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images.append((width or 256, height or 256, data[offset:offset + size]))
    return images


def check_icon(exe, icon):
    with tempfile.TemporaryDirectory() as folder:
        out = Path(folder) / "icon.ico"
        run("wrestool", "-x", "--type=14", "--name=IDI_ICON1", "-o", str(out), str(exe))
        shown = icon_images(out.read_bytes()) if out.exists() else []
        check(shown and shown == icon_images(icon.read_bytes()),
              f"{exe.name}: IDI_ICON1 is not the icon corvane-pictures drew")


def check_exe(exe, icon, version):
    check_version(exe, version)
    check_manifest(exe)
    check_icon(exe, icon)


def check_zip(path, icon, version):
    name = f"corvane-{version}-windows-x64"
    check(path.name == f"{name}.zip", f"{path.name}: named {name}.zip")
    with zipfile.ZipFile(path) as archive, tempfile.TemporaryDirectory() as folder:
        names = set(archive.namelist())
        for needed in ["corvane.exe", "corvane-cli.exe", "THIRD-PARTY-NOTICES.txt", "LICENSE.txt",
                       "README.txt", "licenses/LGPL-3.0.txt", "licenses/GPL-3.0.txt",
                       "fonts/DejaVuSansMono.ttf", "CorvaneHelp.HLP"]:
            check(f"{name}/{needed}" in names, f"the zip lacks {needed}")
        archive.extractall(folder)
        stage = Path(folder) / name
        # Opened in a browser, the help reads as the windows do: no reference is left.
        if (stage / "CorvaneHelp.HLP").exists():
            help_text = (stage / "CorvaneHelp.HLP").read_bytes().decode("utf-8")
            check("{{" not in help_text, "the help holds the windows' texts, no {{ reference")
            check("Error Checking" in help_text, "the help quotes the options' captions")
        for exe in ["corvane.exe", "corvane-cli.exe"]:
            if (stage / exe).exists():
                check_exe(stage / exe, icon, version)
        notices = (stage / "THIRD-PARTY-NOTICES.txt").read_bytes().decode("utf-8")
        check("\n" not in notices.replace("\r\n", ""), "the notices have CR LF line ends")
        # What Qt and the runtimes bundle, each with its licence.
        for part in ["Qt ", "GNU Lesser General Public License version 3", "FreeType",
                     "HarfBuzz", "libpng", "zlib", "PCRE2", "GCC RUNTIME LIBRARY EXCEPTION",
                     "mingw-w64-libraries/winpthreads/", "mingw-w64 runtime",
                     "Bitstream Vera", "Qt6Core.dll", "libwinpthread-1.dll"]:
            check(part in notices, f"the notices name {part}")


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    icon, version = Path(sys.argv[1]), sys.argv[2]
    if sys.argv[3] == "--zip":
        path = Path(sys.argv[4])
        if not path.exists():
            print(f"skipped: no {path} (made by scripts/windows.sh --desktop)")
            sys.exit(SKIPPED)
        check_zip(path, icon, version)
    else:
        for exe in sys.argv[3:]:
            check_exe(Path(exe), icon, version)
    for failure in failures:
        print("FAILED:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
