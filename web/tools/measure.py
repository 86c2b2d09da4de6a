#!/usr/bin/env python3
"""Measures the built page in headless Chromium: the size of its files, the time until it
is ready, the build time of a 1 MiB and a 16 MiB query through corvane.build against
corvane-cli (from file to file) in the same run with where the page's time goes, the
Build button on the same queries until the output's first lines show (and the longest
main-thread pause meanwhile), and whether the page kept answering while the 16 MiB query
built; then the longest main-thread pause of each gesture (paste, a click into the filled
box, Build, Copy, a build's variable dialogs and a message box, Code to SQL's paste and
SQL button) on inputs of 1 MiB and 16 MiB, and of typing inside a 1 MB line (aims: at
most 200 ms up to 1 MiB, at most 1000 ms up to 16 MiB).

Usage: web/tools/measure.py [--pauses] DIST CORVANE_CLI CORPUS_FOLDER
  --pauses   only the gestures' pauses
"""
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import page_harness  # noqa: E402

MIB = 1024 * 1024


def sizes(dist):
    rows = []
    for folder, _, files in os.walk(dist):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            rows.append((os.path.relpath(path, dist), len(data), len(gzip.compress(data, 9))))
    return sorted(rows)


def query_of_size(corpus, size):
    """Corpus queries with CR LF line ends, one after another, up to `size` bytes."""
    texts = []
    for name in sorted(os.listdir(corpus)):
        if name.endswith(".sql"):
            with open(os.path.join(corpus, name), encoding="utf-8", newline="") as f:
                texts.append(f.read().replace("\r\n", "\n").replace("\n", "\r\n").rstrip() + "\r\n")
    out, total, i = [], 0, 0
    while total < size:
        out.append(texts[i % len(texts)])
        total += len(texts[i % len(texts)].encode("utf-8"))
        i += 1
    return "".join(out)


def cli_seconds(cli, sql, runs=3, to_file=True):
    """The best time of `runs` runs of corvane-cli reading `sql` from a file and writing
    its output to a file (in memory where there is a RAM disk), or to /dev/null."""
    folder = tempfile.mkdtemp(dir="/dev/shm" if os.path.isdir("/dev/shm") else None)
    path = os.path.join(folder, "query.sql")
    with open(path, "wb") as f:
        f.write(sql.encode("utf-8"))
    best = None
    try:
        for _ in range(runs):
            with open(os.path.join(folder, "query.bas") if to_file else os.devnull, "wb") as out:
                started = time.perf_counter()
                subprocess.run([cli, path], stdout=out, stderr=subprocess.DEVNULL)
                elapsed = time.perf_counter() - started
            best = elapsed if best is None else min(best, elapsed)
    finally:
        shutil.rmtree(folder)
    return best


def cli_start_seconds(cli, runs=20):
    """The best time of corvane-cli --version: starting the process and nothing else."""
    best = None
    for _ in range(runs):
        started = time.perf_counter()
        subprocess.run([cli, "--version"], stdout=subprocess.DEVNULL)
        elapsed = time.perf_counter() - started
        best = elapsed if best is None else min(best, elapsed)
    return best


# Builds `block` repeated `times` in the page; returns the best total and worker times
# (ms) with the stages of the best run, the first run's total (the heap grows then),
# the largest gap between main-thread timer ticks during any run, and the longest time
# the first read of single characters took (the decoded slices become one string then).
PAGE_RUN = """
const [block, times, runs, done] = arguments;
const sql = block.repeat(times);
(async () => {
  let bestTotal = Infinity, bestWorker = Infinity, gap = 0, typedFirst = null, length = 0;
  let firstTotal = null, stages = null, joinMs = 0;
  for (let run = 0; run < runs; ++run) {
    let last = performance.now(), maxGap = 0;
    const timer = setInterval(() => {
      const now = performance.now(); maxGap = Math.max(maxGap, now - last); last = now;
    }, 10);
    const box = document.querySelector('[data-name="txtSql"]');
    let typedAt = null;
    const onInput = () => { typedAt = performance.now(); };
    box.addEventListener('input', onInput);
    window.__typeNow = true;
    const started = performance.now();
    const result = await corvane.build(sql, {}, []);
    const ended = performance.now();
    // A pause that lasts until the build ends (handing the text over) counts too.
    maxGap = Math.max(maxGap, ended - last);
    clearInterval(timer);
    box.removeEventListener('input', onInput);
    window.__typeNow = false;
    if (firstTotal === null) firstTotal = ended - started;
    if (ended - started < bestTotal) stages = result.stagesMs;
    bestTotal = Math.min(bestTotal, ended - started);
    bestWorker = Math.min(bestWorker, result.buildMs);
    const joinStarted = performance.now();
    result.text.charCodeAt(result.text.length >> 1);
    joinMs = Math.max(joinMs, performance.now() - joinStarted);
    gap = Math.max(gap, maxGap); typedFirst = typedAt !== null && typedAt < ended; length = result.text.length;
    if (result.outcome !== 'Complete') { done({error: result.outcome + ' ' + result.messages}); return; }
  }
  done({bestTotal, bestWorker, gap, typedFirst, length, firstTotal, stages, joinMs});
})();
"""

# Puts `block` repeated `times` into the SQL box of a fresh page and clicks Build once the
# box has laid it out; returns the time (ms) until the output's first lines are in the
# output box or its view, until the next frame is painted and until the build has ended
# (a large output's line index complete), with the largest gap between main-thread timer
# ticks until the paint and until the end.
BUILD_CLICK = """
const [block, times, done] = arguments;
document.querySelector('[data-name="txtSql"]').value = block.repeat(times).replace(/\\r\\n/g, '\\n');
const box = document.querySelector('[data-name="txtVBA"]');
const view = document.querySelector('[data-name="txtVBAView"]');
const linesShown = () => (!view.hidden && view.querySelector('.big-output-lines > div') !== null) ||
  (!box.hidden && box.value !== '');
requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(async () => {
  let last = performance.now(), gap = 0;
  const timer = setInterval(() => {
    const now = performance.now(); gap = Math.max(gap, now - last); last = now;
  }, 10);
  const started = performance.now();
  document.querySelector('[data-name="cmd(3)"]').click();
  while (!linesShown()) await new Promise((r) => setTimeout(r, 1));
  const shown = performance.now();
  await new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0)));
  const painted = performance.now();
  gap = Math.max(gap, painted - last);
  const paintGap = gap;
  await corvane.idle();
  const ended = performance.now();
  gap = Math.max(gap, ended - last);
  clearInterval(timer);
  done({shown: shown - started, painted: painted - started, ended: ended - started, paintGap, gap,
        inView: !view.hidden});
}, 0)));
"""


# Watches the main thread: the longest gap between ticks of a 5 ms timer, from now until
# PAUSE_STOP, which waits for two frames more first (a pause that ends in a paint counts).
PAUSE_START = """
window.__gaps = {last: performance.now(), max: 0};
clearInterval(window.__gapTimer);
window.__gapTimer = setInterval(() => {
  const now = performance.now();
  window.__gaps.max = Math.max(window.__gaps.max, now - window.__gaps.last);
  window.__gaps.last = now;
}, 5);
"""
PAUSE_STOP = """
const done = arguments[0];
requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(() => {
  const now = performance.now();
  clearInterval(window.__gapTimer);
  done(Math.max(window.__gaps.max, now - window.__gaps.last));
}, 20)));
"""
# Three placeholders at the end of the query: a build asks three variables.
QUESTIONS = 'SELECT t.a FROM t WHERE t.b = "aaaa" AND t.c = 1111 AND t.d = "aaaa";\r\n'
RUNS = 3
# How much longer Corvane's code is than its query, near enough.
CODE_GROWTH = 1.8


def element(driver, window, name):
    return driver.find_element("css selector", f'#{window} [data-name="{name}"]')


def wait_until(driver, script, timeout=600):
    started = time.perf_counter()
    while not driver.execute_script(script):
        if time.perf_counter() - started > timeout:
            raise TimeoutError(script)
        time.sleep(0.02)


def pause_of(driver, gesture, done_script=None, settle_s=0.0):
    """The longest main-thread pause (ms) from `gesture` until `done_script` is true."""
    driver.execute_script(PAUSE_START)
    gesture()
    if done_script:
        wait_until(driver, done_script)
    time.sleep(settle_s)
    return driver.execute_async_script(PAUSE_STOP)


def to_clipboard(driver, expression):
    driver.execute_async_script(
        f"navigator.clipboard.writeText({expression}).then(arguments[0])")


def open_fresh(driver, url):
    driver.get(url)
    driver.execute_async_script("corvane.ready.then(arguments[0])")


def idle_script():
    return ("if (window.__idleAsked !== true) { window.__idleAsked = true; window.__idle = false;"
            " setTimeout(() => corvane.idle().then(() => { window.__idle = true; }), 0); }"
            " if (window.__idle) { window.__idleAsked = false; return true; } return false;")


def gesture_pauses(driver, url, block, code_sql, mib):
    """Every gesture's longest pause (ms, median of RUNS) at `mib` MiB."""
    open_fresh(driver, url)
    driver.execute_script("window.__sql = arguments[0].repeat(arguments[1]);", block, mib)
    sql_box = lambda: element(driver, "frmSql", "txtSql")
    typed_length = "window.__sql.replace(/\\r\\n/g, '\\n').length"
    rows = {}

    def run(name, prepare, gesture, done_script=None, settle_s=0.0):
        times = []
        for _ in range(RUNS):
            prepare()
            times.append(pause_of(driver, gesture, done_script, settle_s))
        rows[name] = statistics.median(times)

    # Paste: Ctrl+V into the emptied SQL box.
    def empty_sql_box():
        to_clipboard(driver, "window.__sql")
        driver.execute_script("document.querySelector('[data-name=\"txtSql\"]').value = '';")
        sql_box().click()
    run("paste", empty_sql_box, lambda: sql_box().send_keys(Keys.CONTROL, "v"),
        f"return document.querySelector('[data-name=\"txtSql\"]').value.length === {typed_length}")

    # A click into the filled box while the output box has the focus.
    run("click into the box",
        lambda: driver.execute_script("document.querySelector('[data-name=\"cmd(0)\"]').focus()"),
        lambda: ActionChains(driver).move_to_element_with_offset(sql_box(), -100, -10).click().perform(),
        "return document.activeElement === document.querySelector('[data-name=\"txtSql\"]')")

    build = lambda: element(driver, "frmSql", "cmd(3)").click()
    run("build", lambda: None, build, idle_script())

    run("copy", lambda: None, lambda: element(driver, "frmSql", "cmd(1)").click(), None, 1.0)

    # A build asking three variables (Choose Variable Name): a reserved word refused in
    # the "Error" box first, then a name of its own for each.
    element(driver, "frmSql", "mnuOptions").click()
    element(driver, "frmSql", "Options").click()
    element(driver, "frmOptions", "chkVarName").click()
    # The options dialog stays open (it is what asks for the names) and covers Build.
    build = lambda: driver.execute_script("document.querySelector('[data-name=\"cmd(3)\"]').click()")
    driver.execute_script("window.__sql += arguments[0];"
                          "document.querySelector('[data-name=\"txtSql\"]').value = window.__sql;",
                          QUESTIONS)
    visible = "return !document.getElementById('{}').hidden"
    dialog_for = "return !document.getElementById('frmVar').hidden && window.__asked !== {}"

    def questions():
        driver.execute_script("window.__asked = undefined;")
        build()
        for i in range(3):
            wait_until(driver, dialog_for.format(i))
            name = element(driver, "frmVar", "txtVar")
            if i == 0:
                name.clear()
                name.send_keys("Select")
                element(driver, "frmVar", "cmd(0)").click()
                wait_until(driver, visible.format("msgBox"))
                element(driver, "msgBox", "msgOK").click()
            name.clear()
            name.send_keys(f"v{i}")
            driver.execute_script(f"window.__asked = {i};")
            element(driver, "frmVar", "cmd(0)").click()
            # The next question is another showing of the dialog.
            wait_until(driver, "return document.getElementById('frmVar').hidden "
                               "|| document.querySelector('#frmVar [data-name=\"txtVar\"]').value === ''")
    run("variable dialogs, message box", lambda: None, questions, idle_script())

    # Code to SQL: about `mib` MiB of Corvane's code pasted with Ctrl+V (the code of a
    # query nearly half as long), then its SQL button.
    element(driver, "frmOptions", "chkVarName").click()
    driver.execute_async_script(
        "const [sql, done] = arguments;"
        "corvane.build(sql, {}, []).then((r) => { window.__code = r.text; done(); });", code_sql)
    element(driver, "frmSql", "mnuFile").click()
    element(driver, "frmSql", "mnuCodeToSql").click()
    code_box = lambda: element(driver, "frmCodeToSql", "txtCode")

    def empty_code_box():
        to_clipboard(driver, "window.__code")
        driver.execute_script("document.querySelector('#frmCodeToSql [data-name=\"txtCode\"]').value = '';")
        code_box().click()
    run("Code to SQL paste", empty_code_box, lambda: code_box().send_keys(Keys.CONTROL, "v"),
        "return document.querySelector('#frmCodeToSql [data-name=\"txtCode\"]').value.length === "
        "window.__code.replace(/\\r\\n/g, '\\n').length")
    run("Code to SQL's SQL button",
        lambda: driver.execute_script(
            "document.querySelector('#frmCodeToSql [data-name=\"txtSqlOut\"]').value = '';"),
        lambda: element(driver, "frmCodeToSql", "cmd(0)").click(),
        "return document.querySelector('#frmCodeToSql [data-name=\"txtSqlOut\"]').value !== ''")
    return rows


def typing_pause(driver, url, length=1000000, keys=10):
    """The longest pause (ms) of typing `keys` letters in the middle of one line of
    `length` characters in the SQL box, and the mean time a key."""
    open_fresh(driver, url)
    driver.execute_script(
        "const box = document.querySelector('[data-name=\"txtSql\"]');"
        "box.value = 'SELECT t.Name FROM t WHERE t.Name=\"' + 'x'.repeat(arguments[0]) + '\"';"
        "box.focus(); box.setSelectionRange(arguments[0] >> 1, arguments[0] >> 1);", length)
    time.sleep(0.5)
    box = element(driver, "frmSql", "txtSql")
    started = time.perf_counter()
    longest = pause_of(driver, lambda: box.send_keys("y" * keys))
    per_key = (time.perf_counter() - started) * 1000 / keys
    return longest, per_key


def report_pauses(driver, url, block, corpus):
    print("Longest main-thread pause of each gesture (ms, median of "
          f"{RUNS} runs; load average {os.getloadavg()[0]:.1f}):")
    for mib in (1, 16):
        budget = 200 if mib == 1 else 1000
        code_sql = query_of_size(corpus, int(mib * MIB / CODE_GROWTH))
        for name, ms in gesture_pauses(driver, url, block, code_sql, mib).items():
            verdict = f"within {budget}" if ms <= budget else f"OVER {budget}"
            print(f"  {mib:2} MiB  {name:32} {ms:8.0f}  {verdict}")
    longest, per_key = typing_pause(driver, url)
    verdict = "within 200" if longest <= 200 else "OVER 200"
    print(f"  typing inside a 1 MB line: longest pause {longest:.0f} ms, {per_key:.0f} ms a key  {verdict}")


def print_sizes(dist):
    total = sum(size for _, size, _ in sizes(dist))
    total_gz = sum(gz for _, _, gz in sizes(dist))
    print("Page files (bytes, gzip -9):")
    for name, size, gz in sizes(dist):
        print(f"  {name:40} {size:9} {gz:9}")
    print(f"  {'total':40} {total:9} {total_gz:9}")


def main():
    args = sys.argv[1:]
    only_pauses = "--pauses" in args
    dist, cli, corpus = [a for a in args if a != "--pauses"][:3]
    page_harness.ARGS = type("Args", (), {"dist": dist, "cli": cli, "corpus": corpus})
    if not only_pauses:
        print_sizes(dist)
    server = page_harness.StaticServer(dist)
    driver = page_harness.start_chromium()
    driver.set_script_timeout(900)
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": server.url.rstrip("/"), "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    try:
        if only_pauses:
            report_pauses(driver, server.url + "index.html", query_of_size(corpus, MIB), corpus)
            return
        for label, url in (("file://", "file://" + os.path.abspath(os.path.join(dist, "index.html"))),
                           ("127.0.0.1", server.url + "index.html")):
            ready = []
            for _ in range(5):
                driver.get(url)
                ready.append(driver.execute_async_script("corvane.ready.then(arguments[0])"))
            print(f"Ready after (ms, from navigation start, median of 5, {label}): "
                  f"{statistics.median(ready):.0f}")

        block = query_of_size(corpus, MIB)
        start = cli_start_seconds(cli) * 1000
        print(f"corvane-cli --version (starting the process): {start:.1f} ms")
        for times in (1, 16):
            sql_size = len(block.encode("utf-8")) * times
            native = cli_seconds(cli, block * times, runs=5) * 1000
            to_null = cli_seconds(cli, block * times, runs=5, to_file=False) * 1000
            result = driver.execute_async_script(PAGE_RUN, block, times, 5)
            if "error" in result:
                print("build failed:", result["error"])
                continue
            total, stages = result["bestTotal"], result["stages"]
            print(f"{sql_size / MIB:.1f} MiB: corvane-cli {native:.0f} ms file to file "
                  f"({to_null:.0f} ms to /dev/null); page {total:.0f} ms in all "
                  f"({total / native:.2f}x the tool; first build {result['firstTotal']:.0f} ms), "
                  f"{result['bestWorker']:.0f} ms in the worker; output {result['length']} "
                  f"characters; longest main-thread pause {result['gap']:.0f} ms")
            handover = total - result["bestWorker"] - stages["decode"]
            print(f"  best run: SQL onto the heap {stages['copyIn']:.0f} ms, generator "
                  f"{stages['generator']:.0f} ms ({stages['generator'] / total:.0%} of the page's "
                  f"time), output copied off the heap {stages['copyOut']:.0f} ms, decoded on "
                  f"the page {stages['decode']:.0f} ms, messages between page and worker "
                  f"{handover:.0f} ms; first read of single characters afterwards "
                  f"{result['joinMs']:.0f} ms")

        for times in (1, 16):
            driver.get(server.url + "index.html")
            driver.execute_async_script("corvane.ready.then(arguments[0])")
            click = driver.execute_async_script(BUILD_CLICK, block, times)
            where = "the view of a long output" if click["inView"] else "the output box"
            print(f"Build button, {times} MiB: first lines in {where} after {click['shown']:.0f} ms, "
                  f"painted after {click['painted']:.0f} ms (longest main-thread pause until then "
                  f"{click['paintGap']:.0f} ms); build ended, every line indexed, after "
                  f"{click['ended']:.0f} ms (longest pause {click['gap']:.0f} ms)")

        # Responsiveness: type while 16 MiB builds.
        driver.get(server.url + "index.html")
        driver.execute_async_script("corvane.ready.then(arguments[0])")
        driver.execute_script(
            "window.__big = corvane.build(arguments[0].repeat(16), {}, []).then(r => "
            "{ window.__bigEnded = performance.now(); return r; });", block)
        box = driver.find_element("css selector", '[data-name="txtSql"]')
        started = time.perf_counter()
        box.send_keys("typed while building")
        typed_ms = (time.perf_counter() - started) * 1000
        still_building = driver.execute_script("return window.__bigEnded === undefined")
        driver.execute_async_script("window.__big.then(() => arguments[0]())")
        print(f"Typing 20 keys during the 16 MiB build took {typed_ms:.0f} ms; "
              f"the build was still running when they had arrived: {still_building}")
        report_pauses(driver, server.url + "index.html", block, corpus)
    finally:
        driver.quit()
        server.close()


if __name__ == "__main__":
    main()
