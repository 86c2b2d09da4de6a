#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt for the Windows zip from what its folder holds.

    windows-notices.py STAGE QT_SOURCE QT_BUILD QT_VERSION

Every file in STAGE (the folder that becomes the zip) is matched to what it is made of:
Corvane's own files, Qt's DLLs and plugins, the GCC and mingw-w64 runtimes, the DejaVu
font. The third-party code Qt compiles into those DLLs is read from Qt's own build: the
sources and headers ninja compiled for exactly the shipped DLLs, matched against Qt's
qt_attribution.json files. The licence texts come from Qt's sources and from the Debian
packages the build used. A file in STAGE that nothing accounts for stops the script, so
the zip never gains a file without its notice.
"""
import fnmatch
import json
import os
import re
import subprocess
import sys
from pathlib import Path

GCC_COPYRIGHT = Path("/usr/share/doc/gcc-mingw-w64-base/copyright")
MINGW_COPYRIGHT = Path("/usr/share/doc/mingw-w64-common/copyright")
DEJAVU_COPYRIGHT = Path("/usr/share/doc/fonts-dejavu-core/copyright")
RULE = "=" * 78

# Where each Qt file of the zip comes from in Qt's build folder.
QT_FILES = {
    "Qt6Core.dll": "bin/Qt6Core.dll",
    "Qt6Gui.dll": "bin/Qt6Gui.dll",
    "Qt6Widgets.dll": "bin/Qt6Widgets.dll",
    "platforms/qwindows.dll": "plugins/platforms/qwindows.dll",
    "styles/qwindowsvistastyle.dll": "plugins/styles/qwindowsvistastyle.dll",
}
GCC_FILES = {"libstdc++-6.dll", "libgcc_s_seh-1.dll"}
WINPTHREAD_FILES = {"libwinpthread-1.dll"}
# Corvane's programs: built with mingw-w64's start-up code; corvane-cli.exe also holds
# the GCC runtime and winpthreads, linked in statically.
PROGRAMS = {"corvane.exe", "corvane-cli.exe"}
OWN_FILES = {"CorvaneHelp.HLP", "README.txt", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"}
FONT_PATTERN = "fonts/DejaVu*.ttf"
LICENCE_PATTERN = "licenses/*"


def fail(message):
    sys.exit(f"windows-notices.py: {message}")


def read_text(path):
    return Path(path).read_text(encoding="utf-8", errors="replace").rstrip() + "\n"


def section(title, body):
    return f"{RULE}\n{title}\n{RULE}\n\n{body.rstrip()}\n\n"


def files_in(stage):
    return sorted(p.relative_to(stage).as_posix() for p in stage.rglob("*") if p.is_file())


def files_read_for(qt_build, targets):
    """Every file ninja compiled or included to make the targets."""
    def ninja(*args):
        return subprocess.run(["ninja", "-C", str(qt_build), "-t", *args], check=True,
                              capture_output=True, text=True).stdout.splitlines()
    inputs = [line.strip().strip("'") for line in ninja("inputs", *targets)]
    objects = [i for i in inputs if i.endswith(".obj")]
    included = [line.strip() for line in ninja("deps", *objects) if line.startswith("    ")]
    read = set()
    for name in inputs + included:
        path = Path(name) if os.path.isabs(name) else qt_build / name
        read.add(os.path.realpath(path))
    return read


def attributions(qt_source):
    for path in sorted(qt_source.rglob("qt_attribution.json")):
        # Qt's files hold line breaks inside strings, which strict JSON refuses.
        entries = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            yield path.parent, entry


def is_used(folder, entry, read):
    """Whether any file the attribution covers went into the shipped binaries."""
    if "Files" in entry:
        covered = [os.path.realpath(folder / name) for name in entry["Files"].split()]
        return any(path in read for path in covered)
    root = os.path.realpath(folder / entry.get("Path", "."))
    return root in read or any(path.startswith(root + os.sep) for path in read)


def licence_files(folder, entry):
    names = entry.get("LicenseFiles", entry.get("LicenseFile", []))
    return [folder / name for name in ([names] if isinstance(names, str) else names)]


def qt_third_party(qt_source, read):
    text = ""
    names = []
    for folder, entry in attributions(qt_source):
        if not is_used(folder, entry, read):
            continue
        name = entry.get("Name", entry.get("Id", folder.name))
        names.append(name)
        version = f", version {entry['Version']}" if entry.get("Version") else ""
        body = (f"{entry.get('QtUsage', '').strip()}\n"
                f"Copyright: {entry.get('Copyright', '').strip()}\n"
                f"Licence: {entry.get('License', '').strip()} ({entry.get('LicenseId', '')})\n\n")
        for licence in licence_files(folder, entry):
            body += read_text(licence) + "\n"
        text += section(f"{name}{version} (in Qt)", body)
    return names, text


def debian_paragraphs(path):
    """The paragraphs of a machine-readable Debian copyright file, as field dicts."""
    paragraphs = []
    for block in re.split(r"\n\s*\n(?=\S)", path.read_text(encoding="utf-8")):
        fields = {}
        key = None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and key:
                fields[key] += "\n" + line
            elif ":" in line:
                key, value = line.split(":", 1)
                fields[key] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def debian_notices(path, wanted):
    """Copyright and licence of the Files paragraphs that `wanted` accepts."""
    paragraphs = debian_paragraphs(path)
    texts = {p["License"].split("\n")[0].strip(): p["License"] for p in paragraphs
             if "License" in p and "Files" not in p and "\n" in p["License"]}
    out = ""
    for p in paragraphs:
        patterns = p.get("Files", "").split()
        if not patterns or not any(wanted(pattern) for pattern in patterns):
            continue
        licence = p.get("License", "")
        name = licence.split("\n")[0].strip()
        body = licence if "\n" in licence else texts.get(name, name)
        out += (f"Files: {' '.join(patterns)}\nCopyright: {p.get('Copyright', '')}\n"
                f"License: {body}\n\n")
    if not out:
        fail(f"nothing in {path} matched")
    return out


def gcc_exception():
    text = GCC_COPYRIGHT.read_text(encoding="utf-8")
    match = re.search(r"^GCC RUNTIME LIBRARY EXCEPTION\n.*?requirements of the license of GCC\.\n",
                      text, re.S | re.M)
    if not match:
        fail(f"the GCC Runtime Library Exception is not in {GCC_COPYRIGHT}")
    return match.group(0)


def main():
    if len(sys.argv) != 5:
        fail("usage: windows-notices.py STAGE QT_SOURCE QT_BUILD QT_VERSION")
    stage, qt_source, qt_build = (Path(a).resolve() for a in sys.argv[1:4])
    package_version = sys.argv[4]
    qt_version = package_version.split("+")[0]
    shipped = files_in(stage)

    accounted = set()
    def claim(predicate):
        found = [f for f in shipped if predicate(f)]
        accounted.update(found)
        return found

    programs = claim(lambda f: f in PROGRAMS)
    claim(lambda f: f in OWN_FILES or fnmatch.fnmatch(f, LICENCE_PATTERN))
    qt = claim(lambda f: f in QT_FILES)
    gcc = claim(lambda f: f in GCC_FILES)
    winpthread = claim(lambda f: f in WINPTHREAD_FILES)
    fonts = claim(lambda f: fnmatch.fnmatch(f, FONT_PATTERN))
    unknown = [f for f in shipped if f not in accounted]
    if unknown:
        fail("no notice for " + ", ".join(unknown))

    out = ("Third-party notices for Corvane for Windows\r\n\n"
           "Corvane itself is under the MIT licence (LICENSE.txt). The zip also holds the\n"
           "following work of others, each under its own licence, given in full below or\n"
           "in the licenses folder.\n\n")
    contents = []
    if qt:
        contents.append(f"Qt {qt_version} (qtbase): " + ", ".join(qt[:3]) + ",\n    " +
                        ", ".join(qt[3:]))
    if gcc or "corvane-cli.exe" in programs:
        contents.append("GCC runtime libraries: " + ", ".join(gcc + ["corvane-cli.exe (linked in)"]))
    if winpthread or "corvane-cli.exe" in programs:
        contents.append("mingw-w64 winpthreads: " +
                        ", ".join(winpthread + ["corvane-cli.exe (linked in)"]))
    if programs:
        contents.append("mingw-w64 runtime (start-up code): " + ", ".join(programs))
    if fonts:
        contents.append("DejaVu fonts: " + ", ".join(fonts))
    out += "".join(f"  - {line}\n" for line in contents) + "\n"

    if qt:
        read = files_read_for(qt_build, [QT_FILES[f] for f in qt])
        names, third_party = qt_third_party(qt_source, read)
        out += section(
            f"Qt {qt_version} (qtbase)",
            "".join(f"  {name}\n" for name in qt) +
            f"are Qt {qt_version}, (C) The Qt Company Ltd and other contributors, used\n"
            "under the GNU Lesser General Public License version 3\n"
            "(licenses/LGPL-3.0.txt, which builds on licenses/GPL-3.0.txt). Qt is linked\n"
            "as DLLs: you may replace them with your own build of Qt of the same version.\n"
            f"The source is Debian's qt6-base source package, version {package_version}\n"
            f"(\"apt-get source qt6-base={package_version}\" on Debian 12), built unchanged\n"
            "with mingw-w64; licenses/Qt-copyright.txt lists the copyright holders of\n"
            "every file in it.\n\n"
            "Qt compiles the following third-party code into these files:\n" +
            "".join(f"  - {name}\n" for name in names))
        out += third_party
    if gcc or "corvane-cli.exe" in programs:
        out += section(
            "GCC runtime libraries (libstdc++, libgcc)",
            "Copyright (C) Free Software Foundation, Inc. Under the GNU General Public\n"
            "License version 3 (licenses/GPL-3.0.txt) with the GCC Runtime Library\n"
            "Exception, version 3.1:\n\n" + gcc_exception())
    if winpthread or "corvane-cli.exe" in programs:
        out += section(
            "mingw-w64 winpthreads",
            debian_notices(MINGW_COPYRIGHT, lambda pattern: pattern.startswith(
                "mingw-w64-libraries/winpthreads/") and "tests_pthread" not in pattern))
    if programs:
        out += section(
            "mingw-w64 runtime",
            debian_notices(MINGW_COPYRIGHT,
                           lambda pattern: pattern == "*" or pattern.startswith("mingw-w64-crt/")))
    if fonts:
        out += section("DejaVu fonts", read_text(DEJAVU_COPYRIGHT))

    # Windows' own line ends, as for the README.
    text = out.replace("\r\n", "\n").replace("\n", "\r\n")
    (stage / "THIRD-PARTY-NOTICES.txt").write_bytes(text.encode("utf-8"))


if __name__ == "__main__":
    main()
