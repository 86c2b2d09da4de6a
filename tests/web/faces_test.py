#!/usr/bin/env python3
"""The page as the desktop and corvane-cli: the toolbar under a real pointer and real keys
(hover never takes the focus, Clear is undone with Ctrl+Z, Copy of an empty box reports
nothing), refused builds that build nothing, and the table of settings every face refuses
or accepts alike (tests/common/build_refusals.json, which the desktop's tests run too)."""
import json
import os
import subprocess

import page_harness
from page_harness import PageTest
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

TABLE = os.path.join(os.path.dirname(__file__), "..", "common", "build_refusals.json")
QUERY = 'SELECT * FROM Orders WHERE ShipCity="aaaa";'


def cli_refusal(flags, sql):
    """corvane-cli's verdict on `flags`: None when it builds, else its message."""
    run = subprocess.run([page_harness.ARGS.cli] + flags, input=sql.encode("utf-8"),
                         capture_output=True, timeout=120)
    if run.returncode == 0:
        return None
    first = run.stderr.decode("utf-8").splitlines()[0]
    return first.removeprefix("corvane-cli: ")


class FacesTest(PageTest):
    def pointer_to(self, name, window="frmSql"):
        ActionChains(self.driver).move_to_element(self.find(name, window)).perform()

    def sql_box(self):
        return self.find("txtSql").get_property("value")

    def dismiss_message(self):
        self.wait_for(lambda: self.message() is not None)
        text = self.message()
        ActionChains(self.driver).move_to_element(self.find("msgOK", "msgBox")).click().perform()
        self.wait_for(lambda: self.message() is None)
        return text

    def test_space_with_the_pointer_on_a_button_types_into_the_box(self):
        self.type_into("txtSql", "SELECT 1;")
        for button in ["cmd(2)", "cmd(5)"]:  # Clear, EXIT
            with self.subTest(button):
                self.pointer_to(button)
                self.assertIn("lit", self.find(button).get_attribute("class"))
                self.assertTrue(self.find("lblTip").is_displayed())
                ActionChains(self.driver).send_keys(Keys.SPACE).perform()
                self.assertEqual(self.active_name(), "txtSql")
        self.assertEqual(self.sql_box(), "SELECT 1;  ")
        self.assertTrue(self.visible("frmSql"), "EXIT was not pressed")

    def test_clear_is_taken_back_with_ctrl_z(self):
        self.type_into("txtSql", QUERY)
        ActionChains(self.driver).move_to_element(self.find("cmd(3)")).click().perform()
        self.wait_idle()
        self.assertNotEqual(self.output(), "")
        ActionChains(self.driver).move_to_element(self.find("cmd(2)")).click().perform()
        self.assertEqual((self.sql_box(), self.output()), ("", ""))
        self.assertEqual(self.active_name(), "txtSql")
        ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
        self.assertEqual(self.sql_box(), QUERY)

    def test_copy_of_an_empty_box_copies_and_reports_nothing(self):
        self.driver.execute_async_script(
            "navigator.clipboard.writeText('before').then(arguments[0])")
        ActionChains(self.driver).move_to_element(self.find("cmd(1)")).click().perform()
        self.assertFalse(self.find("lblStatus").is_displayed())
        self.assertEqual(self.clipboard(), "before")
        self.assertEqual(self.active_name(), "txtVBA")

    def test_dao_parameters_then_the_options_dialogs_apply_is_refused(self):
        self.type_into("txtSql", QUERY)
        self.click("mnuOptions")
        self.click("mnuMoreOptions")
        Select(self.find("cboParameters", "frmMoreOptions")).select_by_value("DAO")
        self.click("cmd(0)")
        self.wait_for(lambda: self.visible("frmOptions"))
        self.click_all(["OptDatabase(1)", "OptVBAccess(1)", "chkConnect", "cmd(0)"])
        self.assertEqual(self.dismiss_message(),
                         "You must check Open Recordset or Execute if you use parameters")
        self.assertTrue(self.visible("frmOptions"))
        self.assertTrue(self.input_of("OptDatabase(1)").is_selected(), "nothing was cleared")
        self.wait_idle()
        self.assertEqual(self.output(), "", "nothing was built")

    def test_the_toolbars_build_refuses_a_live_name_and_builds_nothing(self):
        self.type_into("txtSql", "SELECT 1;")
        self.click("cmd(3)")
        self.wait_idle()
        before = self.output()
        self.click("cmd(0)")
        self.wait_for(lambda: self.visible("frmOptions"))
        box = self.find("txtString", "frmOptions")
        box.clear()
        box.send_keys("my sql")
        self.click("cmd(1)", "frmOptions")  # Cancel: the box is live all the same
        self.click("cmd(3)")
        self.assertEqual(self.dismiss_message(), cli_refusal(["--sql-variable", "my sql"], "x"))
        self.wait_idle()
        self.assertEqual(self.output(), before)
        # With the dialog shown again, the refusal's focus is its box.
        self.click("cmd(0)")
        self.wait_for(lambda: self.visible("frmOptions"))
        self.driver.execute_script("arguments[0].click()", self.find("cmd(3)"))
        self.dismiss_message()
        self.assertEqual(self.active_name(), "txtString")

    def test_the_pages_texts_are_the_control_tables(self):
        tool = os.path.join(os.path.dirname(page_harness.ARGS.cli), "corvane-forms-table")
        tables = json.loads(subprocess.run([tool], check=True, capture_output=True,
                                           timeout=60).stdout.decode("utf-8"))
        shown = self.driver.execute_script("""
            const out = {};
            for (const w of document.querySelectorAll('.window')) {
              out[w.id] = {};
              for (const e of w.querySelectorAll('[data-name]')) {
                const caption = e.dataset.caption !== undefined ? e.dataset.caption
                  : (e.querySelector(':scope > span[data-caption]') || {dataset: {}}).dataset.caption;
                out[w.id][e.dataset.name] = {title: e.getAttribute('title') || '',
                  tag: e.dataset.tag || '', caption: caption === undefined ? null : caption};
              }
            }
            return [out, document.documentElement.outerHTML.includes('{{')];""")
        controls, unreplaced = shown
        self.assertFalse(unreplaced)
        compared = 0
        for window, rows in tables.items():
            for name, row in rows.items():
                element = controls.get(window, {}).get(name)
                if element is None:
                    continue
                with self.subTest(window=window, control=name):
                    self.assertEqual(element["title"], row["tooltip"])
                    self.assertEqual(element["tag"], row["tag"])
                    if element["caption"] is not None and name != "lblProcFunction":
                        self.assertEqual(element["caption"], row["caption"])
                    compared += 1
        self.assertGreater(compared, 80)

    def test_the_pages_places_and_tab_order_are_the_control_tables(self):
        tool = os.path.join(os.path.dirname(page_harness.ARGS.cli), "corvane-forms-table")
        tables = json.loads(subprocess.run([tool], check=True, capture_output=True,
                                           timeout=60).stdout.decode("utf-8"))
        shown = self.driver.execute_script("""
            const out = {};
            for (const w of document.querySelectorAll('.window')) {
              // The places come from the page's layout stylesheet (no style attribute).
              out[w.id] = [...w.querySelectorAll('[data-name]')].map(e => {
                const s = getComputedStyle(e);
                return [e.dataset.name, [s.left, s.top, s.width, s.height]];
              });
            }
            return out;""")
        focusable = {"TextBox", "CheckBox", "OptionButton", "ComboBox", "ListBox", "PictureButton"}
        for window, rows in tables.items():
            with self.subTest(window=window):
                elements = [(name, place) for name, place in shown.get(window, [])
                            if name in rows and name != window]
                for name, place in elements:
                    if any(rows[name]["place"]):
                        self.assertEqual(place, [f"{(v + 7) // 15}px" for v in rows[name]["place"]],
                                         name)
                tabbed = [name for name, _ in elements
                          if rows[name]["kind"] in focusable and rows[name]["tabIndex"] >= 0]
                self.assertEqual(tabbed, sorted(tabbed, key=lambda n: rows[n]["tabIndex"]))
        # Tab from the code box reaches Convert, Rewrite, then Close, as on the desktop.
        self.click("mnuFile")
        self.click("mnuCodeToSql")
        self.wait_for(lambda: self.visible("frmCodeToSql"))
        self.find("txtCode", "frmCodeToSql").click()
        reached = []
        for _ in range(4):
            ActionChains(self.driver).send_keys(Keys.TAB).perform()
            reached.append(self.active_name())
        self.assertEqual(reached, ["cmd(0)", "cmd(2)", "cmd(1)", "txtSqlOut"])

    def test_every_face_refuses_and_accepts_the_same_settings(self):
        with open(TABLE, encoding="utf-8") as table:
            rows = json.load(table)
        for row in rows:
            with self.subTest(row["what"]):
                page = self.page_build(QUERY, row["options"], [])
                page_message = page["messages"][0] if page["outcome"] == "Refused" else None
                self.assertEqual(page_message, row["message"])
                self.assertEqual(cli_refusal(row["flags"], QUERY), row["message"])
                if row["message"] is None:
                    self.assertEqual(page["outcome"], "Complete")


if __name__ == "__main__":
    page_harness.main()
