// Drives Corvane's page in Debian's firefox-esr through WebDriver BiDi (puppeteer-core),
// served from 127.0.0.1 under the strict Content-Security-Policy the Python harness
// serves (page_harness.py), both reading it from page_policy.json.
import { spawnSync } from 'node:child_process';
import { readFileSync, existsSync, statSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const FIREFOX = process.env.CORVANE_FIREFOX || '/usr/bin/firefox-esr';
export const DIST = process.env.CORVANE_WEB_DIST;
export const CLI = process.env.CORVANE_CLI;
const AXE = path.join(here, 'node_modules', 'axe-core', 'axe.min.js');

const policy = JSON.parse(readFileSync(path.join(here, '..', 'page_policy.json'), 'utf8'));
export const STRICT_CSP = policy.strictPolicy;
export const CSP_WATCH = policy.violationWatch;

const TYPES = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

// The page's folder on 127.0.0.1 with a free port, each answer carrying `policy`.
export function serve(folder, policy = STRICT_CSP) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = path.join(folder, name);
    if (!file.startsWith(folder) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Security-Policy': policy,
    });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}

export function launchFirefox() {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: FIREFOX,
    headless: true,
    env: { ...process.env, MOZ_HEADLESS: '1' },
    defaultViewport: { width: 1100, height: 800 },
    extraPrefsFirefox: {
      // Nothing but 127.0.0.1 is asked for: no updates, reports or start pages.
      'network.proxy.type': 0,
      'app.update.enabled': false,
      'datareporting.policy.dataSubmissionEnabled': false,
      'browser.shell.checkDefaultBrowser': false,
    },
  });
}

// A fresh tab on `url`; its policy violations, and the console's words about the policy,
// are collected in page.cspViolations.
export async function openPage(browser, url, { waitReady = true } = {}) {
  const page = await browser.newPage();
  const logged = [];
  page.on('console', (message) => {
    if (/Content[- ]Security[- ]Policy/i.test(message.text())) logged.push(message.text());
  });
  await page.evaluateOnNewDocument(CSP_WATCH);
  await page.goto(url);
  if (waitReady) await page.evaluate(() => window.corvane.ready);
  page.cspViolations = async () => [...await page.evaluate(() => window.cspViolations || []), ...logged];
  return page;
}

export const control = (name, window = 'frmSql') => `#${window} [data-name="${name}"]`;

export async function click(page, name, window = 'frmSql') {
  await page.click(control(name, window));
}

export async function typeInto(page, name, text, window = 'frmSql') {
  await page.focus(control(name, window));
  await page.keyboard.type(text);
}

// Shown: laid out (a window is position: fixed, so it has no offsetParent).
export const shown = (page, selector) => page.$eval(selector, (e) => e.getClientRects().length > 0);
export const visible = (page, id) => shown(page, `#${id}`);

export async function waitFor(condition, timeoutMs = 30000) {
  const until = Date.now() + timeoutMs;
  while (!(await condition())) {
    if (Date.now() > until) throw new Error(`timed out waiting for ${condition}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

export const idle = (page) => page.evaluate(() => window.corvane.idle());
export const output = (page) => page.evaluate(() => window.corvane.outputText());
export const activeName = (page) => page.evaluate(() => {
  const e = document.activeElement && document.activeElement.closest('[data-name]');
  return e ? e.dataset.name : '';
});

// corvane-cli's text for `sql` with `args`.
export function cli(args, sql) {
  const run = spawnSync(CLI, args, { input: Buffer.from(sql, 'utf8'), timeout: 120000 });
  if (run.status !== 0) throw new Error(`corvane-cli ${args.join(' ')}: ${run.stderr}`);
  return run.stdout.toString('utf8');
}

// axe-core's critical and serious findings on what the page shows now.
export async function accessibilityFaults(page) {
  if (!existsSync(AXE)) throw new Error(`axe-core is missing (${AXE}): run scripts/setup.sh`);
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) {
    await page.evaluate(readFileSync(AXE, 'utf8'));
  }
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.flatMap((v) => v.nodes.map((n) => [v.impact, `${v.impact} ${v.id}: ${n.target.join(' ')}`]));
  });
  return found.filter(([impact]) => impact === 'critical' || impact === 'serious').map(([, line]) => line);
}

export const crlf = (text) => text.replace(/\n/g, '\r\n');
