#!/usr/bin/env python3
"""An output too long for the output box is shown in a view of the lines in sight: the
keys and the wheel move through it, Copy, Ctrl+A with Ctrl+C and Save as Module take the
whole text, and a short output brings the text box back."""
import os
import tempfile

import page_harness
from page_harness import PageTest, run_cli
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.actions.wheel_input import ScrollOrigin

# The view keeps the lines in sight and a margin; the box shows about two dozen.
MAX_LINE_ELEMENTS = 60
SMALL_SQL = "SELECT Customers.CustomerID\nFROM Customers;"


def generated_block(size):
    """Queries of the repository's own, one after another (LF line ends), up to `size`
    bytes: the usual clauses, values in both quotes, bracketed names, comments and
    characters of one to three bytes (all in code page 1252, in which Save as Module
    writes), so that the view's lines hold what real queries do."""
    out, total, n = [], 0, 0
    while total < size:
        text = (f"SELECT [Order Details].OrderID, Products.ProductName AS [Name {n}], "
                f"Sum(Quantity * UnitPrice) AS Total\n"
                f"FROM Products INNER JOIN [Order Details] ON Products.ProductID = "
                f"[Order Details].ProductID\n"
                f"WHERE Products.City = \"Kraków\" AND Products.Note = 'Größe {n} … 5 €'\n"
                f"  AND Products.Supplier = \"Smith\" -- the supplier's name\n"
                f"GROUP BY [Order Details].OrderID, Products.ProductName\n"
                f"HAVING Sum(Quantity) > {n % 97} /* at least a few */\n"
                f"ORDER BY Products.ProductName;\n")
        out.append(text)
        total += len(text.encode("utf-8"))
        n += 1
    return "".join(out)


def crlf(text):
    return text.replace("\n", "\r\n")


class BigOutputTest(PageTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.big_sql = generated_block(1536 * 1024)

    def paste_into_sql_box(self, text):
        self.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1])", text)
        self.find("txtSql").click()
        self.find("txtSql").send_keys(Keys.CONTROL, "a")
        self.find("txtSql").send_keys(Keys.CONTROL, "v")

    def build_pasted(self, sql, cli_args=()):
        """Pastes `sql`, clicks Build; returns corvane-cli's text for it."""
        self.paste_into_sql_box(sql)
        self.click("cmd(3)")
        self.wait_idle()
        expected, status = run_cli(list(cli_args), crlf(sql))
        self.assertEqual(status, 0)
        self.assertEqual(self.output().encode("utf-8"), expected)
        return expected.decode("utf-8")

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def view(self):
        return self.find("txtVBAView")

    def shown_lines(self):
        """The texts of the view's line elements that are in sight, top to bottom."""
        return self.driver.execute_script("""
            const view = arguments[0], top = view.getBoundingClientRect().top + view.clientTop;
            return [...view.querySelectorAll('.big-output-lines > div')].filter((line) => {
              const r = line.getBoundingClientRect();
              return r.top >= top && r.bottom <= top + view.clientHeight;
            }).map((line) => line.textContent);""", self.view())

    def line_elements(self):
        return len(self.view().find_elements(By.CSS_SELECTOR, ".big-output-lines > div"))

    def clear_clipboard(self):
        self.driver.execute_async_script("navigator.clipboard.writeText('-').then(arguments[0])")

    def test_large_output_is_shown_in_the_view_and_copied_whole(self):
        expected = self.build_pasted(self.big_sql)
        lines = expected.split("\r\n")
        self.assertGreater(len(expected), 262144)
        self.assertTrue(self.view().is_displayed())
        self.assertFalse(self.find("txtVBA").is_displayed())
        self.assertEqual(self.active_name(), "txtVBAView")
        self.assertIn("too long to edit here", self.view().get_attribute("title"))
        shown = self.shown_lines()
        self.assertEqual(shown, lines[:len(shown)])
        self.assertGreater(len(shown), 10)
        self.assertLessEqual(self.line_elements(), MAX_LINE_ELEMENTS)

        self.chord(Keys.CONTROL, Keys.END)
        shown = self.shown_lines()
        last = lines[-2] if lines[-1] == "" else lines[-1]
        self.assertEqual(shown[-1], last)
        self.assertEqual(shown, lines[len(lines) - 1 - len(shown):len(lines) - 1])
        self.assertLessEqual(self.line_elements(), MAX_LINE_ELEMENTS)
        self.chord(Keys.CONTROL, Keys.HOME)
        self.assertEqual(self.shown_lines()[0], lines[0])

        # Down moves a line, Page Down a box's height less a line; Up and Page Up back.
        page = len(self.shown_lines())
        self.keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.assertEqual(self.shown_lines()[0], lines[2])
        self.keys(Keys.PAGE_DOWN)
        self.assertEqual(self.shown_lines()[0], lines[page + 1])
        self.keys(Keys.PAGE_UP, Keys.ARROW_UP)
        self.assertEqual(self.shown_lines()[0], lines[1])

        self.click("cmd(1)")
        self.wait_for(lambda: self.clipboard() == expected)
        self.assertEqual(self.find("lblStatus").text, "IN CLIPBOARD")

        self.clear_clipboard()
        self.view().click()
        self.chord(Keys.CONTROL, "a")
        self.chord(Keys.CONTROL, "c")
        self.wait_for(lambda: self.clipboard() == expected)

        # A short output brings the text box back with its text.
        self.paste_into_sql_box(SMALL_SQL)
        self.click("cmd(3)")
        self.wait_idle()
        small, _ = run_cli([], crlf(SMALL_SQL))
        self.assertTrue(self.find("txtVBA").is_displayed())
        self.assertFalse(self.view().is_displayed())
        self.assertEqual(crlf(self.find("txtVBA").get_property("value")).encode("utf-8"), small)
        self.assertEqual(self.active_name(), "txtVBA")

    def test_wheel_and_scroll_bar_move_through_the_text(self):
        expected = self.build_pasted(self.big_sql)
        lines = expected.split("\r\n")
        ActionChains(self.driver).scroll_from_origin(ScrollOrigin.from_element(self.view()), 0, 1300).perform()
        self.wait_for(lambda: self.shown_lines()[0] != lines[0])
        shown = self.shown_lines()
        at = lines.index(shown[0])
        self.assertEqual(shown, lines[at:at + len(shown)])
        self.assertGreater(at, 10)
        # A click in the scroll bar's track below the thumb pages on, as a text box does.
        size = self.view().size
        ActionChains(self.driver).move_to_element_with_offset(
            self.view(), size["width"] // 2 - 6, size["height"] // 2 - 20).click().perform()
        self.wait_for(lambda: self.shown_lines()[0] != shown[0])
        shown = self.shown_lines()
        at = lines.index(shown[0], at + 1)
        self.assertEqual(shown, lines[at:at + len(shown)])
        self.assertLessEqual(self.line_elements(), MAX_LINE_ELEMENTS)

    # A text taller than a browser can make an element scrolls a shorter spacer, its
    # position scaled: the scroll bar half way down shows the middle lines, and the keys
    # and the wheel still move by lines.
    def test_text_taller_than_an_element_scrolls_by_scale(self):
        sql = "SELECT a\nFROM t\nWHERE x=1\n" + "AND x=1\n" * 650000 + ";\n"
        expected = self.build_pasted(sql)
        lines = expected.split("\r\n")[:-1]
        height = self.driver.execute_script("return arguments[0].scrollHeight", self.view())
        self.assertLess(height, len(lines) * 13 * 0.99)
        self.chord(Keys.CONTROL, Keys.END)
        self.assertEqual(self.shown_lines()[-1], lines[-1])
        self.assertTrue(lines[-1].endswith(';"'))
        self.chord(Keys.CONTROL, Keys.HOME)
        self.assertEqual(self.shown_lines()[:2], lines[:2])
        self.keys(Keys.ARROW_DOWN)
        self.assertEqual(self.shown_lines()[0], lines[1])
        ActionChains(self.driver).scroll_from_origin(ScrollOrigin.from_element(self.view()), 0, 130).perform()
        self.wait_for(lambda: self.shown_lines()[0] != lines[1])
        self.assertEqual(self.shown_lines()[0], lines[11])

        # The scroll bar moved half way down (headless Chromium does not drag a thumb for a
        # synthetic pointer, so the position is set as the scroll bar sets it).
        self.driver.execute_script(
            "const v = arguments[0]; v.scrollTop = Math.round((v.scrollHeight - v.clientHeight) / 2)",
            self.view())
        self.wait_for(lambda: int(self.view().find_element(
            By.CSS_SELECTOR, ".big-output-lines").get_attribute("data-first")) > 1000)
        fraction = self.driver.execute_script(
            "const v = arguments[0]; return v.scrollTop / (v.scrollHeight - v.clientHeight)", self.view())
        self.assertGreater(fraction, 0.3)
        self.assertLess(fraction, 0.7)
        shown = self.shown_lines()
        self.assertGreater(len(shown), 10)
        self.assertEqual(shown, ['    sSQL = sSQL &"  AND x=1"'] * len(shown))
        self.assertLessEqual(self.line_elements(), MAX_LINE_ELEMENTS)
        # The first line in sight is the one the thumb's place stands for.
        first = self.driver.execute_script(
            "const v = arguments[0]; return [...v.querySelectorAll('.big-output-lines > div')]"
            ".findIndex((l) => l.getBoundingClientRect().top >= v.getBoundingClientRect().top + v.clientTop)"
            " + Number(v.querySelector('.big-output-lines').dataset.first)", self.view())
        self.assertAlmostEqual(first / len(lines), fraction, delta=0.001)

    def test_tab_order_and_clear_with_the_view(self):
        self.build_pasted(self.big_sql)
        self.find("txtSql").click()
        order = []
        for _ in range(3):
            self.keys(Keys.TAB)
            order.append(self.active_name())
        self.assertEqual(order, ["txtVBAView", "cmd(5)", "cmd(3)"])
        self.chord(Keys.SHIFT, Keys.TAB)
        self.chord(Keys.SHIFT, Keys.TAB)
        self.assertEqual(self.active_name(), "txtVBAView")
        self.click("cmd(2)")
        self.wait_for(lambda: self.output() == "")
        self.assertTrue(self.find("txtVBA").is_displayed())
        self.assertFalse(self.view().is_displayed())
        self.assertEqual(self.find("txtVBA").get_property("value"), "")

    def test_save_as_module_writes_the_whole_large_output(self):
        with tempfile.TemporaryDirectory() as folder:
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                        {"behavior": "allow", "downloadPath": folder})
            self.click("cmd(0)")
            self.click_all(["Option1(1)", "cmd(0)"])
            self.wait_idle()
            self.build_pasted(self.big_sql, ["--procedure", "Temp_Procedure"])
            self.click("mnuFile")
            self.click("mnuSaveModule")
            path = os.path.join(folder, "Module1.bas")
            self.wait_for(lambda: os.path.isfile(path) and not os.path.isfile(path + ".crdownload"), 120)
            with open(path, "rb") as f:
                got = f.read()
        expected, status = run_cli(["--procedure", "Temp_Procedure", "--module", "Module1"],
                                   crlf(self.big_sql))
        self.assertEqual(status, 0)
        self.assertEqual(got, expected)


if __name__ == "__main__":
    page_harness.main()
