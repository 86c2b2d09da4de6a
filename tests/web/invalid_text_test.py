#!/usr/bin/env python3
"""Text that is not Unicode text (a surrogate without its partner, which a paste can put
into a box of the browser) is refused with corvane-cli's message for invalid input, in
every box of the page, and the box keeps its text unit for unit."""
from selenium.webdriver.common.keys import Keys

import page_harness
from page_harness import PageTest

ADVICE = ": save it as UTF-8 (or UTF-16 with a byte order mark) and try again"
HIGH, LOW = 0xD800, 0xDC00

# (what, steps before, box and its window, units put at the end of its text with more
# typed after, the press that hands the text on, the message's box, its character).
# Steps: (name, window) is a click; ("type", name, text, window).
CASES = [
    ("the SQL box and Build", [("type", "txtSql", "ab", "frmSql")], ("txtSql", "frmSql"),
     [HIGH], "c", ("cmd(3)", "frmSql"), "the SQL box", 3),
    ("a low surrogate after a pair", [("type", "txtSql", "\U0001F600x", "frmSql")], ("txtSql", "frmSql"),
     [LOW], "", ("cmd(3)", "frmSql"), "the SQL box", 3),
    ("the output box and Copy", [("type", "txtSql", "SELECT 1;", "frmSql"), ("cmd(3)", "frmSql")],
     ("txtVBA", "frmSql"), [HIGH], "", ("cmd(1)", "frmSql"), "the output box", None),
    ("the procedure name and Apply", [("cmd(0)", "frmSql"), ("Option1(1)", "frmOptions")],
     ("txtProcFunction", "frmOptions"), [HIGH], "x", ("cmd(0)", "frmOptions"),
     "the procedure or function name", 15),
    ("the SQL variable and Build", [("cmd(0)", "frmSql"), ("txtString", "frmOptions")],
     ("txtString", "frmOptions"), [LOW], "", ("cmd(0)", "frmOptions"), "the SQL variable's name", 5),
    ("the module name and Apply", [("mnuOptions", "frmSql"), ("mnuMoreOptions", "frmSql"),
                                   ("type", "txtModuleName", "Mod", "frmMoreOptions")],
     ("txtModuleName", "frmMoreOptions"), [HIGH], "y", ("cmd(0)", "frmMoreOptions"), "the module name", 4),
    ("the variable name and OK",
     [("type", "txtSql", 'SELECT * FROM t WHERE a="aaaa";', "frmSql"), ("cmd(0)", "frmSql"),
      ("chkVarName", "frmOptions"), ("cmd(0)", "frmOptions"), ("type", "txtVar", "s", "frmVar")],
     ("txtVar", "frmVar"), [HIGH], "z", ("cmd(0)", "frmVar"), "the variable name", 2),
    ("the database path and Open", [("cmd(0)", "frmSql"), ("cmd(2)", "frmOptions"),
                                    ("type", "txtFileName", "C:\\a", "frmBrowse")],
     ("txtFileName", "frmBrowse"), [LOW], ".mdb", ("cmdOpen", "frmBrowse"), "the database path", 5),
    ("the code of Code to SQL", [("mnuFile", "frmSql"), ("mnuCodeToSql", "frmSql"),
                                 ("type", "txtCode", 's = "SELECT ', "frmCodeToSql")],
     ("txtCode", "frmCodeToSql"), [HIGH], '";', ("cmd(0)", "frmCodeToSql"), "the box of VBA code", 13),
]


class InvalidTextTest(PageTest):
    def output_units(self):
        return self.driver.execute_script(
            "const v = corvane.outputText(); return Array.from({length: v.length}, (_, i) => v.charCodeAt(i))")

    def do(self, step):
        if step[0] == "type":
            self.wait_for(lambda: self.find(step[1], step[3]).is_displayed())
            self.type_into(step[1], step[2], step[3])
        else:
            self.wait_for(lambda: self.find(*step).is_displayed())
            self.click(*step)

    def test_each_box_refuses_text_that_is_not_unicode(self):
        for what, steps, box, units, typed_after, press, source, character in CASES:
            with self.subTest(what):
                self.open_page()
                for step in steps:
                    self.do(step)
                if box[0] == "txtVBA":
                    self.wait_idle()
                self.find(*box).send_keys(Keys.CONTROL, Keys.END)
                self.insert_units(units)
                if typed_after:
                    self.keys(typed_after)
                text = self.units(*box)
                output = self.output_units()
                if character is None:
                    character = len(self.driver.execute_script(
                        "return [...arguments[0].value.slice(0, -1)]", self.find(*box))) + 1
                self.click(*press)
                self.wait_for(lambda: self.message() is not None)
                self.assertEqual(self.message(),
                                 f"invalid UTF-16 in {source} at character {character}{ADVICE}")
                self.click("msgOK", "msgBox")
                if box[0] != "txtVar":
                    self.wait_idle()
                self.assertEqual(self.units(*box), text, "the text is never altered")
                self.assertEqual(self.active_name(), box[0])
                self.assertTrue(self.visible(box[1]))
                self.assertEqual(self.output_units(), output, "nothing is built")

    def test_the_scripting_call_refuses_it_too(self):
        result = self.driver.execute_async_script(
            "corvane.build('SELECT ' + String.fromCharCode(0xDFFF), {}, []).then(arguments[0])")
        self.assertEqual(result["outcome"], "Refused")
        self.assertEqual(result["messages"], [f"invalid UTF-16 in the SQL box at character 8{ADVICE}"])


if __name__ == "__main__":
    page_harness.main()
