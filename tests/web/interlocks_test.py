#!/usr/bin/env python3
"""The options dialog's interlocks and the dialogs' messages, driven through the page
with the pointer and the keyboard; and the main window's tips, Copy, Clear and About."""
from selenium.webdriver.common.keys import Keys

import page_harness
from page_harness import PageTest

ADO = ["adOpenDynamic", "adOpenUnspecified", "adOpenKeyset", "adOpenForwardOnly", "adOpenStatic"]
DAO = ["dbOpenDynaset", "dbOpenSnapShot", "dbOpenForwardOnly", "dbOpenTable"]

# (what the user does, what the dialog shows afterwards). Steps: a control's name is a
# click; ("type", box, text); ("list", row); ("alt", letter); ("key", key); ("focus", box).
# Expectations:
# a check box or option name maps to checked; "value:NAME", "enabled:NAME", "caption",
# "list", "selected", "focus".
INTERLOCKS = [
    ("first showing", [],
     {"Option1(0)": True, "value:txtProcFunction": "", "enabled:txtProcFunction": False,
      "caption": "Procedure / Function Name", "list": [], "chkVarInsert": True,
      "value:txtString": "sSQL", "OptDatabase(0)": False, "OptDatabase(1)": False,
      "OptVBAccess(0)": False, "OptVBAccess(1)": False}),
    ("Procedure proposes its name", ["Option1(1)"],
     {"value:txtProcFunction": "Temp_Procedure", "enabled:txtProcFunction": True,
      "caption": "Procedure Name", "focus": "txtProcFunction"}),
    ("Function replaces it", ["Option1(1)", ("type", "txtProcFunction", "Mine"), "Option1(2)"],
     {"value:txtProcFunction": "Temp_Function", "caption": "Function Name"}),
    ("Exclude empties and disables", ["Option1(1)", "Option1(0)"],
     {"value:txtProcFunction": "", "enabled:txtProcFunction": False}),
    ("Open Recordset without a library offers DAO's cursors", ["chkExecute", "chkOpenRecordset"],
     {"list": DAO, "selected": "dbOpenDynaset", "value:txtRecSetName": "rs",
      "focus": "txtRecSetName", "chkExecute": False}),
    ("a library switch refills the list and the name",
     ["OptDatabase(1)", "chkOpenRecordset", ("type", "txtRecSetName", "x"), "OptDatabase(0)"],
     {"list": ADO, "selected": "adOpenDynamic", "value:txtRecSetName": "rs"}),
    ("Execute clears the recordset group",
     ["chkOpenRecordset", "chkLoop", "chkEdit", "chkExecute"],
     {"chkOpenRecordset": False, "list": [], "enabled:listRecSetType": False,
      "value:txtRecSetName": "", "enabled:txtRecSetName": False, "chkLoop": False,
      "chkEdit": False, "chkExecute": True}),
    ("Add New unchecks Edit", ["chkOpenRecordset", "chkEdit", "chkAddNew"],
     {"chkEdit": False, "chkAddNew": True}),
    ("a read-only cursor unchecks Add New and Edit",
     ["OptDatabase(0)", "chkOpenRecordset", "chkAddNew", ("list", 2)],
     {"chkAddNew": False, "selected": "adOpenKeyset"}),
    ("a static cursor keeps them", ["OptDatabase(0)", "chkOpenRecordset", "chkAddNew", ("list", 4)],
     {"chkAddNew": True, "selected": "adOpenStatic"}),
    ("leaving a checked Add New selects the first cursor",
     ["OptDatabase(1)", "chkOpenRecordset", ("list", 3), "chkAddNew", "chkLoop"],
     {"selected": "dbOpenDynaset"}),
    ("the access key toggles Open Recordset only", [("alt", "o")],
     {"chkOpenRecordset": True, "list": [], "enabled:txtRecSetName": False}),
    ("unchecking Insert Variables unchecks its pair", ["chkVarDim", "chkVarName", "chkVarInsert"],
     {"chkVarInsert": False, "chkVarDim": False, "chkVarName": False, "enabled:chkVarDim": True}),
    ("Enter in the prefix box moves on", ["txtString", ("key", Keys.ENTER)],
     {"value:txtString": "sSQL", "focus": "chkVarInsert"}),
    # The space bar only toggles the box it is pressed on: no release rule runs.
    ("the space bar on Open Recordset only ticks it", [("focus", "chkOpenRecordset"), ("key", Keys.SPACE)],
     {"chkOpenRecordset": True, "list": [], "enabled:txtRecSetName": False, "focus": "chkOpenRecordset"}),
    ("the space bar on Execute leaves the recordset open",
     ["chkOpenRecordset", ("focus", "chkExecute"), ("key", Keys.SPACE)],
     {"chkExecute": True, "chkOpenRecordset": True, "list": DAO}),
    ("the space bar on Add New keeps Edit",
     ["chkOpenRecordset", "chkEdit", ("focus", "chkAddNew"), ("key", Keys.SPACE)],
     {"chkAddNew": True, "chkEdit": True}),
    ("leaving a checked Add New by Tab selects the first cursor",
     ["OptDatabase(1)", "chkOpenRecordset", ("list", 3), "chkAddNew", ("key", Keys.TAB)],
     {"selected": "dbOpenDynaset", "focus": "chkEdit"}),
]

# (steps, the message, where the focus is after OK, whether the dialog is still open).
OPTIONS_MESSAGES = [
    (["Option1(1)", ("clear", "txtProcFunction"), "cmd(0)"],
     "You must enter a Procedure / Function Name", "txtProcFunction"),
    (["Option1(1)", ("clear", "txtProcFunction"), "cmd(2)"],
     "You must enter a Procedure / Function Name", "txtProcFunction"),
    (["Option1(2)", ("type", "txtProcFunction", " x"), "cmd(1)"],
     "No spaces allowed in procedure / function name..", "txtProcFunction"),
    (["chkOpenRecordset", "cmd(0)"], "You must select DAO or ADO if you are opening a recordset",
     None),
    (["OptDatabase(0)", "cmd(0)"], "You must select MSAccess or Visual Basic if you choose ADO or DAO",
     None),
]


class InterlocksTest(PageTest):
    def open_options(self):
        self.click("cmd(0)")
        self.wait_for(lambda: self.visible("frmOptions"))

    def do(self, step, window="frmOptions"):
        if isinstance(step, str):
            self.click(step, window)
        elif step[0] == "type":
            self.type_into(step[1], step[2], window)
        elif step[0] == "clear":
            self.find(step[1], window).clear()
        elif step[0] == "list":
            self.find("listRecSetType", window).find_elements(
                "css selector", "option")[step[1]].click()
        elif step[0] == "alt":
            self.alt(step[1])
        elif step[0] == "key":
            self.keys(step[1])
        elif step[0] == "focus":  # as Tab would leave it, without passing the others
            self.driver.execute_script("arguments[0].focus()", self.input_of(step[1]))

    def shown(self, key):
        if key == "caption":
            return self.find("lblProcFunction", "frmOptions").text
        if key == "list":
            return [o.text for o in self.find("listRecSetType", "frmOptions").find_elements(
                "css selector", "option")]
        if key == "selected":
            return self.driver.execute_script(
                "const l = arguments[0]; return l.selectedIndex < 0 ? null : l.value",
                self.find("listRecSetType", "frmOptions"))
        if key == "focus":
            return self.active_name()
        kind, _, name = key.rpartition(":")
        element = self.input_of(name) if name.startswith(("chk", "Opt")) else self.find(name, "frmOptions")
        if kind == "value":
            return element.get_property("value")
        if kind == "enabled":
            return element.is_enabled()
        return element.is_selected()

    def test_interlocks(self):
        for what, steps, expected in INTERLOCKS:
            with self.subTest(what):
                self.open_page()
                self.open_options()
                for step in steps:
                    self.do(step)
                self.assertEqual({key: self.shown(key) for key in expected}, expected)

    def test_options_messages(self):
        for steps, message, focus in OPTIONS_MESSAGES:
            with self.subTest(message=message, steps=steps):
                self.open_page()
                self.open_options()
                for step in steps:
                    self.do(step)
                self.wait_for(lambda: self.message() is not None)
                self.assertEqual(self.message(), message)
                self.assertEqual(self.find("msgTitle", "msgBox").text, "Error")
                self.assertTrue(self.find("msgIcon", "msgBox").is_displayed())
                self.click("msgOK", "msgBox")
                self.assertTrue(self.visible("frmOptions"))
                if focus:
                    self.assertEqual(self.active_name(), focus)

    def test_variable_dialog_messages_then_enter_accepts(self):
        self.type_into("txtSql", 'SELECT * FROM t WHERE a="aaaa";')
        self.open_options()
        self.click_all(["chkVarName", "cmd(0)"])
        self.wait_for(lambda: self.visible("frmVar"))
        for typed, message in [("", "You must enter a variable name.."),
                               (" sName", "No spaces allowed in variable name..")]:
            with self.subTest(message):
                self.find("txtVar", "frmVar").clear()
                self.type_into("txtVar", typed, "frmVar")
                self.click("cmd(0)", "frmVar")
                self.wait_for(lambda: self.message() is not None)
                self.assertEqual(self.message(), message)
                self.keys(Keys.ENTER)
                self.wait_for(lambda: self.message() is None)
                self.assertEqual(self.active_name(), "txtVar")
        self.keys(Keys.ESCAPE)
        self.assertTrue(self.visible("frmVar"))
        self.find("txtVar", "frmVar").clear()
        self.type_into("txtVar", "sName" + Keys.ENTER, "frmVar")
        self.wait_idle()
        self.assertIn("& sName &", self.output())
        self.assertFalse(self.visible("frmOptions"))

    def test_browse_checks_connect_even_when_cancelled(self):
        self.open_options()
        self.click("cmd(2)", "frmOptions")
        self.wait_for(lambda: self.visible("frmBrowse"))
        self.click("cmdCancel", "frmBrowse")
        self.assertTrue(self.input_of("chkConnect").is_selected())
        self.assertTrue(self.visible("frmOptions"))

    def test_tips_copy_clear_and_about(self):
        self.click("txtSql")
        self.hover("cmd(3)")
        self.assertEqual(self.find("lblTip").get_property("textContent"), " Build formatted SQL code")
        self.assertEqual(self.active_name(), "txtSql", "the pointer never takes the focus")
        self.hover("txtSql")
        self.assertFalse(self.find("lblTip").is_displayed())

        self.click("cmd(1)")  # Copy with an empty output box copies nothing and says nothing
        self.assertFalse(self.find("lblStatus").is_displayed())
        self.assertEqual(self.active_name(), "txtVBA")

        self.type_into("txtSql", "SELECT 1;")
        self.click("cmd(3)")
        self.wait_idle()
        self.click("cmd(1)")
        self.assertEqual(self.find("lblStatus").text, "IN CLIPBOARD")
        tip = self.find("lblTip").get_property("textContent")
        self.hover("cmd(2)")  # after a Copy the toolbar's hover does nothing
        self.assertEqual(self.find("lblTip").get_property("textContent"), tip)
        self.assertNotIn("lit", self.find("cmd(2)").get_attribute("class"))
        self.assertEqual(self.active_name(), "txtVBA")
        self.click("mnuOptions")
        self.click("Options")  # the menu entry leaves the status shown
        self.assertTrue(self.find("lblStatus").is_displayed())
        self.click("cmd(1)", "frmOptions")

        self.click("cmd(3)")
        self.wait_idle()
        self.assertFalse(self.find("lblStatus").is_displayed())
        self.click("cmd(2)")
        self.assertEqual((self.find("txtSql").get_property("value"), self.output()), ("", ""))
        self.assertEqual(self.active_name(), "txtSql")

        self.click("Help")
        self.click("mnuAbout")
        self.assertTrue(self.visible("frmSplash"))
        self.click("cmdOK", "frmSplash")
        self.assertFalse(self.visible("frmSplash"))

    def test_menu_access_keys_and_close(self):
        self.find("txtSql").click()
        self.alt("h")
        self.assertEqual(self.active_name(), "mnuIndex")
        self.keys(Keys.ESCAPE)
        self.alt("o")
        self.assertEqual(self.active_name(), "Options")
        self.keys("o")
        self.wait_for(lambda: self.visible("frmOptions"))
        self.click("cmd(1)", "frmOptions")
        self.click("cmd(5)")
        self.assertFalse(self.visible("frmSql"))
        self.assertTrue(self.driver.find_element("css selector", '[data-name="lblClosed"]').is_displayed())

    def test_tab_order_of_the_main_window(self):
        self.find("txtSql").click()
        order = []
        for _ in range(8):
            order.append(self.active_name())
            self.keys(Keys.TAB)
        self.assertEqual(order, ["txtSql", "txtVBA", "cmd(5)", "cmd(3)", "cmd(0)", "cmd(2)", "cmd(1)",
                                 "cmd(4)"])


if __name__ == "__main__":
    page_harness.main()
