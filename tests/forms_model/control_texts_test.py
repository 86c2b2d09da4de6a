#!/usr/bin/env python3
"""corvane-control-texts, which writes the help file with the windows' texts in place of
its {{window/control/field}} references, and the help file the build installs.

    control_texts_test.py TOOL HELP_SOURCE [BUILD_DIR]

With BUILD_DIR (a build with the desktop program), the help beside the executable and the
one `cmake --install` puts in place are checked too.
"""
import os
import subprocess
import sys
import tempfile
from pathlib import Path

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def run(tool, source, out):
    return subprocess.run([tool, str(source), str(out)], capture_output=True, text=True,
                          encoding="utf-8")


def check_references(tool, folder):
    """Known references become their texts, HTML-escaped; an unknown one, or a "{{" left
    open, stops the tool with its line and column (in code points) and writes nothing."""
    source, out = folder / "in.html", folder / "out.html"
    source.write_text("<p>{{frmOptions/chkErr/text}} &amp; {{frmOptions/chkVarInsert/tag}}</p>\n",
                      encoding="utf-8")
    result = run(tool, source, out)
    check(result.returncode == 0, f"a known reference is refused: {result.stderr}")
    check(out.read_text(encoding="utf-8") ==
          "<p>Error Checking &amp; QBE Criteria: &quot;aaaa&quot; for text, &quot;1111&quot; "
          "for numeric, &quot;11/11/11&quot; for date,&quot;yyyy&quot; for boolean</p>\n",
          "the references are written as the tables' texts, escaped")

    cases = [
        ("<h1>x</h1>\n<p>\u00c4\u00df {{frmOptions/chkNone/text}}</p>\n",
         "in.html:2:7: {{frmOptions/chkNone/text}} names no control's"),
        ("<p>{{frmOptions/chkErr/colour}}</p>", "in.html:1:4: {{frmOptions/chkErr/colour}}"),
        ("<p>{{frmOptions/chkErr/text}}</p>\n<p>{{frmOptions/chkErr/text</p>\n",
         "in.html:2:4: \"{{\" has no \"}}\""),
    ]
    for text, message in cases:
        out.write_text("older help", encoding="utf-8")
        source.write_text(text, encoding="utf-8")
        result = run(tool, source, out)
        check(result.returncode == 1, f"{text!r}: exit status {result.returncode}, not 1")
        check(message in result.stderr, f"{text!r}: {result.stderr!r} lacks {message!r}")
        check(out.read_text(encoding="utf-8") == "older help",
              f"{text!r}: the output file was written")
        check(not any(p.name.endswith(".partial") for p in folder.iterdir()),
              f"{text!r}: a partial file is left")

    result = run(tool, folder / "missing.html", out)
    check(result.returncode == 1 and "cannot read" in result.stderr,
          f"a missing input: {result.returncode} {result.stderr!r}")


def check_help(tool, help_source, build_dir, folder):
    """The help the build places beside the program and installs is the source with every
    reference resolved, so that a browser shows it as the help viewer does."""
    resolved = folder / "help.html"
    result = run(tool, help_source, resolved)
    check(result.returncode == 0, f"the help's references do not all resolve: {result.stderr}")
    if result.returncode != 0:
        return
    expected = resolved.read_bytes()
    check(b"{{" not in expected, "the resolved help holds {{")
    check(b"Error Checking" in expected, "the help quotes the options dialog's captions")
    if build_dir is None:
        return
    prefix = folder / "installed"
    install = subprocess.run(["cmake", "--install", str(build_dir), "--prefix", str(prefix)],
                             capture_output=True, text=True)
    check(install.returncode == 0, f"cmake --install failed: {install.stderr}")
    for placed in [Path(build_dir) / "bin" / "CorvaneHelp.HLP",
                   prefix / "share" / "corvane" / "CorvaneHelp.HLP"]:
        check(placed.exists() and placed.read_bytes() == expected,
              f"{placed} is not the resolved help")


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    tool, help_source = sys.argv[1], Path(sys.argv[2])
    build_dir = sys.argv[3] if len(sys.argv) == 4 else None
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        (folder / "refs").mkdir()
        (folder / "help").mkdir()
        check_references(tool, folder / "refs")
        check_help(tool, help_source, build_dir, folder / "help")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
