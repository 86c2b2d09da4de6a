#!/usr/bin/env python3
"""The page works opened from disk and from a static server on 127.0.0.1 while no other
host can be reached, and no request it makes leaves 127.0.0.1."""
import page_harness
from page_harness import PageTest, is_local, run_cli

SQL = 'SELECT Orders.OrderID\nFROM Orders\nWHERE Orders.Freight>100;'


class Offline:
    def test_builds_shows_help_and_asks_nothing_of_the_network(self):
        self.type_into("txtSql", SQL)
        self.click("cmd(3)")
        self.wait_idle()
        expected, _ = run_cli([], SQL.replace("\n", "\r\n"))
        self.assertEqual(self.output().encode("utf-8"), expected)

        main = self.driver.current_window_handle
        self.click("cmd(4)")
        self.wait_for(lambda: len(self.driver.window_handles) == 2)
        help_window = [h for h in self.driver.window_handles if h != main][0]
        self.driver.switch_to.window(help_window)
        self.wait_for(lambda: self.driver.title == "Corvane Help")
        self.assertIn("Criteria placeholders", self.driver.page_source)
        self.driver.close()
        self.driver.switch_to.window(main)

        urls = self.requests()
        self.assertTrue(any(url.endswith("corvane-worker.js") for url in urls), urls)
        self.assertEqual([url for url in urls if not is_local(url)], [])

    def test_every_picture_loads(self):
        broken = self.driver.execute_script(
            "return [...document.images].filter(i => !i.complete || i.naturalWidth === 0)"
            ".map(i => i.getAttribute('src'))")
        self.assertEqual(broken, [])


class FromDiskTest(Offline, PageTest):
    from_disk = True


class FromLocalServerTest(Offline, PageTest):
    from_disk = False


if __name__ == "__main__":
    page_harness.main()
