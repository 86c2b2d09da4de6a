#!/usr/bin/env python3
"""The More Options window, Save as Module and Code to SQL on the page: the window's
rules and refusals driven through its controls, builds with each newer setting equal to
the command line's, the downloaded module's bytes, and Code to SQL on Corvane's own output and on an error."""
import os
import subprocess
import tempfile
import time

import page_harness
from page_harness import PageTest, run_cli
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select

SQL = 'SELECT Name, Born FROM People WHERE City="aaaa" AND Born>#11/11/11# AND Size>1111;'
LIKE_SQL = "SELECT Name FROM People WHERE Name LIKE \"*aaaa?\" OR Code NOT LIKE '_1%';"
NON_ASCII_SQL = 'SELECT * FROM Städte WHERE Name="Łódź" OR Name="aaaa";'
WESTERN_SQL = 'SELECT * FROM Städte WHERE Name="aaaa";'

# The options dialog's part of a build: a procedure opening a recordset over a connection.
DAO_FLAGS = ["--procedure", "P", "--library", "dao", "--host", "access", "--connect",
             "--open-recordset", "--dim-variables"]
DAO_FIELDS = {"procedureKind": "Procedure", "procedureName": "P", "dataLibrary": "DAO",
              "hostKind": "Access", "connectDatabase": True, "openRecordset": True,
              "recordsetName": "rs", "recordsetType": "dbOpenDynaset", "dimVariables": True}
ADO_FLAGS = ["--procedure", "P", "--library", "ado", "--host", "vb", "--connect", "--execute",
             "--error-checking"]
ADO_FIELDS = {"procedureKind": "Procedure", "procedureName": "P", "dataLibrary": "ADO",
              "hostKind": "VisualBasic", "connectDatabase": True, "execute": True,
              "errorChecking": True}

# (newer settings as flags, the same as GenerationOptions fields)
SETTINGS = [
    (["--parameters", "dao"], {"parameters": "DAO"}),
    (["--parameters", "ado"], {"parameters": "ADO"}),
    (["--locale-safe"], {"localeSafe": True}),
    (["--provider", "jet4"], {"provider": "Jet4"}),
    (["--provider", "ace12"], {"provider": "Ace12"}),
    (["--provider", "ace16"], {"provider": "Ace16"}),
    (["--code-page", "ascii"], {"codePage": "Ascii"}),
    (["--code-page", "1250"], {"codePage": "Windows1250"}),
    (["--code-page", "1252"], {"codePage": "Windows1252"}),
    (["--wildcards", "access"], {"wildcards": "access"}),
    (["--wildcards", "ansi"], {"wildcards": "ansi"}),
    (["--references"], {"references": True}),
]


def reference(flags, sql):
    run = subprocess.run([page_harness.ARGS.cli] + flags, input=sql.encode("utf-8"),
                         capture_output=True, timeout=120)
    return run.stdout, run.returncode


class MoreOptionsTest(PageTest):
    def open_more_options(self):
        self.click("mnuOptions")
        self.click("mnuMoreOptions")
        self.wait_for(lambda: self.visible("frmMoreOptions"))

    def choose(self, name, value, window="frmMoreOptions"):
        Select(self.find(name, window)).select_by_value(value)

    def build_through_the_page(self, sql):
        self.find("txtSql").clear()
        self.type_into("txtSql", sql)
        self.click("cmd(3)")
        self.wait_idle()
        return self.output().encode("utf-8")

    # ---- the window's rules -----------------------------------------------------------

    def test_apply_refuses_what_cannot_work_and_keeps_the_window(self):
        not_a_name = ("Module name must start with a letter and hold only letters, digits and "
                      "underscores..")
        cases = [
            # (options dialog's settings, More Options settings, message, focus)
            ({}, {"txtModuleName": "1st"}, not_a_name, "txtModuleName"),
            ({}, {"txtModuleName": "A" * 32}, "Module name can be at most 31 characters long..",
             "txtModuleName"),
            ({}, {"cboParameters": "DAO"},
             "You must check Open Recordset or Execute if you use parameters", "cboParameters"),
            (DAO_FIELDS, {"cboParameters": "ADO"},
             "You must select ADO and check Connect Database if you use ADO parameters",
             "cboParameters"),
        ]
        for others, settings, message, focus in cases:
            with self.subTest(settings=settings, others=sorted(others)):
                self.open_page()
                if others:
                    self.drive_options_dialog(others)
                self.open_more_options()
                for name, value in settings.items():
                    if name.startswith("cbo"):
                        self.choose(name, value)
                    else:
                        self.type_into(name, value, "frmMoreOptions")
                self.click("cmd(0)", "frmMoreOptions")
                self.wait_for(lambda: self.message() is not None)
                self.assertEqual(self.message(), message)
                self.find("msgOK", "msgBox").click()
                self.wait_for(lambda: self.active_name() == focus)
                self.assertTrue(self.visible("frmMoreOptions"))
                self.assertEqual(self.output(), "")

    def drive_options_dialog(self, fields):
        """The options dialog set to DAO_FIELDS, through its controls, then hidden."""
        self.assertEqual(fields, DAO_FIELDS)
        self.click("cmd(0)")
        self.wait_for(lambda: self.visible("frmOptions"))
        self.click_all(["Option1(1)"])
        self.find("txtProcFunction", "frmOptions").clear()
        self.type_into("txtProcFunction", "P", "frmOptions")
        self.click_all(["OptDatabase(1)", "OptVBAccess(1)", "chkConnect", "chkOpenRecordset",
                        "chkVarDim", "cmd(1)"])
        self.assertFalse(self.visible("frmOptions"))

    def test_apply_builds_with_the_settings_cancel_and_the_close_box_do_not(self):
        self.drive_options_dialog(DAO_FIELDS)
        self.type_into("txtSql", NON_ASCII_SQL)
        self.open_more_options()
        self.choose("cboProvider", "Ace12")
        self.choose("cboCodePage", "Windows1252")
        self.click("cmd(1)", "frmMoreOptions")  # Cancel: hidden, nothing built
        self.assertFalse(self.visible("frmMoreOptions"))
        self.assertEqual(self.output(), "")
        expected, status = reference(DAO_FLAGS + ["--provider", "ace12", "--code-page", "1252"],
                                     NON_ASCII_SQL)
        self.assertEqual(status, 0)

        # The settings are live: the toolbar's Build reads them while the window is hidden.
        self.click("cmd(3)")
        self.wait_idle()
        self.assertEqual(self.output().encode("utf-8"), expected)
        self.click("cmd(2)")

        # Apply builds with them and hides the window.
        self.open_more_options()
        self.assertEqual(Select(self.find("cboProvider", "frmMoreOptions")).first_selected_option
                         .get_attribute("value"), "Ace12")
        self.type_into("txtSql", NON_ASCII_SQL)
        self.click("cmd(0)", "frmMoreOptions")
        self.wait_idle()
        self.assertFalse(self.visible("frmMoreOptions"))
        self.assertEqual(self.output().encode("utf-8"), expected)

        # The close box discards them: the next build is today's text.
        self.open_more_options()
        self.click("frmMoreOptionsClose", "frmMoreOptions")
        self.assertEqual(self.build_through_the_page(NON_ASCII_SQL), run_cli(DAO_FLAGS, NON_ASCII_SQL)[0])
        self.open_more_options()
        self.assertEqual(Select(self.find("cboCodePage", "frmMoreOptions")).first_selected_option
                         .get_attribute("value"), "None")

    def test_keys_reach_the_window_and_its_controls(self):
        self.find("txtSql").click()
        self.alt("o")
        self.keys("m")
        self.wait_for(lambda: self.visible("frmMoreOptions"))
        self.assertEqual(self.active_name(), "cboParameters")
        self.alt("l")
        self.assertTrue(self.input_of("chkLocaleSafe", "frmMoreOptions").is_selected())
        self.alt("n")
        self.assertEqual(self.active_name(), "txtModuleName")
        self.keys("Orders")
        self.keys(Keys.ENTER)  # Enter moves on (the buttons come first in the tab order)
        self.assertEqual(self.active_name(), "cboWildcards")
        self.keys(Keys.ENTER)
        self.assertEqual(self.active_name(), "chkReferences")
        self.keys(Keys.ENTER)
        self.assertEqual(self.active_name(), "cmd(0)")
        self.alt("r")
        self.assertEqual(self.active_name(), "cboProvider")
        self.keys(Keys.DOWN)
        settings = self.driver.execute_script("return corvane.currentOptions()")
        self.assertEqual((settings["localeSafe"], settings["moduleName"], settings["provider"]),
                         (True, "Orders", "Jet4"))
        self.find("cmd(0)", "frmMoreOptions").click()  # Apply builds the empty box and hides
        self.wait_idle()
        self.assertFalse(self.visible("frmMoreOptions"))
        self.open_more_options()
        self.alt("w")
        self.keys(Keys.ENTER)  # on to chkReferences, the last control
        self.keys(Keys.ENTER)
        order = []
        for _ in range(9):
            order.append(self.active_name())
            self.keys(Keys.TAB)
        self.assertEqual(order, ["cmd(0)", "cmd(1)", "cboParameters", "chkLocaleSafe", "cboProvider",
                                 "cboCodePage", "txtModuleName", "cboWildcards", "chkReferences"])

    def test_the_wildcards_list_is_reached_by_its_access_key_and_read_by_builds(self):
        self.open_more_options()
        select = Select(self.find("cboWildcards", "frmMoreOptions"))
        self.assertEqual([o.text for o in select.options], ["Access (* ? #)", "ANSI (% _)"])
        self.assertEqual(select.first_selected_option.get_attribute("value"), "access")
        self.alt("w")
        self.assertEqual(self.active_name(), "cboWildcards")
        self.keys(Keys.DOWN)
        self.assertEqual(self.driver.execute_script("return corvane.currentOptions()")["wildcards"],
                         "ansi")
        self.click("cmd(1)", "frmMoreOptions")
        self.drive_options_dialog(DAO_FIELDS)
        # DAO runs Access patterns: the pasted ANSI ones are turned into them.
        expected, status = reference(DAO_FLAGS + ["--wildcards", "ansi"], LIKE_SQL)
        self.assertEqual(status, 0)
        self.assertIn(b"Code NOT LIKE '?1*'", expected)
        self.assertEqual(self.build_through_the_page(LIKE_SQL), expected)

    def test_references_are_ticked_by_their_access_key_and_the_dialog_suggests(self):
        sql = ("PARAMETERS [Beginning Date] DateTime;\r\nSELECT * FROM t WHERE d >= "
               "[Beginning Date] AND City = [Forms]![Find]![City];")
        self.open_more_options()
        self.alt("e")
        self.assertTrue(self.driver.execute_script("return corvane.currentOptions()")["references"])
        self.click("cmd(1)", "frmMoreOptions")
        self.click("cmd(0)")
        self.wait_for(lambda: self.visible("frmOptions"))
        self.click_all(["chkVarName", "cmd(1)"])
        self.find("txtSql").clear()
        self.type_into("txtSql", sql)
        self.click("cmd(3)")
        # The first dialog is taken as it suggests; in the second a typed name replaces it.
        self.wait_for(lambda: self.visible("frmVar"))
        self.assertEqual(self.find("txtVar", "frmVar").get_attribute("value"), "dBeginning_Date")
        self.assertTrue(self.input_of("Option1(9)", "frmVar").is_selected())
        self.click("cmd(0)", "frmVar")
        self.wait_for(lambda: self.visible("frmVar")
                      and self.find("txtVar", "frmVar").get_attribute("value") == "vCity")
        self.keys("sCity")
        self.click("cmd(0)", "frmVar")
        self.wait_idle()
        expected, status = reference(["--references", "--var", "dBeginning_Date:Date", "--var",
                                      "sCity:Variant"], sql)
        self.assertEqual(status, 0)
        self.assertIn(b"    sCity = [Forms]![Find]![City]\r\n", expected)
        self.assertEqual(self.output().encode("utf-8"), expected)

    def test_every_build_refuses_an_accdb_file_with_a_jet_provider(self):
        jet = ("The provider Jet %s cannot open an .accdb database: choose ACE 12.0 or ACE 16.0 "
               "in More Options, or an .mdb file")
        self.click("cmd(0)")
        self.wait_for(lambda: self.visible("frmOptions"))
        self.click_all(["OptDatabase(0)", "OptVBAccess(0)", "chkOpenRecordset", "cmd(2)"])
        self.wait_for(lambda: self.visible("frmBrowse"))
        self.type_into("txtFileName", "C:\\Data\\Orders.accdb", "frmBrowse")
        self.click("cmdOpen", "frmBrowse")
        self.click("cmd(0)", "frmOptions")
        self.wait_for(lambda: self.message() is not None)
        self.assertEqual(self.message(), jet % "3.51")
        self.find("msgOK", "msgBox").click()
        self.assertTrue(self.visible("frmOptions"))
        self.assertEqual(self.output(), "")
        self.click("cmd(1)", "frmOptions")

        self.open_more_options()
        self.choose("cboProvider", "Jet4")
        self.click("cmd(0)", "frmMoreOptions")
        self.wait_for(lambda: self.message() is not None)
        self.assertEqual(self.message(), jet % "4.0")
        self.find("msgOK", "msgBox").click()
        self.wait_for(lambda: self.active_name() == "cboProvider")
        # The toolbar's Build refuses it alike, and gives the provider's list the focus.
        self.type_into("txtSql", "SELECT 1;")
        self.click("cmd(3)")
        self.wait_for(lambda: self.message() is not None)
        self.assertEqual(self.message(), jet % "4.0")
        self.find("msgOK", "msgBox").click()
        self.wait_for(lambda: self.active_name() == "cboProvider")
        self.wait_idle()
        self.assertEqual(self.output(), "")
        self.choose("cboProvider", "Ace12")
        self.click("cmd(0)", "frmMoreOptions")
        self.wait_idle()
        self.assertFalse(self.visible("frmMoreOptions"))
        self.assertIn("Provider=Microsoft.ACE.OLEDB.12.0;Persist Security Info=False;"
                      "Data Source=C:\\Data\\Orders.accdb", self.output())

    def test_browse_offers_the_files_the_provider_opens(self):
        for provider, shown in [("Jet351", "Database Files (*.mdb)"), ("Jet4", "Database Files (*.mdb)"),
                                ("Ace12", "Database Files (*.mdb;*.accdb)"),
                                ("Ace16", "Database Files (*.mdb;*.accdb)")]:
            with self.subTest(provider=provider):
                self.open_more_options()
                self.choose("cboProvider", provider)
                self.click("cmd(0)")
                self.wait_for(lambda: self.visible("frmOptions"))
                self.click_all(["OptDatabase(0)", "OptVBAccess(0)", "cmd(2)"])
                self.wait_for(lambda: self.visible("frmBrowse"))
                self.assertEqual(self.find("lblFilter", "frmBrowse").text, shown)
                self.click("cmdCancel", "frmBrowse")

    # ---- builds with each setting -------------------------------------------------------

    def test_every_setting_builds_what_the_command_line_builds(self):
        for flags, fields in SETTINGS:
            for base_flags, base_fields in [(DAO_FLAGS, DAO_FIELDS), (ADO_FLAGS, ADO_FIELDS)]:
                for sql in (SQL, NON_ASCII_SQL, LIKE_SQL):
                    with self.subTest(flags=flags, base=base_flags[3], sql=sql):
                        expected, status = reference(base_flags + flags, sql)
                        if status == 2:
                            # Parameters of the other library cannot work: the command
                            # line refuses them as Apply does (tested above), with no text.
                            self.assertEqual(expected, b"")
                            continue
                        result = self.page_build(sql, {**base_fields, **fields})
                        self.assertEqual(result["text"].encode("utf-8"), expected)
                        self.assertEqual(result["outcome"] == "Complete", status == 0)

    # ---- Save as Module ---------------------------------------------------------------

    def downloads(self, folder):
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": folder})

    def wait_for_file(self, path):
        self.wait_for(lambda: os.path.isfile(path) and not os.path.isfile(path + ".crdownload"))
        with open(path, "rb") as f:
            return f.read()

    def test_save_as_module_downloads_the_module_file(self):
        cases = [
            # (More Options settings, flags, file name); 1252 holds the a-umlaut
            ({}, [], "Module1.bas"),
            ({"txtModuleName": "Orders", "cboCodePage": "Windows1250"},
             ["--module", "Orders", "--code-page", "1250"], "Orders.bas"),
            ({"txtModuleName": "Ascii7", "cboCodePage": "Ascii"},
             ["--module", "Ascii7", "--code-page", "ascii"], "Ascii7.bas"),
        ]
        for settings, flags, file_name in cases:
            with self.subTest(file=file_name), tempfile.TemporaryDirectory() as folder:
                self.open_page()
                self.downloads(folder)
                self.drive_options_dialog(DAO_FIELDS)
                if settings:
                    self.open_more_options()
                    for name, value in settings.items():
                        if name.startswith("cbo"):
                            self.choose(name, value)
                        else:
                            self.type_into(name, value, "frmMoreOptions")
                    self.click("cmd(1)", "frmMoreOptions")
                sql = NON_ASCII_SQL if settings else WESTERN_SQL
                self.build_through_the_page(sql)
                self.click("mnuFile")
                self.click("mnuSaveModule")
                got = self.wait_for_file(os.path.join(folder, file_name))
                module_flags = flags if "--module" in flags else ["--module", "Module1"] + flags
                expected, status = reference(DAO_FLAGS + module_flags, sql)
                self.assertEqual(status, 0)
                self.assertEqual(got, expected)
                self.assertIsNone(self.message())

    def test_save_as_module_refuses_before_offering_a_file(self):
        needs_procedure = "A module needs a Sub or Function: choose Procedure or Function in the options.."
        cases = [
            # (options dialog set to DAO_FIELDS, SQL, message: None for the reference's own)
            (False, SQL, needs_procedure),
            (True, NON_ASCII_SQL, None),  # the L with a stroke is not in 1252
        ]
        for with_procedure, sql, message in cases:
            with self.subTest(sql=sql), tempfile.TemporaryDirectory() as folder:
                self.open_page()
                self.downloads(folder)
                if with_procedure:
                    self.drive_options_dialog(DAO_FIELDS)
                    run = subprocess.run([page_harness.ARGS.cli] + DAO_FLAGS + ["--module", "Module1"],
                                         input=sql.encode("utf-8"), capture_output=True)
                    self.assertNotEqual(run.returncode, 0)
                    message = run.stderr.decode("utf-8").splitlines()[0].removeprefix("corvane-cli: ")
                self.build_through_the_page(sql)
                self.click("mnuFile")
                self.click("mnuSaveModule")
                self.wait_for(lambda: self.message() is not None)
                self.assertEqual(self.message(), message)
                self.keys(Keys.ENTER)
                self.wait_for(lambda: self.message() is None)
                time.sleep(0.5)
                self.assertEqual(os.listdir(folder), [])

    def test_module_call_gives_the_bytes_or_the_refusal(self):
        for host, host_flag in [("Access", "access"), ("VisualBasic", "vb")]:
            fields = {**DAO_FIELDS, "hostKind": host}
            code = self.page_build(SQL, fields)["text"]
            got = self.driver.execute_async_script(
                "corvane.module(arguments[0], arguments[1], arguments[2])"
                ".then(m => arguments[3]({...m, bytes: m.ok ? Array.from(m.bytes) : null}))",
                code, "Orders", fields)
            flags = [host_flag if f == "access" else f for f in DAO_FLAGS]
            expected, status = reference(flags + ["--module", "Orders"], SQL)
            self.assertEqual(status, 0)
            self.assertEqual((got["ok"], bytes(got["bytes"]), got["suggestedName"]),
                             (True, expected, "Orders.bas"))
        refused = self.driver.execute_async_script(
            "corvane.module(arguments[0], '9lives', {hostKind: 'Access'}).then(arguments[1])", code)
        self.assertEqual((refused["ok"], refused["message"]), (False, (
            "Module name must start with a letter and hold only letters, digits and underscores..")))

    # ---- Code to SQL ------------------------------------------------------------------

    def open_code_to_sql(self):
        self.click("mnuFile")
        self.click("mnuCodeToSql")
        self.wait_for(lambda: self.visible("frmCodeToSql"))

    def paste_code(self, code):
        """Puts `code` into the code box as a paste does (Chromium types no astral characters)."""
        self.driver.execute_script(
            "const box = document.querySelector('#frmCodeToSql [data-name=\"txtCode\"]');"
            "box.value = arguments[0]; box.dispatchEvent(new Event('input', {bubbles: true}));", code)

    def test_code_to_sql_reads_corvanes_own_output(self):
        for flags, fields in [([], {}), (DAO_FLAGS, DAO_FIELDS),
                              (ADO_FLAGS + ["--code-page", "ascii"], {**ADO_FIELDS, "codePage": "Ascii"})]:
            with self.subTest(flags=flags):
                self.open_page()
                code = self.page_build(NON_ASCII_SQL, fields)["text"]
                expected, status = run_cli(["--to-sql"], code)
                self.assertEqual(status, 0)
                self.open_code_to_sql()
                self.assertEqual(self.find("lblStatus", "frmCodeToSql").text,
                                 "Paste VBA code that builds a SQL string, then press Convert.")
                self.paste_code(code.replace("\r\n", "\n"))
                self.click("cmd(0)", "frmCodeToSql")
                shown = self.find("txtSqlOut", "frmCodeToSql").get_property("value")
                self.assertEqual(shown, expected.decode("utf-8").replace("\r\n", "\n"))
                self.assertEqual(self.find("lblStatus", "frmCodeToSql").text, "SQL read from sSQL")
                result = self.driver.execute_async_script(
                    "corvane.toSql(arguments[0]).then(arguments[1])", code)
                self.assertEqual((result["ok"], result["sql"].encode("utf-8"), result["line"]),
                                 (True, expected, 0))

    def test_code_to_sql_rewrites_the_code_as_corvane_cli_does(self):
        code = ('s = "SELECT * FROM t WHERE City = \'" & Me.txtCity & "\' AND d > #" & d & "#"\n'
                'CurrentDb.Execute s, dbFailOnError\n'
                's = "SELECT * FROM " & sTable\nCurrentDb.Execute s\n')
        for flags, settings, status in [
                ([], {}, "1 statement rewritten with 1 value; 1 left as it was: line 3"),
                (["--parameters", "dao"], {"cboParameters": "DAO"},
                 "1 statement rewritten with 2 parameters; 1 left as it was: line 3"),
                (["--locale-safe"], {"chkLocaleSafe": True},
                 "1 statement rewritten with 2 values; 1 left as it was: line 3")]:
            with self.subTest(flags=flags):
                self.open_page()
                self.open_more_options()
                for name, value in settings.items():
                    if value is True:
                        self.click(name, "frmMoreOptions")
                    else:
                        self.choose(name, value)
                self.click("cmd(1)", "frmMoreOptions")
                expected, exit_status = run_cli(["--rewrite"] + flags, code)
                self.assertEqual(exit_status, 0)
                self.open_code_to_sql()
                self.paste_code(code)
                button = self.find("cmd(2)", "frmCodeToSql")
                ActionChains(self.driver).move_to_element(button).perform()
                self.assertEqual(self.find("lblTip", "frmCodeToSql").get_attribute("textContent"),
                                 " Rewrite the code with parameters")
                button.click()
                self.assertEqual(self.find("lblStatus", "frmCodeToSql").text, status)
                self.assertEqual(self.find("txtSqlOut", "frmCodeToSql").get_property("value"),
                                 expected.decode("utf-8"))
                self.assertEqual(self.find("txtCode", "frmCodeToSql").get_property("value"), code)

    def test_code_to_sql_shows_an_error_with_its_place_and_puts_the_cursor_there(self):
        cases = [
            # (code, the text before the cursor's place on the error's line)
            ('sSQL = "SELECT * "\nsSQL = sSQL & "FROM t" & 1.5\n', 'sSQL = sSQL & "FROM t" & '),
            ('sSQL = "SELECT \U0001F600 "\nsSQL = sSQL & "\u00fc\U0001F600" & 1.5\n',
             'sSQL = sSQL & "\u00fc\U0001F600" & '),
            ('sSQL = "SELECT\n', None),
        ]
        for code, before in cases:
            with self.subTest(code=code):
                self.open_page()
                run = subprocess.run([page_harness.ARGS.cli, "--to-sql"], input=code.encode("utf-8"),
                                     capture_output=True)
                self.assertNotEqual(run.returncode, 0)
                place_and_reason = run.stderr.decode("utf-8").splitlines()[0].removeprefix("corvane-cli: ")
                self.open_code_to_sql()
                self.paste_code(code)
                self.find("cmd(0)", "frmCodeToSql").click()
                self.assertEqual(self.find("lblStatus", "frmCodeToSql").text, "Error at " + place_and_reason)
                self.assertEqual(self.find("txtSqlOut", "frmCodeToSql").get_property("value"), "")
                result = self.driver.execute_async_script("corvane.toSql(arguments[0]).then(arguments[1])", code)
                self.assertFalse(result["ok"])
                self.assertEqual(result["message"], place_and_reason)
                self.assertTrue(place_and_reason.startswith(
                    f"line {result['line']}, column {result['column']}:"))
                self.assertEqual(self.active_name(), "txtCode")
                cursor = self.driver.execute_script(
                    "const b = document.activeElement; return [b.selectionStart, b.value];")
                lines = code.split("\n")
                units = lambda text: len(text.encode("utf-16-le")) // 2  # noqa: E731
                line_start = sum(units(l) + 1 for l in lines[:result["line"] - 1])
                if before is not None:
                    self.assertEqual(lines[result["line"] - 1][:len(before)], before)
                    # The box counts UTF-16 units; the column counts code points.
                    self.assertEqual(cursor[0], line_start + units(before))

    # Closing starts the window afresh, but the pasted code is the user's and stays.
    def test_code_to_sql_closes_and_keeps_its_code(self):
        self.open_code_to_sql()
        self.paste_code('s = "SELECT 1"\n')
        self.click("cmd(0)", "frmCodeToSql")
        self.assertEqual(self.find("txtSqlOut", "frmCodeToSql").get_property("value"), "SELECT 1")
        self.hover("cmd(1)", "frmCodeToSql")
        self.assertEqual(self.find("lblTip", "frmCodeToSql").get_property("textContent"),
                         " Close this window")
        self.click("cmd(1)", "frmCodeToSql")
        self.assertFalse(self.visible("frmCodeToSql"))
        # By keyboard: Alt+F drops the File menu down, Esc closes it, C opens the window.
        self.find("txtSql").click()
        self.alt("f")
        self.assertEqual(self.active_name(), "mnuSaveModule")
        self.keys(Keys.ESCAPE)
        self.assertEqual(self.active_name(), "mnuFile")
        self.assertFalse(self.find("mnuSaveModule").is_displayed())
        self.alt("f")
        self.keys("c")
        self.wait_for(lambda: self.visible("frmCodeToSql"))
        self.assertEqual(self.find("txtCode", "frmCodeToSql").get_property("value"), 's = "SELECT 1"\n')
        self.assertEqual(self.find("txtSqlOut", "frmCodeToSql").get_property("value"), "")
        self.assertEqual(self.active_name(), "txtCode")


if __name__ == "__main__":
    page_harness.main()
