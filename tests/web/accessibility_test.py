#!/usr/bin/env python3
"""Every window of the page, as the user opens it (windows_to_open.json), and the help
page have no critical and no serious accessibility fault that axe-core finds: names for
every control and window, text in contrast, the language of each page."""
import json
import os

from selenium.webdriver.common.keys import Keys

import page_harness
from page_harness import PageTest

WINDOWS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "windows_to_open.json")


class AccessibilityTest(PageTest):
    def shown(self, name):
        window, _, control = name.partition("/")
        return self.find(control, window).is_displayed() if control else self.visible(window)

    def run_step(self, step):
        """One step of windows_to_open.json, as the user takes it."""
        if "click" in step:
            self.click(*reversed(step["click"].split("/")))
        elif "hover" in step:
            self.hover(*reversed(step["hover"].split("/")))
        elif "type" in step:
            window, control = step["type"].split("/")
            self.type_into(control, step["text"], window)
        elif "clear" in step:
            window, control = step["clear"].split("/")
            self.find(control, window).clear()
        elif "key" in step:
            self.keys(getattr(Keys, step["key"].upper()))
        elif "idle" in step:
            self.wait_idle()
        elif "shown" in step:
            self.wait_for(lambda: self.shown(step["shown"]))
        else:
            self.fail(f"no such step: {step}")

    def test_every_window_has_no_serious_fault(self):
        with open(WINDOWS, encoding="utf-8") as f:
            windows = {name: steps for name, steps in json.load(f).items() if name != "_"}
        for name, steps in windows.items():
            with self.subTest(name):
                self.open_page()
                for step in steps:
                    self.run_step(step)
                self.assertEqual(self.accessibility_faults(), [])

    def test_the_help_page_has_no_serious_fault(self):
        self.driver.get(self.server.url + "help.html")
        self.assertEqual(self.accessibility_faults(), [])


if __name__ == "__main__":
    page_harness.main()
