#!/usr/bin/env python3
"""The page under a strict Content-Security-Policy: the policy it ships, a start and a
build under the policy a strict host serves, Enter in a dialog's box, and a visible
word when a host's policy does not let it start. (Every page test runs under the strict
policy and fails on any violation; these are the cases that need the policy itself.)"""
import html.parser
import os
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import page_harness
from page_harness import PageTest, StaticServer, run_cli

SQL = 'SELECT Orders.OrderID\nFROM Orders\nWHERE Orders.Freight>100;'
# The time a reload, had Enter started one, takes to begin.
RELOAD_WAIT_S = 0.5


class _Markup(html.parser.HTMLParser):
    """What of a page's markup a strict policy refuses, and its policy's meta element."""

    def __init__(self):
        super().__init__()
        self.policy = None
        self.refused = []
        self._in_script = False

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        if tag == "meta" and attributes.get("http-equiv", "").lower() == "content-security-policy":
            self.policy = attributes.get("content", "")
        for name, value in attrs:
            if name.startswith("on") or name == "style":
                self.refused.append(f"<{tag} {name}>")
            if name in ("href", "src", "action") and (value or "").lower().startswith("javascript:"):
                self.refused.append(f"<{tag} {name}={value}>")
        if tag == "style":
            self.refused.append("<style>")
        self._in_script = tag == "script" and "src" not in attributes

    def handle_data(self, data):
        if self._in_script and data.strip():
            self.refused.append("<script> with code")

    def handle_endtag(self, tag):
        self._in_script = False


def markup_of(name):
    parser = _Markup()
    with open(os.path.join(page_harness.ARGS.dist, name), encoding="utf-8") as f:
        parser.feed(f.read())
    return parser


class ShippedPolicyTest(PageTest):
    def test_the_page_ships_a_strict_policy_and_nothing_it_refuses(self):
        page = markup_of("index.html")
        self.assertIsNotNone(page.policy)
        directives = {d.split()[0]: d.split()[1:] for d in page.policy.split(";") if d.strip()}
        for source in ("'unsafe-eval'", "'unsafe-inline'", "data:", "*"):
            for directive, sources in directives.items():
                self.assertNotIn(source, sources, directive)
        self.assertEqual(directives["script-src"], ["'self'", "'wasm-unsafe-eval'", "blob:"])
        self.assertEqual(directives["style-src"], ["'self'"])
        self.assertEqual(directives["object-src"], ["'none'"])
        for name in ("index.html", "help.html"):
            with self.subTest(name):
                self.assertEqual(markup_of(name).refused, [])

    def test_starts_and_builds_under_the_hosts_strict_policy(self):
        # The served header and the shipped meta element both hold.
        self.type_into("txtSql", SQL)
        self.click("cmd(3)")
        self.wait_idle()
        expected, _ = run_cli([], SQL.replace("\n", "\r\n"))
        self.assertEqual(self.output().encode("utf-8"), expected)
        # The places of the markup are the layout's: the boxes stand where the desktop's do.
        box = self.find("txtVBA").rect
        self.assertEqual((box["width"], box["height"]), (600, 305))


class StricterHostTest(PageTest):
    """A host stricter still: nothing allowed by default, no connections at all."""

    POLICY = ("default-src 'none'; script-src 'self' 'wasm-unsafe-eval' blob:; worker-src blob:; "
              "style-src 'self'; img-src 'self'; connect-src 'none'; base-uri 'none'; "
              "form-action 'none'; object-src 'none'")

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.stricter = StaticServer(page_harness.ARGS.dist, policy=cls.POLICY)

    @classmethod
    def tearDownClass(cls):
        cls.stricter.close()
        super().tearDownClass()

    def page_url(self):
        return self.stricter.url + "index.html"

    def test_starts_and_builds(self):
        self.type_into("txtSql", SQL)
        self.click("cmd(3)")
        self.wait_idle()
        expected, _ = run_cli([], SQL.replace("\n", "\r\n"))
        self.assertEqual(self.output().encode("utf-8"), expected)
        self.assertEqual(self.driver.execute_script(
            "return [...document.images].filter(i => i.naturalWidth === 0).length"), 0)


class EnterTest(PageTest):
    """Enter in the variable dialog's and the file chooser's box keeps the page."""

    def mark_page(self):
        self.driver.execute_script("window.notReloaded = true")

    def assert_not_reloaded(self):
        time.sleep(RELOAD_WAIT_S)
        self.assertTrue(self.driver.execute_script("return window.notReloaded === true"))

    def test_enter_in_the_variable_box_answers_and_keeps_the_query(self):
        self.type_into("txtSql", 'SELECT * FROM t WHERE a="aaaa";')
        self.mark_page()
        self.click("cmd(0)")
        self.wait_for(lambda: self.visible("frmOptions"))
        self.click_all(["chkVarName", "cmd(0)"])  # ask each variable's name, then Apply
        self.wait_for(lambda: self.visible("frmVar"))
        self.find("txtVar", "frmVar").clear()
        self.type_into("txtVar", "sName" + Keys.ENTER, "frmVar")
        self.wait_idle()
        self.assert_not_reloaded()
        self.assertFalse(self.visible("frmVar"))
        self.assertIn("& sName &", self.output())
        self.assertEqual(self.find("txtSql").get_property("value"), 'SELECT * FROM t WHERE a="aaaa";')

    def test_enter_in_the_file_name_box_opens_and_keeps_the_page(self):
        self.type_into("txtSql", SQL)
        self.mark_page()
        self.click("cmd(0)")
        self.wait_for(lambda: self.visible("frmOptions"))
        self.click("cmd(2)", "frmOptions")
        self.wait_for(lambda: self.visible("frmBrowse"))
        self.type_into("txtFileName", "C:\\Data\\Orders.mdb" + Keys.ENTER, "frmBrowse")
        self.wait_for(lambda: not self.visible("frmBrowse"))
        self.assert_not_reloaded()
        self.assertEqual(self.driver.execute_script("return corvane.currentOptions().databasePath"),
                         "C:\\Data\\Orders.mdb")
        self.assertEqual(self.find("txtSql").get_property("value"), SQL)


class HostRefusesTest(PageTest):
    """A host whose policy lets no WebAssembly compile: the page says it cannot start."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.refusing = StaticServer(page_harness.ARGS.dist, policy=page_harness.STRICT_CSP.replace(
            " 'wasm-unsafe-eval'", ""))

    @classmethod
    def tearDownClass(cls):
        cls.refusing.close()
        super().tearDownClass()

    def setUp(self):
        pass

    def tearDown(self):
        pass  # the refused compilation is this test's point

    def test_a_page_that_cannot_start_says_so(self):
        self.driver.get(self.refusing.url + "index.html")
        note = self.driver.find_element(By.ID, "startFailed")
        self.wait_for(note.is_displayed)
        self.assertTrue(note.text.startswith("Corvane could not start in this browser: "), note.text)
        self.assertGreater(len(note.text), len("Corvane could not start in this browser: "))


if __name__ == "__main__":
    page_harness.main()
