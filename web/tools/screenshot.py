#!/usr/bin/env python3
"""Takes the README's pictures of the page: headless Chromium opens the built page from
disk, builds a query through the page's controls and saves the main window; with a
third name, it then opens More Options from the Options menu, chooses settings there and
saves that window.

Usage: web/tools/screenshot.py DIST OUTPUT.png [MORE-OPTIONS.png]
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import page_harness  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import Select  # noqa: E402

SQL = ('SELECT Customers.CustomerID, Customers.City\nFROM Customers\n'
       'WHERE (((Customers.City)="aaaa"))\nORDER BY Customers.CustomerID;')


def main():
    dist, output = sys.argv[1:3]
    driver = page_harness.start_chromium()
    try:
        driver.get("file://" + os.path.abspath(os.path.join(dist, "index.html")))
        driver.execute_async_script("corvane.ready.then(arguments[0])")
        find = lambda window, name: driver.find_element(  # noqa: E731
            By.CSS_SELECTOR, f'#{window} [data-name="{name}"]')
        find("frmSql", "txtSql").send_keys(SQL)
        find("frmSql", "cmd(0)").click()
        for name in ["Option1(1)", "chkErr", "chkVarDim", "cmd(0)"]:
            find("frmOptions", name).click()
        driver.execute_async_script("corvane.idle().then(() => arguments[0]())")
        find("frmSql", "cmd(3)").click()
        driver.execute_async_script("corvane.idle().then(() => arguments[0]())")
        find("frmSql", "txtSql").click()
        find("frmSql", "cmd(3)").click()
        driver.execute_async_script("corvane.idle().then(() => arguments[0]())")
        # The pointer rests on Build: its tip shows in the tip line.
        page_harness.ActionChains(driver).move_to_element(find("frmSql", "cmd(3)")).perform()
        driver.find_element(By.ID, "frmSql").screenshot(output)
        if len(sys.argv) > 3:
            find("frmSql", "mnuOptions").click()
            find("frmSql", "mnuMoreOptions").click()
            for name, value in [("cboParameters", "DAO"), ("cboProvider", "Ace16"),
                                ("cboCodePage", "Windows1252")]:
                Select(find("frmMoreOptions", name)).select_by_value(value)
            find("frmMoreOptions", "chkLocaleSafe").click()
            find("frmMoreOptions", "txtModuleName").send_keys("Customers")
            page_harness.ActionChains(driver).move_to_element(
                find("frmMoreOptions", "cmd(0)")).perform()
            driver.find_element(By.ID, "frmMoreOptions").screenshot(sys.argv[3])
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
