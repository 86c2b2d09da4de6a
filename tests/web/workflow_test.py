#!/usr/bin/env python3
"""The worked examples entered through the page's controls give corvane-cli's text,
byte for byte, and Copy puts that text on the clipboard."""
from selenium.webdriver.common.action_chains import ActionChains

import page_harness
from page_harness import PageTest, run_cli

EXAMPLE_1_SQL = ('SELECT Customers.CustomerID, Customers.City\nFROM Customers\n'
                 'WHERE (((Customers.City)="Berlin"))\nORDER BY Customers.CustomerID;')
EXAMPLE_2_SQL = 'SELECT Customers.CustomerID\nFROM Customers;'
DRIVER_SQL = 'SELECT t.Name FROM t WHERE (((t.Name)="aaaa") AND ((t.Qty)=1111));'


def crlf(text):
    return text.replace("\n", "\r\n")


class WorkflowTest(PageTest):
    def expect_output(self, cli_args, sql):
        expected, status = run_cli(cli_args, crlf(sql))
        self.assertEqual(status, 0)
        self.assertEqual(self.output().encode("utf-8"), expected)
        # The box shows the same text (a text box holds LF line ends only).
        shown = self.find("txtVBA").get_property("value")
        self.assertEqual(crlf(shown).encode("utf-8"), expected)
        return expected.decode("utf-8")

    def test_procedure_with_dao_recordset_loop_and_edit(self):
        self.type_into("txtSql", EXAMPLE_1_SQL)
        self.click("cmd(0)")
        self.click_all(["Option1(1)", "chkErr", "OptDatabase(1)", "OptVBAccess(1)", "chkConnect",
                        "chkOpenRecordset", "chkLoop", "chkEdit", "chkVarInsert", "cmd(0)"])
        self.wait_idle()
        self.assertFalse(self.visible("frmOptions"))
        self.assertEqual(self.active_name(), "txtVBA")
        expected = self.expect_output(
            ["--procedure", "Temp_Procedure", "--error-checking", "--library", "dao", "--host",
             "access", "--connect", "--open-recordset", "--loop", "--edit",
             "--no-insert-variables"], EXAMPLE_1_SQL)
        self.click("cmd(1)")
        self.wait_for(lambda: self.clipboard() == expected)
        self.assertEqual(self.find("lblStatus").text, "IN CLIPBOARD")

    # Leaving a checked Add New selects the first cursor type, so the keyset cursor is
    # committed by a first Apply and Add New joins it as a live setting afterwards.
    def test_function_with_ado_connection_and_add_new(self):
        self.type_into("txtSql", EXAMPLE_2_SQL)
        self.click("cmd(0)")
        self.click_all(["Option1(2)", "chkErr", "chkVBCRLF", "OptDatabase(0)", "OptVBAccess(0)",
                        "cmd(2)"])
        self.type_into("txtFileName", "C:\\Data\\Sales.mdb", "frmBrowse")
        self.click("cmdOpen", "frmBrowse")
        self.click_all(["chkOpenRecordset", "chkVarInsert"])
        self.find("listRecSetType", "frmOptions").find_element(
            "css selector", "option:nth-child(3)").click()
        self.click("cmd(0)", "frmOptions")
        self.wait_idle()
        self.click("cmd(0)")
        self.click_all(["chkAddNew", "cmd(1)"])
        self.click("cmd(3)")
        self.wait_idle()
        self.expect_output(
            ["--function", "Temp_Function", "--error-checking", "--vbcrlf", "--library", "ado",
             "--host", "vb", "--connect", "--database", "C:\\Data\\Sales.mdb", "--open-recordset",
             "--cursor", "adOpenKeyset", "--add-new", "--no-insert-variables"], EXAMPLE_2_SQL)

    def test_declared_variables_built_and_copied(self):
        self.type_into("txtSql", DRIVER_SQL)
        self.click("cmd(0)")
        self.click_all(["chkVarDim", "cmd(0)"])
        self.wait_idle()
        expected = self.expect_output(["--dim-variables"], DRIVER_SQL)
        self.click("cmd(1)")
        self.wait_for(lambda: self.clipboard() == expected)

    # A name typed but never committed (Cancel) is built as the dialog shows it.
    def test_name_shown_but_not_committed_is_built(self):
        self.type_into("txtSql", EXAMPLE_2_SQL)
        self.click("cmd(0)")
        self.click("Option1(1)", "frmOptions")
        self.find("txtProcFunction", "frmOptions").clear()
        self.type_into("txtProcFunction", "LoadCustomers", "frmOptions")
        self.click("cmd(1)", "frmOptions")
        self.click("cmd(3)")
        self.wait_idle()
        self.expect_output(["--procedure", "LoadCustomers"], EXAMPLE_2_SQL)

    # The variable dialog refuses a name the procedure declares already as something else.
    def test_variable_dialog_refuses_a_declared_name(self):
        sql = 'SELECT * FROM t WHERE a="aaaa";'
        self.type_into("txtSql", sql)
        self.click("cmd(0)")
        self.click_all(["chkVarName", "cmd(0)"])
        self.wait_for(lambda: self.visible("frmVar"))
        self.type_into("txtVar", "sSQL", "frmVar")
        self.click("Option1(0)", "frmVar")
        self.click("cmd(0)", "frmVar")
        self.wait_for(lambda: self.message() is not None)
        self.assertIn("sSQL", self.message())
        self.click("msgOK", "msgBox")
        self.assertTrue(self.visible("frmVar"))
        self.assertEqual(self.active_name(), "txtVar")
        self.find("txtVar", "frmVar").clear()
        self.type_into("txtVar", "sCity", "frmVar")
        self.click("cmd(0)", "frmVar")
        self.wait_idle()
        self.expect_output(["--var", "sCity:Variant"], sql)

    # What lies under a modal box takes neither the pointer nor the focus, and gets both
    # back when the box closes.
    def test_windows_under_a_modal_box_take_no_pointer_and_no_focus(self):
        from selenium.webdriver.common.keys import Keys
        sql = 'SELECT * FROM t WHERE a="aaaa";'
        self.type_into("txtSql", sql)
        self.click("cmd(0)")
        self.click_all(["chkVarName", "cmd(0)"])
        self.wait_for(lambda: self.visible("frmVar"))
        in_dialog = "return document.getElementById('frmVar').contains(document.activeElement)"
        ActionChains(self.driver).move_to_element(self.find("txtSql")).click().perform()
        self.assertEqual(self.active_name(), "txtVar")
        for _ in range(20):
            self.keys(Keys.TAB)
            self.assertTrue(self.driver.execute_script(in_dialog), self.active_name())
        self.driver.execute_script("document.querySelector('[data-name=\"txtSql\"]').focus()")
        self.assertTrue(self.driver.execute_script(in_dialog), "a stray focus goes back")
        self.assertEqual(self.find("txtSql").get_attribute("value"), sql)

        self.find("txtVar", "frmVar").clear()
        self.type_into("txtVar", "sCity", "frmVar")
        self.click("cmd(0)", "frmVar")
        self.wait_idle()
        self.assertIsNone(self.find("txtSql").get_attribute("tabindex"))
        ActionChains(self.driver).move_to_element(self.find("txtSql")).click().perform()
        self.assertEqual(self.active_name(), "txtSql")

    # Pasted text keeps its line breaks as CR LF, whatever the clipboard held.
    def test_pasted_query_builds_as_the_command_line_builds_it(self):
        from selenium.webdriver.common.keys import Keys
        for clipboard_text in ("SELECT a,\r\n b\r\nFROM t\r\nWHERE x=1111;", "SELECT a\nFROM t;"):
            with self.subTest(clipboard_text=clipboard_text):
                self.open_page()
                self.driver.execute_async_script(
                    "navigator.clipboard.writeText(arguments[0]).then(arguments[1])", clipboard_text)
                self.find("txtSql").click()
                self.find("txtSql").send_keys(Keys.CONTROL, "v")
                self.click("cmd(3)")
                self.wait_idle()
                expected, status = run_cli([], clipboard_text.replace("\r\n", "\n").replace("\n", "\r\n"))
                self.assertEqual(self.output().encode("utf-8"), expected)

    # Each variable dialog shows the text built so far, earlier names included; the type
    # option stays as the last answer left it.
    def test_variable_dialog_names_each_placeholder(self):
        sql = 'SELECT * FROM t WHERE a="aaaa"+"aaaa" AND b=1111;'
        self.type_into("txtSql", sql)
        self.click("cmd(0)")
        self.click_all(["chkVarDim", "chkVarName", "cmd(0)"])
        answers = [("sName", "Option1(0)"), ("sTown", None), ("", "Option1(3)")]
        snippets = []
        for name, type_option in answers:
            self.wait_for(lambda: self.visible("frmVar"))
            snippets.append(self.find("lblField", "frmVar").text)
            if type_option:
                self.click(type_option, "frmVar")
            self.assertEqual(self.active_name(), "txtVar")
            if name:
                self.type_into("txtVar", name, "frmVar")
                self.click("cmd(0)", "frmVar")
            else:
                self.click("cmd(1)", "frmVar")
            self.wait_for(lambda: not self.visible("frmVar") or self.find(
                "lblField", "frmVar").text != snippets[-1])
        self.wait_idle()
        self.assertIn("& sName &", snippets[1])
        self.expect_output(["--dim-variables", "--var", "sName:Variant", "--var", "sTown",
                            "--var", "Var:Integer"], sql)


    # The second click of a double click on Build joins the build under way: each
    # question is asked once, and the output is what one build writes.
    def test_double_click_on_build_asks_each_question_once(self):
        sql = 'SELECT * FROM t WHERE a="aaaa" AND b=1111;'
        self.type_into("txtSql", sql)
        self.click("cmd(0)")
        self.click_all(["chkVarName", "cmd(1)"])
        ActionChains(self.driver).double_click(self.find("cmd(3)")).perform()
        for name in ["sName", "nQty"]:
            self.wait_for(lambda: self.visible("frmVar"))
            self.type_into("txtVar", name, "frmVar")
            self.click("cmd(0)", "frmVar")
            self.wait_for(lambda: not self.visible("frmVar") or self.find(
                "txtVar", "frmVar").get_attribute("value") != name)
        ended = self.driver.execute_async_script(
            "Promise.race([corvane.idle().then(() => 'idle'),"
            " new Promise((r) => setTimeout(() => r('waiting'), 3000))]).then(arguments[0])")
        self.assertEqual(ended, "idle")
        self.assertFalse(self.visible("frmVar"), "a question asked again")
        self.expect_output(["--var", "sName", "--var", "nQty"], sql)


if __name__ == "__main__":
    page_harness.main()
