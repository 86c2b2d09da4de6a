#!/usr/bin/env python3
"""Measures the built page in headless Chromium: the size of its files, the time until it
is ready, the build time of a 1 MiB and a 16 MiB query through corvane.build against
corvane-cli (from file to file) in the same run with where the page's time goes, the
Build button on the same queries until the output's first lines show (and the longest
main-thread pause meanwhile), and whether the page kept answering while the 16 MiB query
built.

Usage: web/tools/measure.py DIST CORVANE_CLI CORPUS_FOLDER
"""
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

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


def main():
    dist, cli, corpus = sys.argv[1:4]
    page_harness.ARGS = type("Args", (), {"dist": dist, "cli": cli, "corpus": corpus})
    total = sum(size for _, size, _ in sizes(dist))
    total_gz = sum(gz for _, _, gz in sizes(dist))
    print("Page files (bytes, gzip -9):")
    for name, size, gz in sizes(dist):
        print(f"  {name:40} {size:9} {gz:9}")
    print(f"  {'total':40} {total:9} {total_gz:9}")

    server = page_harness.StaticServer(dist)
    driver = page_harness.start_chromium()
    driver.set_script_timeout(900)
    try:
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
    finally:
        driver.quit()
        server.close()


if __name__ == "__main__":
    main()
