#!/usr/bin/env python3
"""Every window of the page, as the user opens it, has no critical and no serious
accessibility fault that axe-core finds: names for every control and window, text in
contrast, the language of each page."""
from selenium.webdriver.common.keys import Keys

import page_harness
from page_harness import PageTest

VARIABLE_SQL = 'SELECT * FROM t WHERE a="aaaa";'


class AccessibilityTest(PageTest):
    # Each window as a user brings it up: (what is shown, the steps from a fresh page).
    def open_main_with_tip_and_status(self):
        self.type_into("txtSql", "SELECT 1;")
        self.click("cmd(3)")
        self.wait_idle()
        self.click("cmd(1)")  # Copy: "IN CLIPBOARD"
        self.wait_for(lambda: self.find("lblStatus").is_displayed())
        self.hover("cmd(3)")

    def open_about(self):
        self.click("Help")
        self.click("mnuAbout")
        self.wait_for(lambda: self.visible("frmSplash"))

    def open_options(self):
        self.click("cmd(0)")
        self.wait_for(lambda: self.visible("frmOptions"))
        self.hover("cmd(0)", "frmOptions")

    def open_browse(self):
        self.open_options()
        self.click("cmd(2)", "frmOptions")
        self.wait_for(lambda: self.visible("frmBrowse"))

    def open_more_options(self):
        self.click("mnuOptions")
        self.click("mnuMoreOptions")
        self.wait_for(lambda: self.visible("frmMoreOptions"))

    def open_code_to_sql(self):
        self.click("mnuFile")
        self.click("mnuCodeToSql")
        self.wait_for(lambda: self.visible("frmCodeToSql"))
        self.type_into("txtCode", 'sSQL = "SELECT 1;"', "frmCodeToSql")
        self.click("cmd(0)", "frmCodeToSql")

    def open_variables(self):
        self.type_into("txtSql", VARIABLE_SQL)
        self.open_options()
        self.click_all(["chkVarName", "cmd(0)"])
        self.wait_for(lambda: self.visible("frmVar"))

    def open_message(self):
        self.open_variables()
        self.find("txtVar", "frmVar").clear()
        self.type_into("txtVar", " s" + Keys.ENTER, "frmVar")  # a name with a space
        self.wait_for(lambda: self.message() is not None)

    def test_every_window_has_no_serious_fault(self):
        windows = [("main window", lambda: None),
                   ("main window with its tip and status", self.open_main_with_tip_and_status),
                   ("About", self.open_about), ("options", self.open_options),
                   ("Browse", self.open_browse), ("More Options", self.open_more_options),
                   ("Code to SQL", self.open_code_to_sql), ("Variables", self.open_variables),
                   ("message box", self.open_message)]
        for name, show in windows:
            with self.subTest(name):
                self.open_page()
                show()
                self.assertEqual(self.accessibility_faults(), [])

    def test_the_modeless_windows_together_and_the_help(self):
        self.open_options()
        self.open_more_options()
        self.open_code_to_sql()
        self.assertEqual(self.accessibility_faults(), [])
        self.driver.get(self.server.url + "help.html")
        self.assertEqual(self.accessibility_faults(), [])


if __name__ == "__main__":
    page_harness.main()
