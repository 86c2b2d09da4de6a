#!/usr/bin/env python3
"""The page's floating windows behave as windows: they move by their title bar, open
inside the viewport and stay usable at 200 % zoom in 800 x 600, Esc is their Cancel or
close, F1 opens Corvane's help, the focus goes back to what opened a window, and Tab
goes round inside a modal box."""
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import page_harness
from page_harness import PageTest

# (window, the clicks that open it, its close box or the button that closes it, the
# control the focus goes back to once it is closed).
WINDOWS = [
    ("frmOptions", [("cmd(0)", "frmSql")], "frmOptionsClose", "cmd(0)"),
    ("frmMoreOptions", [("mnuOptions", "frmSql"), ("mnuMoreOptions", "frmSql")], "frmMoreOptionsClose",
     "mnuOptions"),
    ("frmCodeToSql", [("mnuFile", "frmSql"), ("mnuCodeToSql", "frmSql")], "frmCodeToSqlClose", "mnuFile"),
    ("frmSplash", [("Help", "frmSql"), ("mnuAbout", "frmSql")], "cmdOK", "Help"),
]


class WindowsTest(PageTest):
    def tearDown(self):
        self.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})

    def open_window(self, steps, window):
        for step in steps:
            self.click(*step)
        self.wait_for(lambda: self.visible(window))

    def rect(self, element):
        return self.driver.execute_script("return arguments[0].getBoundingClientRect().toJSON()", element)

    def titlebar(self, window):
        return self.driver.find_element(By.CSS_SELECTOR, f"#{window} > .titlebar")

    def test_a_window_moves_by_its_title_bar(self):
        self.open_window(WINDOWS[0][1], "frmOptions")
        window = self.driver.find_element(By.ID, "frmOptions")
        before = self.rect(window)
        ActionChains(self.driver).move_to_element(self.titlebar("frmOptions")).click_and_hold() \
            .move_by_offset(-150, 60).release().perform()
        after = self.rect(window)
        self.assertEqual((round(after["x"] - before["x"]), round(after["y"] - before["y"])), (-150, 60))
        # Dragged to the viewport's top edge by the middle of its title bar, the title bar
        # stays wholly in the viewport.
        bar = self.rect(self.titlebar("frmOptions"))
        ActionChains(self.driver).move_to_element(self.titlebar("frmOptions")).click_and_hold() \
            .move_by_offset(0, 1 - round(bar["y"] + bar["height"] / 2)).release().perform()
        self.assertEqual(self.rect(window)["y"], 0)
        self.click("frmOptionsClose", "frmOptions")
        self.open_window(WINDOWS[0][1], "frmOptions")
        self.assertEqual(self.rect(window)["y"], 0, "it opens again where it was left")

    def test_windows_open_inside_a_small_zoomed_viewport(self):
        # 800 x 600 at 200 %: a viewport of 400 x 300 CSS pixels.
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": 400, "height": 300, "deviceScaleFactor": 2, "mobile": False})
        for window, steps, closer, _ in WINDOWS:
            with self.subTest(window):
                self.open_page()
                self.open_window(steps, window)
                bar = self.rect(self.titlebar(window))
                self.assertGreaterEqual(bar["x"], 0)
                self.assertGreaterEqual(bar["y"], 0)
                self.assertLessEqual(bar["x"] + bar["width"], 400)
                self.assertLessEqual(bar["y"] + bar["height"], 300)
                # The close box (or the closing button, scrolled to) takes a real click.
                closing = self.find(closer, window)
                self.driver.execute_script("arguments[0].scrollIntoView({block: 'nearest', inline: 'nearest'})",
                                           closing)
                ActionChains(self.driver).move_to_element(closing).click().perform()
                self.assertFalse(self.visible(window))

    def test_esc_is_cancel_or_close_and_the_focus_goes_back(self):
        for window, steps, _, opener in WINDOWS:
            for background in (False, True):
                with self.subTest(window, background=background):
                    self.open_page()
                    self.open_window(steps, window)
                    if background:  # the focus goes to no control, the window stays active
                        client = self.driver.find_element(By.CSS_SELECTOR, f"#{window} .client")
                        ActionChains(self.driver).move_to_element_with_offset(client, 0, 0).click().perform()
                    self.keys(Keys.ESCAPE)
                    self.assertFalse(self.visible(window))
                    self.assertEqual(self.active_name(), opener)
        # The variable dialog stays: Esc is no answer there.
        self.open_page()
        self.type_into("txtSql", 'SELECT * FROM t WHERE a="aaaa";')
        self.open_window(WINDOWS[0][1], "frmOptions")
        self.click_all(["chkVarName", "cmd(0)"])
        self.wait_for(lambda: self.visible("frmVar"))
        self.keys(Keys.ESCAPE)
        self.assertTrue(self.visible("frmVar"))
        self.assertTrue(self.visible("frmOptions"))

    def test_the_keyboard_opens_and_the_focus_comes_back(self):
        self.find("cmd(0)").send_keys(Keys.ENTER)
        self.wait_for(lambda: self.visible("frmOptions"))
        self.click("cmd(1)", "frmOptions")
        self.assertEqual(self.active_name(), "cmd(0)")
        self.open_window(WINDOWS[0][1], "frmOptions")
        self.click("cmd(2)", "frmOptions")
        self.wait_for(lambda: self.visible("frmBrowse"))
        self.keys(Keys.ESCAPE)
        self.assertFalse(self.visible("frmBrowse"))
        self.assertTrue(self.visible("frmOptions"), "Esc closes the top window only")
        self.assertEqual(self.active_name(), "cmd(2)")

    def test_f1_opens_corvanes_help(self):
        handles = set(self.driver.window_handles)
        self.find("txtSql").click()
        self.keys(Keys.F1)
        self.wait_for(lambda: len(self.driver.window_handles) > len(handles))
        main = self.driver.current_window_handle
        (help_window,) = set(self.driver.window_handles) - handles
        self.driver.switch_to.window(help_window)
        self.wait_for(lambda: self.driver.current_url.endswith("/help.html"))
        self.driver.close()
        self.driver.switch_to.window(main)

    def test_tab_goes_round_inside_a_modal_box(self):
        # (the clicks that open the box, its window, the controls Tab reaches in turn)
        boxes = [
            ([("cmd(0)", "frmSql"), ("cmd(2)", "frmOptions")], "frmBrowse", ["txtFileName", "cmdOpen", "cmdCancel"]),
            ([("cmd(0)", "frmSql"), ("Option1(1)", "frmOptions"), ("clear", "txtProcFunction"),
              ("cmd(0)", "frmOptions")], "msgBox", ["msgOK"]),
        ]
        for steps, window, order in boxes:
            with self.subTest(window):
                self.open_page()
                for step in steps:
                    if step[0] == "clear":
                        self.find(step[1], "frmOptions").clear()
                    else:
                        self.click(*step)
                self.wait_for(lambda: self.visible(window))
                reached = [self.active_name()]
                for _ in range(len(order) * 2):
                    self.keys(Keys.TAB)
                    reached.append(self.active_name())
                self.assertEqual(reached, (order * 3)[:len(order) * 2 + 1])
                self.shift_tab()
                self.assertEqual(self.active_name(), order[-1] if len(order) > 1 else order[0])


if __name__ == "__main__":
    page_harness.main()
