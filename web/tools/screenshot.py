#!/usr/bin/env python3
"""Takes the README's picture of the page: headless Chromium opens the built page from
disk, builds a query through the page's controls and saves the main window.

Usage: web/tools/screenshot.py DIST OUTPUT.png
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
import page_harness  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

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
    finally:
        driver.quit()


if __name__ == "__main__":
    main()
