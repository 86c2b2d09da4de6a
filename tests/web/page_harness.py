"""Drives Corvane's page in headless Chromium and runs corvane-cli beside it.

The page is served from build-web/dist by a static server on 127.0.0.1 (or opened from
disk); Chromium resolves no other host name, and every request it makes is logged so a
test can show that none left 127.0.0.1.
"""
import argparse
import functools
import http.server
import json
import os
import subprocess
import sys
import threading
import unittest
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

# CTest reads this exit status as "skipped".
SKIP = 77

# axe-core, as scripts/setup.sh installs it from tests/web/node's lock file.
NODE_PACKAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node", "node_modules")
AXE_SCRIPT = os.path.join(NODE_PACKAGES, "axe-core", "axe.min.js")
# The impacts a page must not have.
AXE_REFUSED_IMPACTS = ("critical", "serious")

ARGS = None


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dist", required=True, help="the built page (build-web/dist)")
    parser.add_argument("--cli", required=True, help="corvane-cli")
    args, rest = parser.parse_known_args()
    return args, rest


def main():
    """Runs the unittest cases of the calling module with the harness's arguments."""
    global ARGS
    ARGS, rest = parse_args()
    if not os.path.isfile(os.path.join(ARGS.dist, "index.html")):
        print(f"no page in {ARGS.dist}: run scripts/web.sh --build-only", file=sys.stderr)
        sys.exit(SKIP)
    program = unittest.main(module="__main__", argv=[sys.argv[0]] + rest, exit=False, verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)


def corpus_folder():
    """The folder of real query texts CTest names (as for the C++ suites), or ""."""
    return os.environ.get("CORVANE_CORPUS_DIR", "")


def run_cli(args, sql):
    """corvane-cli with `args` on `sql` (str): (stdout bytes, exit status)."""
    run = subprocess.run([ARGS.cli] + list(args), input=sql.encode("utf-8"), capture_output=True,
                         timeout=120)
    return run.stdout, run.returncode


# The strict policy a host may serve the page under: every page test runs under it, so
# the page must start and build with no eval, no inline script or style and no handler
# attribute. With it, the script run in every document before its own scripts that
# keeps the policy violations it reports where a test reads them.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "page_policy.json"),
          encoding="utf-8") as _policy:
    _POLICY = json.load(_policy)
STRICT_CSP = _POLICY["strictPolicy"]
CSP_WATCH = _POLICY["violationWatch"]


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    policy = STRICT_CSP

    def end_headers(self):
        if self.policy:
            self.send_header("Content-Security-Policy", self.policy)
        super().end_headers()

    def log_message(self, *args):
        pass


class StaticServer:
    """The page's folder on 127.0.0.1 with a free port."""

    def __init__(self, folder, policy=STRICT_CSP):
        """Serves `folder` with the Content-Security-Policy header `policy` (None: none)."""
        handler = functools.partial(type("Handler", (_QuietHandler,), {"policy": policy}),
                                    directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def start_chromium():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    options.add_argument("--headless=new")
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_argument("--window-size=1100,800")
    options.add_argument("--disable-gpu")
    options.add_argument("--disable-dev-shm-usage")
    options.add_argument("--no-first-run")
    # No host name resolves: a request for anything but 127.0.0.1 fails.
    options.add_argument("--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1")
    options.add_argument("--disable-background-networking")
    options.add_argument("--disable-component-update")
    options.add_argument("--disable-sync")
    options.add_argument("--disable-default-apps")
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class PageTest(unittest.TestCase):
    """One Chromium and one server for the test class; a fresh page for every test."""

    from_disk = False

    @classmethod
    def setUpClass(cls):
        cls.server = StaticServer(ARGS.dist)
        cls.driver = start_chromium()
        cls.driver.set_script_timeout(600)
        cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": CSP_WATCH})
        cls.driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": cls.server.url.rstrip("/"),
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.close()

    def setUp(self):
        self.open_page()

    def tearDown(self):
        # Whatever a test did, the page broke no rule of its policy (a refused script, style
        # or eval is a feature that silently does not work under a host's strict policy).
        self.assertEqual(self.csp_violations(), [])

    def csp_violations(self):
        """The policy violations of the page in the current tab, and those its console logged."""
        found = self.driver.execute_script("return window.cspViolations || []")
        for entry in self.driver.get_log("browser"):
            if "Content Security Policy" in entry["message"]:
                found.append(entry["message"])
        return found

    def page_url(self):
        if self.from_disk:
            return "file://" + os.path.abspath(os.path.join(ARGS.dist, "index.html"))
        return self.server.url + "index.html"

    def open_page(self):
        self.driver.get(self.page_url())
        self.driver.execute_async_script("corvane.ready.then(arguments[0])")

    # ---- finding and using controls ---------------------------------------------------

    def find(self, name, window="frmSql"):
        return self.driver.find_element(By.CSS_SELECTOR, f'#{window} [data-name="{name}"]')

    def input_of(self, name, window="frmOptions"):
        """The check box or option button inside a labelled control."""
        element = self.find(name, window)
        return element if element.tag_name == "input" else element.find_element(By.TAG_NAME, "input")

    def click(self, name, window="frmSql"):
        self.find(name, window).click()

    def click_all(self, names, window="frmOptions"):
        for name in names:
            self.click(name, window)

    def hover(self, name, window="frmSql"):
        ActionChains(self.driver).move_to_element(self.find(name, window)).perform()

    def type_into(self, name, text, window="frmSql"):
        self.find(name, window).send_keys(text)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def alt(self, letter):
        from selenium.webdriver.common.keys import Keys
        ActionChains(self.driver).key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()

    def shift_tab(self):
        from selenium.webdriver.common.keys import Keys
        ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT).perform()

    def visible(self, window_id):
        return self.driver.find_element(By.ID, window_id).is_displayed()

    def wait_for(self, condition, timeout=30):
        WebDriverWait(self.driver, timeout, poll_frequency=0.02).until(lambda d: condition())

    def wait_idle(self):
        """Waits until every build asked for so far has ended."""
        self.driver.execute_async_script(
            "corvane.idle().then(() => arguments[0]())")

    def active_name(self):
        return self.driver.execute_script(
            "const e = document.activeElement && document.activeElement.closest('[data-name]');"
            "return e ? e.dataset.name : ''")

    def paste(self, name, text, window="frmSql"):
        """Puts `text` on the clipboard and pastes it with Ctrl+V over the box's text."""
        from selenium.webdriver.common.keys import Keys
        self.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1])", text)
        box = self.find(name, window)
        box.click()
        box.send_keys(Keys.CONTROL, "a")
        box.send_keys(Keys.CONTROL, "v")

    def insert_units(self, units):
        """Inserts the UTF-16 code units at the focused box's caret through the browser's
        editing command, as a paste does. (Text with a surrogate missing its partner
        cannot come through the clipboard or WebDriver on Linux: both carry UTF-8.)"""
        self.driver.execute_script(
            "document.execCommand('insertText', false, String.fromCharCode(...arguments[0]))", units)

    def units(self, name, window="frmSql"):
        """A box's text as its UTF-16 code units (a string would lose a lone surrogate)."""
        return self.driver.execute_script(
            "const v = arguments[0].value; return Array.from({length: v.length}, (_, i) => v.charCodeAt(i))",
            self.find(name, window))

    def selection(self, name, window="frmSql"):
        return self.driver.execute_script(
            "return [arguments[0].selectionStart, arguments[0].selectionEnd]", self.find(name, window))

    def output(self):
        return self.driver.execute_script("return corvane.outputText()")

    def clipboard(self):
        return self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], e => arguments[0]('ERROR ' + e))")

    def page_build(self, sql, options=None, answers=None):
        return self.driver.execute_async_script(
            "corvane.build(arguments[0], arguments[1], arguments[2]).then(arguments[3])",
            sql, options or {}, answers or [])

    def message(self):
        """The message box's text, or None when it is not shown."""
        if not self.visible("msgBox"):
            return None
        return self.find("msgText", "msgBox").text

    def accessibility_faults(self):
        """axe-core's critical and serious findings on what the page shows now, as
        "impact rule: element" lines."""
        if not os.path.isfile(AXE_SCRIPT):
            self.fail(f"axe-core is missing ({AXE_SCRIPT}): run scripts/setup.sh")
        if not self.driver.execute_script("return typeof axe === 'object'"):
            with open(AXE_SCRIPT, encoding="utf-8") as f:
                self.driver.execute_script(f.read())
        found = self.driver.execute_async_script(
            "axe.run(document, {resultTypes: ['violations']}).then("
            "  (r) => arguments[0](r.violations.flatMap((v) => v.nodes.map("
            "    (n) => [v.impact, `${v.impact} ${v.id}: ${n.target.join(' ')}`]))),"
            "  (e) => arguments[0]([['critical', 'axe failed: ' + e]]))")
        return [line for impact, line in found if impact in AXE_REFUSED_IMPACTS]

    def requests(self):
        """Every URL the browser asked for since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls


def is_local(url):
    parts = urllib.parse.urlsplit(url)
    if parts.scheme in ("file", "blob", "data", "about", "chrome-error"):
        return True
    return parts.scheme in ("http", "https", "ws") and parts.hostname == "127.0.0.1"
