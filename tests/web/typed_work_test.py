#!/usr/bin/env python3
"""No single stray key or gesture loses typed work: a click into the SQL box places the
caret, Clear is taken back by Ctrl+Z in either box, leaving the page asks when there is
work, a build's result never fills boxes cleared after Build was pressed, a double click
on Build asks each question once, an Apply's build leaves the options shown again, and
Code to SQL keeps its code when closed."""
import json

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

import page_harness
from page_harness import PageTest, run_cli

SQL = "SELECT Customers.CustomerID\nFROM Customers\nWHERE City = 'Berlin';"
ASKING_SQL = 'SELECT * FROM t WHERE a="aaaa";'
# Long enough that its output is shown in the view of a long text.
LONG_SQL = "SELECT Orders.OrderID, Orders.Amount FROM Orders WHERE Amount > 10;\n" * 6000


def crlf(text):
    return text.replace("\n", "\r\n")


class TypedWorkTest(PageTest):
    def leave_work(self, steps):
        """Does each step as a user would: ("type", box, text) at the box's end, ("build",
        sql) typed and built, ("clear-sql",) the query selected and deleted."""
        for step in steps:
            if step[0] == "type":
                self.find(step[1]).send_keys(Keys.END, step[2])
            elif step[0] == "build":
                self.type_into("txtSql", step[1])
                self.build()
            elif step[0] == "clear-sql":
                self.find("txtSql").send_keys(Keys.CONTROL, "a", Keys.DELETE)

    def build(self):
        self.click("cmd(3)")
        self.wait_idle()

    def keep_the_worker_busy(self):
        """Starts long builds through the scripting call: the builds the page asks for
        next wait behind them (about a second and a half), so the clicks that follow come
        while they are running."""
        self.driver.execute_script(
            "const sql = 'SELECT Orders.OrderID FROM Orders WHERE Amount > 10;\\r\\n'.repeat(300000);"
            "for (let i = 0; i < 4; ++i) corvane.build(sql, {}, []);")

    def sql(self):
        return self.find("txtSql").get_property("value")

    # ---- the caret ---------------------------------------------------------------------

    def test_a_click_places_the_caret_and_tab_selects(self):
        self.type_into("txtSql", SQL)
        self.find("txtVBA").click()
        box = self.find("txtSql")
        ActionChains(self.driver).move_to_element_with_offset(box, -100, -20).click().perform()
        start, end = self.selection("txtSql")
        self.assertEqual(start, end, "a click selects nothing")
        self.keys("X")
        self.assertEqual(len(self.sql()), len(SQL) + 1, "the next key replaces nothing")

        self.find("txtVBA").click()
        self.shift_tab()
        self.assertEqual(self.active_name(), "txtSql")
        self.assertEqual(self.selection("txtSql"), [0, len(SQL) + 1], "Tab into the box selects its text")

        # Coming back from another tab leaves the caret where it was.
        box.send_keys(Keys.END)
        main = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.driver.close()
        self.driver.switch_to.window(main)
        self.assertEqual(self.selection("txtSql"), [len(SQL) + 1] * 2)

    # ---- Clear and Ctrl+Z ----------------------------------------------------------------

    def test_clear_is_taken_back_in_both_boxes(self):
        self.type_into("txtSql", SQL)
        self.build()
        built = self.output()
        self.find("txtVBA").send_keys(Keys.END, "'edited")
        edited = self.output()
        self.click("cmd(2)")
        self.assertEqual((self.sql(), self.output()), ("", ""))
        self.find("txtVBA").send_keys(Keys.CONTROL, "z")
        self.assertEqual(self.output(), edited)
        self.assertTrue(edited.startswith(built))
        self.find("txtSql").send_keys(Keys.CONTROL, "z")
        self.assertEqual(self.sql(), SQL)
        self.click("cmd(1)")
        self.wait_for(lambda: self.clipboard() == edited)

    def test_clear_of_a_long_output_is_taken_back(self):
        self.paste("txtSql", LONG_SQL)
        self.build()
        built = self.output()
        self.assertGreater(len(built), 262144, "the output is shown in its view")
        self.click("cmd(2)")
        self.assertEqual(self.output(), "")
        self.find("txtVBA").send_keys(Keys.CONTROL, "z")
        self.wait_for(lambda: self.output() == built)

    # ---- leaving the page ----------------------------------------------------------------

    def reload_asks(self):
        """Reloads the page as F5 does; whether the browser asked first. (ChromeDriver
        answers the question itself, so its log says whether it was asked.)"""
        self.driver.get_log("performance")
        self.driver.execute_script("window.oldPage = true; setTimeout(() => location.reload(), 0)")
        self.wait_for(lambda: self.driver.execute_script("return window.oldPage === undefined"))
        self.driver.execute_async_script("corvane.ready.then(arguments[0])")
        asked = False
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Page.javascriptDialogOpening":
                asked = asked or message["params"]["type"] == "beforeunload"
        return asked

    def test_leaving_asks_when_there_is_work(self):
        # (what the user leaves, whether the page asks)
        cases = [
            ("nothing", [], False),
            ("a query", [("type", "txtSql", SQL)], True),
            ("a built output only", [("build", ASKING_SQL.replace('"aaaa"', "1")), ("clear-sql",)], False),
            ("an edited output", [("build", SQL), ("clear-sql",), ("type", "txtVBA", "'mine")], True),
        ]
        for what, steps, asks in cases:
            with self.subTest(what):
                self.open_page()
                self.leave_work(steps)
                self.find("txtSql").click()  # the page has had a gesture
                self.assertEqual(self.reload_asks(), asks)

    # ---- EXIT ---------------------------------------------------------------------------------

    def closed(self):
        return self.driver.find_element("css selector", '[data-name="lblClosed"]').is_displayed()

    def test_exit_asks_before_dropping_work(self):
        # (what is left, how the question is answered: keys or a button; None: not asked)
        cases = [
            ("a query, Esc", [("type", "txtSql", SQL)], [Keys.ESCAPE], False),
            ("a query, Enter on the default", [("type", "txtSql", SQL)], [Keys.ENTER], False),
            ("a query, No", [("type", "txtSql", SQL)], ["msgNo"], False),
            ("a query, Tab to Yes", [("type", "txtSql", SQL)], [Keys.TAB, Keys.ENTER], True),
            ("an edited output, Yes", [("build", SQL), ("clear-sql",), ("type", "txtVBA", "'mine")], ["msgYes"],
             True),
            ("a built output", [("build", SQL), ("clear-sql",)], None, True),
        ]
        for what, steps, answer, quits in cases:
            with self.subTest(what):
                self.open_page()
                self.leave_work(steps)
                sql, output = self.sql(), self.output()
                self.click("cmd(5)")
                if answer is not None:
                    self.wait_for(lambda: self.message() is not None)
                    self.assertEqual(self.find("msgTitle", "msgBox").text, "Corvane")
                    self.assertEqual(self.message(), "Discard the query and the generated code and quit?")
                    self.assertEqual([b.text for b in self.driver.find_elements(
                        "css selector", "#msgBox .buttons button") if b.is_displayed()], ["Yes", "No"])
                    self.assertEqual(self.active_name(), "msgNo", "No is the default")
                    if answer[0].startswith("msg"):
                        self.click(answer[0], "msgBox")
                    else:
                        self.keys(*answer)
                self.assertEqual(self.closed(), quits)
                if not quits:
                    self.assertFalse(self.visible("msgBox"))
                    self.assertEqual((self.sql(), self.output()), (sql, output))
                    self.assertEqual(self.active_name(), "cmd(5)")

    # ---- builds and the boxes ----------------------------------------------------------------

    def test_a_build_cleared_after_pressing_lands_nowhere(self):
        self.type_into("txtSql", SQL)
        self.keep_the_worker_busy()
        # Build pressed, then the keyboard moves on to Clear and presses it.
        self.find("cmd(3)").send_keys(Keys.ENTER, Keys.TAB, Keys.TAB, Keys.ENTER)
        self.assertEqual(self.active_name(), "txtSql")
        self.wait_idle()
        self.assertEqual((self.sql(), self.output()), ("", ""))
        self.assertFalse(self.find("txtVBA").get_property("hidden"))

    def test_a_double_click_on_build_asks_once(self):
        self.type_into("txtSql", ASKING_SQL)
        self.click("cmd(0)")
        self.click_all(["chkVarName", "cmd(1)"])
        ActionChains(self.driver).double_click(self.find("cmd(3)")).perform()
        self.wait_for(lambda: self.visible("frmVar"))
        self.type_into("txtVar", "sCity", "frmVar")
        self.click("cmd(0)", "frmVar")
        self.driver.set_script_timeout(20)  # a second question would keep the page busy
        try:
            self.wait_idle()
        finally:
            self.driver.set_script_timeout(600)
        self.assertFalse(self.visible("frmVar"), "the question is asked once")
        expected, _ = run_cli(["--var", "sCity"], crlf(ASKING_SQL))
        self.assertEqual(self.output().encode("utf-8"), expected)

    def test_options_shown_again_during_an_apply_stay(self):
        for window, opener, apply in [("frmOptions", ("cmd(0)", "frmSql"), "cmd(0)"),
                                      ("frmMoreOptions", ("mnuMoreOptions", "frmSql"), "cmd(0)")]:
            with self.subTest(window):
                self.open_page()
                self.type_into("txtSql", SQL)
                if window == "frmMoreOptions":
                    self.click("mnuOptions")
                self.click(*opener)
                self.wait_for(lambda: self.visible(window))
                self.find(apply, window).send_keys(Keys.NULL)  # the keyboard's focus on Apply
                self.keep_the_worker_busy()
                chain = ActionChains(self.driver).send_keys(Keys.SPACE)
                if window == "frmMoreOptions":
                    chain = chain.click(self.find("mnuOptions"))
                chain.click(self.find(*opener)).perform()
                self.wait_idle()
                self.assertTrue(self.output() != "")
                self.assertTrue(self.visible(window), "shown again while its Apply built")

    # ---- Code to SQL -----------------------------------------------------------------

    def test_code_to_sql_keeps_its_code_when_closed(self):
        code = 'sSQL = "SELECT * FROM t;"'
        for close in [("cmd(1)",), ("frmCodeToSqlClose",), (Keys.ESCAPE,)]:
            with self.subTest(close=close[0]):
                self.open_page()
                self.click("mnuFile")
                self.click("mnuCodeToSql")
                self.type_into("txtCode", code, "frmCodeToSql")
                if close[0] == Keys.ESCAPE:
                    self.keys(Keys.ESCAPE)
                else:
                    self.click(close[0], "frmCodeToSql")
                self.assertFalse(self.visible("frmCodeToSql"))
                self.click("mnuFile")
                self.click("mnuCodeToSql")
                self.assertEqual(self.find("txtCode", "frmCodeToSql").get_property("value"), code)
                self.click("cmd(0)", "frmCodeToSql")
                self.assertEqual(self.find("txtSqlOut", "frmCodeToSql").get_property("value"),
                                 "SELECT * FROM t;")


if __name__ == "__main__":
    page_harness.main()
