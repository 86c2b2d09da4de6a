// The page in Debian's firefox-esr (WebDriver BiDi, puppeteer-core) under the strict
// Content-Security-Policy: the main workflow against corvane-cli, from a server and from
// disk, the pointer and the keyboard on the toolbar, Clear taken back, each dialog, a
// host that lets nothing compile, and axe-core on every window. Any policy violation
// fails the test it happens in. The same cases run in Chromium through page_harness.py.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { after, afterEach, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import {
  DIST, STRICT_CSP, accessibilityFaults, activeName, cli, click, control, crlf, idle,
  launchFirefox, openPage, output, serve, shown, typeInto, visible, waitFor,
} from './harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// CTest reads this exit status as "skipped".
const SKIP = 77;
if (!DIST || !existsSync(path.join(DIST, 'index.html'))) {
  console.error(`no page in ${DIST}: run scripts/web.sh --build-only`);
  process.exit(SKIP);
}
const SQL = 'SELECT Orders.OrderID\nFROM Orders\nWHERE Orders.Freight>100;';
const VARIABLE_SQL = 'SELECT * FROM t WHERE a="aaaa";';
const WINDOWS = JSON.parse(readFileSync(path.join(here, '..', 'windows_to_open.json'), 'utf8'));

let browser;
let server;
let page;
const value = (name, window = 'frmSql') => page.$eval(control(name, window), (e) => e.value);

before(async () => {
  server = await serve(DIST);
  browser = await launchFirefox();
});
after(async () => {
  await browser.close();
  await server.close();
});
afterEach(async () => {
  if (!page) return;
  const violations = page.checksPolicy === false ? [] : await page.cspViolations();
  await page.close();
  page = null;
  assert.deepEqual(violations, []);
});

async function fresh(url = `${server.url}index.html`) {
  page = await openPage(browser, url);
  return page;
}

// Options > chkVarName, Apply: the build asks each variable's name.
async function askNames() {
  await click(page, 'cmd(0)');
  await waitFor(() => visible(page, 'frmOptions'));
  await click(page, 'chkVarName', 'frmOptions');
  await click(page, 'cmd(0)', 'frmOptions');
  await waitFor(() => visible(page, 'frmVar'));
}

describe('the main workflow', () => {
  for (const [where, url] of [['from 127.0.0.1', null], ['from disk', `file://${path.resolve(DIST, 'index.html')}`]]) {
    test(`builds what corvane-cli writes, ${where}`, async () => {
      await fresh(url || undefined);
      await typeInto(page, 'txtSql', SQL);
      await click(page, 'cmd(3)');
      await idle(page);
      assert.equal(await output(page), cli([], crlf(SQL)));
      assert.equal(await activeName(page), 'txtVBA');
    });
  }

  test('the options dialog\'s Apply builds with its settings', async () => {
    await fresh();
    await typeInto(page, 'txtSql', SQL);
    await click(page, 'cmd(0)');
    await waitFor(() => visible(page, 'frmOptions'));
    for (const name of ['Option1(1)', 'chkErr', 'OptDatabase(1)', 'OptVBAccess(1)', 'chkConnect',
      'chkOpenRecordset', 'chkLoop', 'cmd(0)']) await click(page, name, 'frmOptions');
    await idle(page);
    assert.equal(await visible(page, 'frmOptions'), false);
    assert.equal(await output(page), cli(['--procedure', 'Temp_Procedure', '--error-checking',
      '--library', 'dao', '--host', 'access', '--connect', '--open-recordset', '--loop'], crlf(SQL)));
  });
});

describe('the toolbar under the pointer and the keys', () => {
  test('the pointer lights a button and shows its tip; Space types into the box', async () => {
    await fresh();
    await typeInto(page, 'txtSql', 'SELECT 1;');
    for (const button of ['cmd(2)', 'cmd(5)']) {  // Clear, EXIT
      await page.hover(control(button));
      assert.match(await page.$eval(control(button), (e) => e.className), /\blit\b/);
      assert.equal(await page.$eval(control('lblTip'), (e) => !e.hidden), true);
      await page.keyboard.press(' ');
      assert.equal(await activeName(page), 'txtSql');
    }
    assert.equal(await value('txtSql'), 'SELECT 1;  ');
    assert.equal(await visible(page, 'frmSql'), true, 'EXIT was not pressed');
  });

  test('Ctrl+Z takes back a Clear', async () => {
    await fresh();
    await typeInto(page, 'txtSql', VARIABLE_SQL);
    await click(page, 'cmd(3)');
    await idle(page);
    assert.notEqual(await output(page), '');
    await click(page, 'cmd(2)');
    assert.deepEqual([await value('txtSql'), await output(page)], ['', '']);
    assert.equal(await activeName(page), 'txtSql');
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    assert.equal(await value('txtSql'), VARIABLE_SQL);
  });
});

describe('the dialogs', () => {
  test('Variables: a refused name gets the Error box, Enter answers and keeps the page', async () => {
    await fresh();
    await typeInto(page, 'txtSql', VARIABLE_SQL);
    await page.evaluate(() => { window.notReloaded = true; });
    await askNames();
    await typeInto(page, 'txtVar', ' s', 'frmVar');
    await page.keyboard.press('Enter');
    await waitFor(() => visible(page, 'msgBox'));
    assert.equal(await page.$eval(control('msgText', 'msgBox'), (e) => e.textContent),
      'No spaces allowed in variable name..');
    await page.keyboard.press('Enter');
    await waitFor(async () => !(await visible(page, 'msgBox')));
    assert.equal(await activeName(page), 'txtVar');
    await page.$eval(control('txtVar', 'frmVar'), (e) => { e.value = ''; });
    await page.keyboard.type('sName');
    await page.keyboard.press('Enter');
    await idle(page);
    assert.equal(await page.evaluate(() => window.notReloaded), true);
    assert.match(await output(page), /& sName &/);
  });

  test('Browse: Enter opens the typed path and keeps the page', async () => {
    await fresh();
    await page.evaluate(() => { window.notReloaded = true; });
    await click(page, 'cmd(0)');
    await waitFor(() => visible(page, 'frmOptions'));
    await click(page, 'cmd(2)', 'frmOptions');
    await waitFor(() => visible(page, 'frmBrowse'));
    await page.keyboard.type('C:\\Data\\Orders.mdb');
    await page.keyboard.press('Enter');
    await waitFor(async () => !(await visible(page, 'frmBrowse')));
    assert.equal(await page.evaluate(() => window.corvane.currentOptions().databasePath), 'C:\\Data\\Orders.mdb');
    assert.equal(await page.evaluate(() => window.notReloaded), true);
  });

  test('About, More Options and Code to SQL open and close', async () => {
    await fresh();
    await click(page, 'Help');
    await click(page, 'mnuAbout');
    await waitFor(() => visible(page, 'frmSplash'));
    await click(page, 'cmdOK', 'frmSplash');
    assert.equal(await visible(page, 'frmSplash'), false);

    await click(page, 'mnuOptions');
    await click(page, 'mnuMoreOptions');
    await waitFor(() => visible(page, 'frmMoreOptions'));
    await click(page, 'cmd(1)', 'frmMoreOptions');
    assert.equal(await visible(page, 'frmMoreOptions'), false);

    await click(page, 'mnuFile');
    await click(page, 'mnuCodeToSql');
    await waitFor(() => visible(page, 'frmCodeToSql'));
    await typeInto(page, 'txtCode', 'sSQL = "SELECT 1;"', 'frmCodeToSql');
    await click(page, 'cmd(0)', 'frmCodeToSql');
    await waitFor(async () => (await value('txtSqlOut', 'frmCodeToSql')) === 'SELECT 1;');
    await click(page, 'cmd(1)', 'frmCodeToSql');
    assert.equal(await visible(page, 'frmCodeToSql'), false);
  });
});

describe('the policy', () => {
  test('a host whose policy lets nothing compile gets a visible word', async () => {
    const refusing = await serve(DIST, STRICT_CSP.replace(" 'wasm-unsafe-eval'", ''));
    try {
      page = await openPage(browser, `${refusing.url}index.html`, { waitReady: false });
      page.checksPolicy = false;  // the refused compilation is the point
      await waitFor(() => visible(page, 'startFailed'));
      assert.match(await page.$eval('#startFailed', (e) => e.textContent),
        /^Corvane could not start in this browser: .+/);
    } finally {
      await refusing.close();
    }
  });
});

// Each step of windows_to_open.json as the user takes it.
async function runStep(step) {
  const [window, name] = (step.click || step.hover || step.type || step.clear || step.shown || '').split('/');
  if (step.click) await click(page, name, window);
  else if (step.hover) await page.hover(control(name, window));
  else if (step.type) await typeInto(page, name, step.text, window);
  else if (step.clear) await page.$eval(control(name, window), (e) => { e.value = ''; });
  else if (step.key) await page.keyboard.press(step.key);
  else if (step.idle) await idle(page);
  else if (step.shown && name) await waitFor(() => shown(page, control(name, window)));
  else if (step.shown) await waitFor(() => visible(page, window));
  else throw new Error(`no such step: ${JSON.stringify(step)}`);
}

describe('axe-core', () => {
  for (const [name, steps] of Object.entries(WINDOWS).filter(([key]) => key !== '_')) {
    test(`${name}: no critical or serious fault`, async () => {
      await fresh();
      for (const step of steps) await runStep(step);
      assert.deepEqual(await accessibilityFaults(page), []);
    });
  }
  test('the help page: no critical or serious fault', async () => {
    page = await openPage(browser, `${server.url}help.html`, { waitReady: false });
    assert.deepEqual(await accessibilityFaults(page), []);
  });
});
