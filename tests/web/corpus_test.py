#!/usr/bin/env python3
"""Every query of the corpus, with LF and with CR LF line ends, under the option sets
of the command line's corpus test: corvane.build gives corvane-cli's text byte for byte,
and completes exactly when the tool exits 0."""
import os
import unittest

import page_harness
from page_harness import PageTest, run_cli

# (corvane-cli flags, the same options named as GenerationOptions fields). The tool fills
# in the recordset name and the first cursor of the library; the page takes them given.
OPTION_SETS = [
    ([], {}),
    (["--procedure", "Temp_Procedure", "--error-checking", "--vbcrlf", "--library", "dao",
      "--host", "access", "--connect", "--open-recordset", "--loop", "--edit", "--dim-variables"],
     {"procedureKind": "Procedure", "procedureName": "Temp_Procedure", "errorChecking": True,
      "lineFeed": True, "dataLibrary": "DAO", "hostKind": "Access", "connectDatabase": True,
      "openRecordset": True, "recordsetName": "rs", "recordsetType": "dbOpenDynaset",
      "loopRecords": True, "edit": True, "dimVariables": True}),
]


def with_line_ends(text, line_end):
    return text.replace("\r\n", "\n").replace("\n", line_end)


class CorpusTest(PageTest):
    def test_every_query_matches_the_command_line(self):
        folder = page_harness.corpus_folder()
        names = sorted(n for n in os.listdir(folder) if n.endswith(".sql")) if os.path.isdir(folder) else []
        if not names:
            self.skipTest(f"no query corpus at '{folder}'")
        builds = 0
        for name in names:
            with open(os.path.join(folder, name), encoding="utf-8", newline="") as f:
                text = f.read()
            for line_end in ("\n", "\r\n"):
                sql = with_line_ends(text, line_end)
                for cli_args, options in OPTION_SETS:
                    with self.subTest(query=name, line_end=repr(line_end), options=cli_args):
                        expected, status = run_cli(cli_args, sql)
                        result = self.page_build(sql, options)
                        self.assertEqual(result["text"].encode("utf-8"), expected)
                        self.assertEqual(result["outcome"] == "Complete", status == 0)
                        self.assertEqual(result["messages"] == [], status == 0)
                        builds += 1
        print(f"{builds} builds compared")

    # Large texts with characters of every UTF-8 length: the page writes the SQL onto the
    # module's heap in a block sized for mostly ASCII text (a text of wider characters has
    # its rest written into a second, larger one) and decodes a large output a few MiB at
    # a time, so characters fall across both kinds of boundary.
    def test_large_texts_with_wide_characters_match_the_command_line(self):
        mixed = "".join(f"SELECT a{i}, \"é{'€' * (i % 7)}😀{'x' * (i % 5)}\" AS [名前{i}] "
                        f"FROM t WHERE b = 'ü{i}';\r\n" for i in range(60000))
        cases = {
            "mixed, output of several MiB": mixed,
            "mostly four-byte characters": "SELECT '" + "😀" * 200000 + "';\r\n",
        }
        # Runs of three-byte characters moved by one byte and by two: a slice boundary in
        # such a run splits a character in one of the three.
        for pad in range(3):
            cases[f"three-byte characters after {pad} more bytes"] = (
                "SELECT " + "x" * pad + ' "' + "€" * 1500000 + '";\r\n')
        for label, sql in cases.items():
            with self.subTest(label):
                expected, status = run_cli([], sql)
                self.assertEqual(status, 0)
                result = self.page_build(sql)
                self.assertEqual(result["outcome"], "Complete")
                self.assertEqual(result["text"].encode("utf-8"), expected)
        self.assertGreater(len(run_cli([], mixed)[0]), 8 << 20)

    # Answers for the variable dialogs, in order, give the tool's --var answers' text.
    def test_answers_match_the_command_lines_var_answers(self):
        sql = 'SELECT * FROM t WHERE a="aaaa" AND b=1111 AND c=#11/11/11# AND d="yyyy";'
        cases = [
            ([("sA", "String"), ("iB", "Integer"), ("dC", "Date"), ("bD", "Boolean")],
             ["sA:String", "iB:Integer", "dC:Date", "bD:Boolean"]),
            ([("Var", "String"), ("Var", "String"), ("x", "Long"), ("y", "Long")],
             ["Var", "Var", "x:Long", "y"]),
        ]
        for answers, var_flags in cases:
            with self.subTest(answers=answers):
                args = ["--dim-variables"]
                for flag in var_flags:
                    args += ["--var", flag]
                expected, status = run_cli(args, sql)
                self.assertEqual(status, 0)
                options = {"dimVariables": True, "chooseVariableNames": True}
                given = [{"name": n, "typeName": t} for n, t in answers]
                self.assertEqual(self.page_build(sql, options, given)["text"].encode("utf-8"),
                                 expected)
                # With one answer short the build stops at the last question.
                short = self.page_build(sql, options, given[:-1])
                self.assertEqual(short["outcome"], "Question")
                self.assertNotEqual(short["snippet"], "")

    def test_unusable_arguments_are_refused_with_a_reason(self):
        cases = [
            ({"noSuchOption": True}, [], "unknown option noSuchOption"),
            ({"errorChecking": "yes"}, [], "errorChecking must be true or false"),
            ({"dataLibrary": "ODBC"}, [], "dataLibrary must be None, ADO or DAO"),
            ({"provider": "Jet5"}, [], "provider must be Jet351, Jet4, Ace12 or Ace16"),
            ({"wildcards": "ANSI"}, [], 'wildcards must be "access" or "ansi"'),
            ({"chooseVariableNames": True}, [{"name": "x"}], "every answer needs a name and a typeName"),
        ]
        for options, answers, message in cases:
            with self.subTest(options=options):
                result = self.page_build("SELECT 1;", options, answers)
                self.assertEqual((result["outcome"], result["messages"]), ("Refused", [message]))


if __name__ == "__main__":
    page_harness.main()
