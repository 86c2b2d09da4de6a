#!/usr/bin/env python3
"""Runs the code Corvane generates in LibreOffice Basic (Option VBASupport 1), headless.

Each case is built with corvane-cli twice: with its variables, and with the
placeholders left in the text (--no-insert-variables). The code goes into a module
with a harness: the variables are set to known values just before the first SQL line,
and the SQL string is caught after the last one. All cases of a locale run in one
LibreOffice start; the two locales run side by side.

What is checked, case by case:
  - the code compiles and runs;
  - the SQL built with the placeholders left in is exactly what corvane-cli --to-sql
    reads from the same code, and has the pasted query's tokens (only blanks and line
    breaks between tokens may differ);
  - the SQL built with the variables is that text with each placeholder replaced by its
    value as the code's own quoting writes it: a text in apostrophes or in the value it
    stands in, qqqq through PQ (which doubles the quote), a date between number signs;
  - with --locale-safe, every Single, Double, Currency and Date value is written the
    same in en_US.UTF-8 and de_DE.UTF-8 (with a decimal point, dates as
    yyyy-mm-dd hh:nn:ss), so both locales build the same SQL. Without it, a value is
    written as Basic's own join ("" & v) writes it in the locale.

LibreOffice is not VBA. Its known differences are accounted for here, in one place
(KNOWN_DIFFERENCES): Format$ reads "nn" as the day's short name where VBA reads the
minutes, and Str$ shows a Currency with four decimals where VBA drops the trailing
zeros. Basic writes each value's LibreOffice form, which the comparison puts back into
the form VBA writes. Booleans are written True/False by LibreOffice in every locale
(VBA writes the system's words), so they are taken as a join writes them; without
--locale-safe a Currency is joined with four decimals too.

Exit status 77 (skipped) with a one-line reason when LibreOffice, python3-uno or one of
the two locales is missing, or (with --corpus, which runs the real queries of the folder
CORVANE_CORPUS_DIR names in place of the generated cases) when that folder is missing.
"""
import argparse
import concurrent.futures
import datetime
import json
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import basic_runner  # noqa: E402

SKIP = 77
LOCALES = ["en_US.UTF-8", "de_DE.UTF-8"]
PROCEDURE = "Build_Case"
VBA_DATE_FORMAT = "%Y-%m-%d %H:%M:%S"  # what Format$(d, "yyyy\-mm\-dd hh\:nn\:ss") writes

# Cases that fail only through a fault another change mends, each with the reason. A
# listed case that passes is reported, so that its mark can go.
# (None at the moment: the faults they stood for are mended.)
EXPECTED_FAILURES = {}


# ---- values -------------------------------------------------------------------------

class Value:
    """A variable's type, its value as Basic source, and how the code writes it."""

    def __init__(self, type_name, source, python):
        self.type_name = type_name
        self.source = source
        self.python = python

    def locale_safe_form(self):
        """The text VBA's locale-safe forms write (Trim$(Str$(v)), Format$ of a date);
        None for a type they leave alone."""
        if self.type_name == "Date":
            return self.python.strftime(VBA_DATE_FORMAT)
        if self.type_name in ("Single", "Double", "Currency") or (
                self.type_name == "Variant" and isinstance(self.python, float)):
            return "%.15g" % self.python
        return None


TEXT = Value("String", '"O\'Brien ""Big"" & 1,5"', 'O\'Brien "Big" & 1,5')
DOUBLE = Value("Double", "1234.5", 1234.5)
SINGLE = Value("Single", "CSng(2.5)", 2.5)
CURRENCY = Value("Currency", "CCur(4321.25)", 4321.25)
INTEGER = Value("Integer", "42", 42)
LONG = Value("Long", "123456", 123456)
DATE = Value("Date", "DateSerial(2026, 12, 20) + TimeSerial(13, 5, 9)",
             datetime.datetime(2026, 12, 20, 13, 5, 9))
TRUE = Value("Boolean", "True", True)
VARIANT = Value("Variant", "34.5", 34.5)


def lo_forms(value):
    """Basic expressions of what LibreOffice writes for the value, by name."""
    # How a join writes the value: for a Currency, LibreOffice's "" & v and CStr(v) differ.
    forms = {"joined": '"" & %s'}
    if value.type_name == "Date":
        forms["safe"] = 'Format$(%s, "yyyy\\-mm\\-dd hh\\:nn\\:ss")'
    elif value.locale_safe_form() is not None:
        forms["safe"] = "Trim$(Str$(%s))"
    return forms


# KNOWN_DIFFERENCES: LibreOffice's locale-safe form of a value differs from VBA's for
# a Date (nn is the day's name) and a Currency (four decimals); the text LibreOffice
# built is read with VBA's form in its place.
def vba_reading(sql, variables, written):
    for name, value in variables:
        safe = value.locale_safe_form()
        lo = written.get(name + ".safe")
        if safe is not None and lo is not None and lo != safe:
            sql = sql.replace(lo, safe)
    return sql


# ---- the generated cases ------------------------------------------------------------

class Slot:
    """A placeholder as pasted, and how the code writes its value (`write` takes the
    value's text)."""

    def __init__(self, pasted, kind, write, value):
        self.pasted = pasted
        self.kind = kind  # the order the build asks the variables in
        self.write = write
        self.value = value


KINDS = ["text", "quoted", "number", "date", "boolean", "reference"]


def in_apostrophes(v):
    return "'" + v + "'"


def whole_text(value):
    return Slot('"aaaa"', "text", in_apostrophes, value)


def text_inside(value):
    return Slot("aaaa", "text", lambda v: v, value)


def pq_whole(value):
    return Slot('"qqqq"', "quoted", lambda v: in_apostrophes(v.replace("'", "''")), value)


def pq_inside(quote, value):
    return Slot("qqqq", "quoted", lambda v: v.replace(quote, quote * 2), value)


def number(value):
    return Slot("1111", "number", lambda v: v, value)


def date(value):
    return Slot("#11/11/11#", "date", lambda v: "#" + v + "#", value)


def boolean(value):
    return Slot('"yyyy"', "boolean", lambda v: v, value)


def reference(pasted, value):
    """A query's reference to a form, a report or a TempVar (with --references): its
    variable is joined as its type needs, text through PQ in apostrophes, a date between
    number signs, anything else bare. Visual Basic as the host leaves the variable to
    the caller, so the harness's known value is what the code joins."""
    write = {"String": lambda v: in_apostrophes(v.replace("'", "''")),
             "Date": lambda v: "#" + v + "#"}.get(value.type_name, lambda v: v)
    return Slot(pasted, "reference", write, value)


# name: (template of SQL text and slots, extra flags)
TEMPLATES = {
    "every placeholder": ([
        "SELECT t.Name, t.[Order Date] FROM t WHERE t.a=", whole_text(TEXT),
        " AND t.b LIKE '%", text_inside(TEXT), "%' AND t.c LIKE \"*", text_inside(TEXT),
        "*\"\r\nAND t.d=", number(DOUBLE), " AND t.e=", date(DATE), " AND t.f=", boolean(TRUE),
        " AND t.g=", pq_whole(TEXT), " AND t.h='x ", pq_inside("'", TEXT),
        "' AND t.k LIKE \"", pq_inside('"', TEXT), "*\"\r\nORDER BY t.Name;"], []),
    "numbers of every type": ([
        "SELECT * FROM t WHERE a=", number(SINGLE), " AND b=", number(CURRENCY), " AND c=",
        number(INTEGER), " AND d=", number(LONG), " AND e BETWEEN ", number(DOUBLE), " AND ",
        number(DOUBLE), ";"], []),
    "numbers and dates in text places": ([
        "UPDATE t SET a=", pq_whole(DOUBLE), ", b='", text_inside(CURRENCY), "', c=",
        whole_text(DATE), ", d=\"x ", pq_inside('"', SINGLE), "\" WHERE e=", date(DATE), ";"], []),
    "an automatic Variant": ([
        "SELECT * FROM t WHERE a=", number(VARIANT), ";"], ["auto"]),
    "a value between doubled quotes": ([
        "SELECT * FROM t WHERE a=\"x \"\"", text_inside(TEXT), "\"\" y\" OR b='it''s ",
        text_inside(TEXT), "';"], []),
    "characters outside the code page": ([
        "SELECT * FROM St\u00e4dte WHERE Name=\"\u0141\u00f3d\u017a\" OR Name=",
        whole_text(TEXT), " OR Note='\u2028';"], []),
    "a line feed after every line": ([
        "SELECT a,\r\n b FROM t\r\nWHERE a=", number(LONG), "\r\nAND b=", boolean(TRUE), ";"],
        ["--vbcrlf", "--extra-space"]),
    "references to forms and TempVars": ([
        "SELECT * FROM Orders WHERE ShippedDate Between ",
        reference("[Forms]![Sales by Year Dialog]![BeginningDate]", DATE), " And ",
        reference("Forms![Sales by Year Dialog]![EndingDate].Value", DATE), "\r\nAND City=",
        reference("[Forms]![Orders]![Sub].[Form]![City]", TEXT), " AND Qty>",
        reference("Reports!Sales!txtQty.Column(1)", DOUBLE), " AND EmployeeID=",
        reference("TempVars!EmpID", LONG), " AND Shipped=", reference("[TempVars]![Shipped]", TRUE),
        " AND Ship=", reference('TempVars("Ship Name")', TEXT),
        " AND Note='Forms!A!B' -- [Forms]![X]![Y]\r\nAND Freight>", number(CURRENCY), ";"],
        ["--references", "--host", "vb"]),
    # Every declaration is a variable's, so the clause goes and the rest is joined.
    "a declared prompt": ([
        "PARAMETERS [Beginning Date] DateTime, [Ending Date] DateTime;\r\n"
        "SELECT * FROM Orders WHERE ShippedDate Between ", reference("[Beginning Date]", DATE),
        " And ", reference("[Ending Date]", DATE), ";"],
        ["--references", "--host", "vb", "drops-parameters"]),
    "non-ASCII SQL variable": ([
        "SELECT * FROM t WHERE a=", whole_text(TEXT), ";"], ["--sql-variable", "Stra\u00dfe"]),
}

CODE_PAGES = {"characters outside the code page": ["none", "ascii", "1250", "1252"]}

WRAPPERS = {"none": [], "Sub": ["--procedure", PROCEDURE], "Function": ["--function", PROCEDURE]}


class Case:
    def __init__(self, name, sql, flags, variables=(), slots=(), locale_safe=False):
        self.name = name
        self.sql = sql
        self.flags = flags
        self.variables = list(variables)  # (name, Value) in the order the build asks
        self.slots = list(slots)  # in text order, with their variable names
        self.locale_safe = locale_safe
        self.drops_parameters = False  # the built SQL loses the query's PARAMETERS clause
        self.key = name  # the EXPECTED_FAILURES entry it falls under


def generated_cases():
    cases = []
    for template, (parts, extra) in TEMPLATES.items():
        slots = [p for p in parts if isinstance(p, Slot)]
        sql = "".join(p.pasted if isinstance(p, Slot) else p for p in parts)
        automatic = "auto" in extra
        flags = [f for f in extra if f not in ("auto", "drops-parameters")]
        # The build asks kind by kind, each in text order.
        asked = sorted(range(len(slots)), key=lambda i: (KINDS.index(slots[i].kind), i))
        names = {i: ("var%d" % n if automatic else "v%d" % n) for n, i in enumerate(asked)}
        variables = [(names[i], slots[i].value) for i in asked]
        answers = [] if automatic else [
            "--var=%s:%s" % (name, value.type_name) for name, value in variables]
        for page in CODE_PAGES.get(template, ["none"]):
            for wrapper, wrapper_flags in WRAPPERS.items():
                for locale_safe in (False, True):
                    for dim in (False, True):
                        if automatic and dim:
                            continue  # an automatic Variant is declared as one either way
                        options = flags + wrapper_flags + ["--code-page", page]
                        options += ["--locale-safe"] if locale_safe else []
                        options += ["--dim-variables"] if dim else []
                        name = "%s, %s, code page %s%s%s" % (
                            template, wrapper, page, ", locale-safe" if locale_safe else "",
                            ", declared" if dim else "")
                        case = Case(name, sql, options + answers, variables,
                                    [(names[i], slots[i]) for i in range(len(slots))],
                                    locale_safe)
                        case.key = template
                        case.drops_parameters = "drops-parameters" in extra
                        cases.append(case)
    return cases


def corpus_cases(folder):
    cases = []
    for file_name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, file_name), "rb") as f:
            sql = f.read().decode("utf-8", errors="replace")
        for options in ([], ["--procedure", PROCEDURE, "--code-page", "ascii"],
                        ["--function", PROCEDURE, "--code-page", "1252", "--vbcrlf"]):
            cases.append(Case("%s %s" % (file_name, " ".join(options) or "(no wrapper)"), sql,
                              options))
    return cases


# ---- building and the harness --------------------------------------------------------

def run_cli(cli, args, text):
    run = subprocess.run([cli] + args, input=text.encode("utf-8"), capture_output=True,
                         timeout=120)
    return run.returncode, run.stdout.decode("utf-8"), run.stderr.decode("utf-8")


def sql_variable(flags):
    return flags[flags.index("--sql-variable") + 1] if "--sql-variable" in flags else "sSQL"


def module_source(code, flags, variables):
    """The module: the generated code with the harness's lines around its SQL lines,
    and CorvaneRun, which calls it and returns ("OK", sql, forms...) or ("ERROR", why)."""
    name = sql_variable(flags)
    lines = code.split("\r\n")
    sql_lines = [i for i, line in enumerate(lines) if line.startswith("    %s = " % name)]
    if not sql_lines:
        raise ValueError("no line assigns %s" % name)
    values = []
    for var, value in variables:
        for form, expression in lo_forms(value).items():
            values.append('"%s.%s", %s' % (var, form, expression % var))
    caught = ["    CorvaneSql = %s" % name,
              "    CorvaneForms = Array(%s)" % ", ".join(values)]
    setting = ["    %s = %s" % (var, value.source) for var, value in variables]
    lines[sql_lines[-1] + 1:sql_lines[-1] + 1] = caught
    lines[sql_lines[0]:sql_lines[0]] = setting
    body = "\n".join(lines)
    wrapped = "--procedure" in flags or "--function" in flags
    if not wrapped:
        body = "Sub %s()\n%s\nEnd Sub" % (PROCEDURE, body)
    return "\n".join([
        "Option VBASupport 1",
        "Private CorvaneSql As String",
        "Private CorvaneForms As Variant",
        "' The quoting function the code calls for qqqq: doubles the quote.",
        "Private Function PQ(ByVal v, ByVal q)",
        "    PQ = Replace(v, q, q & q)",
        "End Function",
        body,
        "Function CorvaneRun()",
        "    On Error GoTo Failed",
        "    CorvaneForms = Array()",
        "    %s" % PROCEDURE,
        "    CorvaneRun = Array(\"OK\", CorvaneSql, CorvaneForms)",
        "    Exit Function",
        "Failed:",
        "    CorvaneRun = Array(\"ERROR\", Err.Number & \" \" & Err.Description & \" at line \" & Erl)",
        "End Function",
        ""])


def run_batch(locale, modules):
    """Runs every module under `locale` in one LibreOffice start: a list of
    (sql, {form name: text}) or an error text per module."""
    env = dict(os.environ, LC_ALL=locale, LANG=locale, LANGUAGE="")
    with tempfile.TemporaryDirectory(prefix="corvane-executed-") as folder:
        given = os.path.join(folder, "modules.json")
        taken = os.path.join(folder, "results.json")
        with open(given, "w", encoding="utf-8") as f:
            json.dump(modules, f)
        run = subprocess.run([sys.executable, basic_runner.__file__, given, taken], env=env,
                             capture_output=True, text=True, timeout=600)
        if run.returncode != 0:
            raise RuntimeError("LibreOffice under %s: %s" % (locale, run.stderr.strip()))
        with open(taken, encoding="utf-8") as f:
            values = json.load(f)
    results = []
    for got in values:
        if isinstance(got, str):
            results.append(got)
        elif got[0] != "OK":
            results.append("run-time error " + got[1])
        else:
            forms = got[2]
            results.append((got[1], {forms[i]: forms[i + 1] for i in range(0, len(forms), 2)}))
    return results


# ---- comparisons ----------------------------------------------------------------------

def tokens(sql):
    """Words, single punctuation characters and delimited runs (quoted values,
    bracketed names, comments) as they stand; blanks and line breaks outside delimited
    runs only separate them, as a clause break may add some."""
    out, i = [], 0
    closers = {"'": "'", '"': '"', "[": "]"}
    while i < len(sql):
        c = sql[i]
        end = i + 1
        if c in " \t\r\n":
            i = end
            continue
        if c in closers:
            end = sql.find(closers[c], i + 1)
            while end != -1 and c != "[" and sql[end + 1:end + 2] == c:
                end = sql.find(c, end + 2)
            end = len(sql) if end == -1 else end + 1
        elif sql.startswith("--", i):
            end = min([p for p in (sql.find("\r", i), sql.find("\n", i)) if p != -1] or [len(sql)])
        elif sql.startswith("/*", i):
            end = sql.find("*/", i + 2)
            end = len(sql) if end == -1 else end + 2
        elif c.isalnum() or c == "_" or ord(c) > 127:
            while end < len(sql) and (sql[end].isalnum() or sql[end] == "_" or ord(sql[end]) > 127):
                end += 1
        out.append(sql[i:end])
        i = end
    return out


def with_values(sql, case, written):
    """`sql` (built with the placeholders left in) with each slot's placeholder replaced
    by its value as the code writes it."""
    if case.drops_parameters:
        sql = re.sub(r"^PARAMETERS [^;]*;\s*", "", sql)
    out, at = "", 0
    for var, slot in case.slots:
        found = sql.find(slot.pasted, at)
        if found < 0:
            return None
        value = slot.value.locale_safe_form() if case.locale_safe else None
        if value is None:
            value = slot.value.python if slot.value.type_name == "String" else \
                written["%s.joined" % var]
        out += sql[at:found] + slot.write(value)
        at = found + len(slot.pasted)
    return out + sql[at:]


def build_all(cli, cases):
    """(case, code with variables, code without, to-sql reading) or (case, error)."""
    def build(case):
        status, code, err = run_cli(cli, case.flags, case.sql)
        if status != 0:
            return case, "corvane-cli exit %d: %s" % (status, err.strip())
        plain_flags = [f for f in case.flags if not f.startswith("--var=")
                       and f not in ("--dim-variables", "--locale-safe")]
        status, plain, err = run_cli(cli, plain_flags + ["--no-insert-variables"], case.sql)
        if status != 0:
            return case, "corvane-cli exit %d without variables: %s" % (status, err.strip())
        status, read, err = run_cli(cli, ["--to-sql"], plain)
        if status != 0:
            return case, "--to-sql exit %d: %s" % (status, err.strip())
        return case, code, plain, read
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        return list(pool.map(build, cases))


def check_case(case, code, plain, read, outcomes):
    """The problems of one case; `outcomes` maps each locale to (with variables,
    without) as run_batch gave them."""
    problems = []
    safe_sql = {}
    for locale, (full, bare) in outcomes.items():
        if isinstance(bare, str) or isinstance(full, str):
            problems.append("%s: %s" % (locale, bare if isinstance(bare, str) else full))
            continue
        bare_sql, _ = bare
        if bare_sql != read:
            problems.append("%s: without variables Basic built\n    %r\n  --to-sql reads\n    %r"
                            % (locale, bare_sql, read))
        if tokens(bare_sql) != tokens(case.sql):
            problems.append("%s: the SQL built has other tokens than the pasted\n    %r\n    %r"
                            % (locale, bare_sql, case.sql))
        full_sql, written = full
        got = vba_reading(full_sql, case.variables, written) if case.locale_safe else full_sql
        expected = with_values(bare_sql, case, written)
        if got != expected:
            problems.append("%s: with variables Basic built\n    %r\n  expected\n    %r"
                            % (locale, got, expected))
        safe_sql[locale] = got
    if case.locale_safe and len(set(safe_sql.values())) > 1:
        problems.append("locale-safe SQL differs between the locales: %r" % safe_sql)
    return problems


def missing_locales():
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    have = {name.lower().replace("utf-8", "utf8") for name in listed}
    return [loc for loc in LOCALES if loc.lower().replace("utf-8", "utf8") not in have]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--corpus", action="store_true",
                        help="run the corpus queries (the folder CORVANE_CORPUS_DIR names)")
    args = parser.parse_args()
    if why := basic_runner.missing():
        print("skipped: " + why + " (scripts/setup.sh installs it)")
        return SKIP
    if lost := missing_locales():
        print("skipped: locale %s missing (scripts/setup.sh generates it)" % ", ".join(lost))
        return SKIP
    if args.corpus:
        folder = os.environ.get("CORVANE_CORPUS_DIR", "")
        if not folder or not os.path.isdir(folder) or not os.listdir(folder):
            print("skipped: no query corpus at '%s'" % folder)
            return SKIP
        cases = corpus_cases(folder)
    else:
        cases = generated_cases()

    built = build_all(args.cli, cases)
    failures = {}
    runnable, modules = [], []
    for entry in built:
        case = entry[0]
        if len(entry) == 2:
            failures[case.name] = [entry[1]]
            continue
        _, code, plain, read = entry
        try:
            full = module_source(code, case.flags, case.variables)
            bare = module_source(plain, case.flags, [])
        except ValueError as error:
            failures[case.name] = [str(error)]
            continue
        runnable.append(entry)
        modules += [full, bare]

    with concurrent.futures.ThreadPoolExecutor(max_workers=len(LOCALES)) as pool:
        results = dict(zip(LOCALES, pool.map(lambda loc: run_batch(loc, modules), LOCALES)))
    for n, (case, code, plain, read) in enumerate(runnable):
        outcomes = {loc: (results[loc][2 * n], results[loc][2 * n + 1]) for loc in LOCALES}
        if problems := check_case(case, code, plain, read, outcomes):
            failures[case.name] = problems

    failed = 0
    by_case = {case.name: case for case in cases}
    for name, problems in failures.items():
        reason = EXPECTED_FAILURES.get(by_case[name].key)
        if reason:
            print("expected failure (%s): %s" % (reason, name))
            continue
        failed += 1
        print("FAILED: %s\n  %s" % (name, "\n  ".join(problems)))
        print("  flags: %s" % " ".join(by_case[name].flags))
    for key in EXPECTED_FAILURES:
        marked = [c for c in cases if c.key == key]
        if marked and not any(c.name in failures for c in marked):
            print("note: every case of '%s' passes now: its expected failure can go" % key)
    print("%d cases, %d LibreOffice modules per locale (%s), %d failed"
          % (len(cases), len(modules), ", ".join(LOCALES), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
