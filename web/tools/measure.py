#!/usr/bin/env python3
"""Measures the built page in headless Chromium: the size of its files, the time until it
is ready, the build time of a 1 MiB and a 16 MiB query against corvane-cli in the same
run, and whether the page kept answering while the 16 MiB query built.

Usage: web/tools/measure.py DIST CORVANE_CLI CORPUS_FOLDER
"""
import gzip
import os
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


def cli_seconds(cli, sql, runs=3):
    with tempfile.NamedTemporaryFile("wb", suffix=".sql", delete=False) as f:
        f.write(sql.encode("utf-8"))
        path = f.name
    best = None
    try:
        for _ in range(runs):
            started = time.perf_counter()
            subprocess.run([cli, path], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            elapsed = time.perf_counter() - started
            best = elapsed if best is None else min(best, elapsed)
    finally:
        os.unlink(path)
    return best


# Builds `block` repeated `times` in the page; returns the best total and worker times
# (ms), the largest gap between main-thread timer ticks during the last build, and
# whether a key typed during that build reached the SQL box before the build ended.
PAGE_RUN = """
const [block, times, runs, done] = arguments;
const sql = block.repeat(times);
(async () => {
  let bestTotal = Infinity, bestWorker = Infinity, gap = 0, typedFirst = null, length = 0;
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
    clearInterval(timer);
    box.removeEventListener('input', onInput);
    window.__typeNow = false;
    bestTotal = Math.min(bestTotal, ended - started);
    bestWorker = Math.min(bestWorker, result.buildMs);
    gap = maxGap; typedFirst = typedAt !== null && typedAt < ended; length = result.text.length;
    if (result.outcome !== 'Complete') { done({error: result.outcome + ' ' + result.messages}); return; }
  }
  done({bestTotal, bestWorker, gap, typedFirst, length});
})();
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
        for times in (1, 16):
            sql_size = len(block.encode("utf-8")) * times
            native = cli_seconds(cli, block * times, runs=5)
            # A key is typed into the SQL box while the big build runs.
            driver.execute_script("window.__typeNow = false")
            result = driver.execute_async_script(PAGE_RUN, block, times, 5)
            if "error" in result:
                print("build failed:", result["error"])
                continue
            print(f"{sql_size / MIB:.1f} MiB: corvane-cli {native * 1000:.0f} ms; page "
                  f"{result['bestTotal']:.0f} ms in all, {result['bestWorker']:.0f} ms in the "
                  f"worker ({result['bestTotal'] / (native * 1000):.2f}x the tool); output "
                  f"{result['length']} characters; longest main-thread pause "
                  f"{result['gap']:.0f} ms")

        # Responsiveness: type while 16 MiB builds.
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
