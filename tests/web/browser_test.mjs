// The browser build in headless Chromium at a phone's size: the page loads, fills the screen,
// follows rotation and draws the level; a tap hands Level 01 to the bot, which plays it to its
// result line on the console; a save made in the page survives a reload. Frames run on the
// virtual clock and every wait is bounded.
//
//   node tests/web/browser_test.mjs          (after ./scripts/build web)
//   GARRISON_WEB_SHOTS=DIR keeps the screenshots there.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { countColours, decodePng } from './picture.mjs';
import { serveSite } from './site_server.mjs';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.GARRISON_WEB_SITE || path.join(source, 'build/web/site');
const tools = path.join(source, 'build/web-tools/node_modules/');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const shots = process.env.GARRISON_WEB_SHOTS;
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const missing = !fs.existsSync(chromium) ? `${chromium} is missing (scripts/bootstrap installs chromium)`
  : !fs.existsSync(path.join(site, 'garrison.wasm')) ? `${site} is not built (./scripts/build web)`
  : !fs.existsSync(path.join(tools, 'puppeteer-core')) ? 'puppeteer-core is missing (scripts/bootstrap fetches it)'
  : '';
if (missing) console.log(`browser tests skipped: ${missing}`);
const skip = missing || false;

let browser, server;
before(async () => {
  if (missing) return;
  const puppeteer = createRequire(tools)('puppeteer-core');
  server = await serveSite(site);
  browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
  });
});
after(async () => {
  await browser?.close();
  server?.close();
});

// A page of the game at `viewport`, its console lines collected.
async function openGame(query, viewport = phone) {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  page.on('pageerror', (error) => lines.push(`page error: ${error.message}`));
  await page.setViewport(viewport);
  await page.goto(server.url + query);
  return { page, lines };
}

async function waitForFrames(page, lines, frames, timeout = 60000) {
  try {
    await page.waitForFunction((n) => Module.frames >= n || Module.exitCode !== undefined, { timeout }, frames);
  } catch (error) {
    throw new Error(`no frame ${frames} in ${timeout} ms; the console said:\n${lines.join('\n')}`);
  }
  assert.equal(await page.evaluate(() => Module.exitCode), undefined, lines.join('\n'));
}

async function picture(page, name) {
  const png = Buffer.from(await page.screenshot({ type: 'png' }));
  if (shots) {
    fs.mkdirSync(shots, { recursive: true });
    fs.writeFileSync(path.join(shots, name), png);
  }
  return decodePng(png);
}

function assertShowsTheLevel(shot, width, height) {
  assert.equal(shot.width, width);
  assert.equal(shot.height, height);
  const counts = countColours(shot);
  const pixels = width * height;
  assert.ok(counts.shades >= 16 && counts.commonest < 0.9, `blank: ${JSON.stringify(counts)}`);
  assert.ok(counts.terrain > pixels * 0.05, `too little terrain: ${JSON.stringify(counts)}`);
  assert.ok(counts.platform > pixels * 0.01, `too little platform: ${JSON.stringify(counts)}`);
}

const call = (page, name, ...args) =>
  page.evaluate((n, a) => Module.ccall(n, 'string', a.map(() => 'string'), a), name, args);

test('the page loads at a phone\'s size, fills the screen, follows rotation and draws Level 01',
  { skip }, async () => {
    const { page, lines } = await openGame('?seed=1&frame-time=0.0166667');
    await waitForFrames(page, lines, 20);
    const loading = await page.evaluate(() => ({
      bar: parseFloat(document.getElementById('fill').style.width),
      hidden: document.getElementById('loading').classList.contains('gone'),
      canvas: [canvas.width, canvas.height],
    }));
    assert.deepEqual(loading, { bar: 100, hidden: true, canvas: [1170, 2532] });
    assertShowsTheLevel(await picture(page, 'phone-portrait.png'), 1170, 2532);

    await page.setViewport({ ...phone, width: 844, height: 390 });
    const turned = await page.evaluate(() => Module.frames + 3);
    await waitForFrames(page, lines, turned);
    assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [2532, 1170]);
    assertShowsTheLevel(await picture(page, 'phone-landscape.png'), 2532, 1170);
    assert.deepEqual(lines.filter((l) => /page error|garrison: (?!playing without sound)/.test(l)), []);
    await page.close();
  });

test('a tap hands Level 01 to the bot, which plays it to its result line', { skip }, async () => {
  // A tenth of a second a frame: the level's two minutes in about 1,300 frames.
  const { page, lines } = await openGame('?seed=1&frame-time=0.1&frames=3000',
    { ...phone, deviceScaleFactor: 1 });
  await waitForFrames(page, lines, 5);
  await page.touchscreen.tap(195, 422);
  await waitForFrames(page, lines, 300);
  const playing = countColours(await picture(page, 'phone-bot-playing.png'));
  assert.ok(playing.creep > 20, `no creep in sight after 30 s of the bot: ${JSON.stringify(playing)}`);
  try {
    await page.waitForFunction(() => Module.frames >= 3000 || Module.result, { timeout: 240000, polling: 500 });
  } catch {
    assert.fail(`no result line; the console said:\n${lines.slice(-20).join('\n')}`);
  }
  const result = lines.find((l) => l.startsWith('result:'));
  assert.match(result ?? lines.slice(-10).join('\n'), /^result: won level=Level 01 waves=5\/5 life=\d+/);
  await page.close();
});

test('a save made in the page survives a reload', { skip }, async () => {
  const { page, lines } = await openGame('?seed=1&frame-time=0.0166667', { ...phone, deviceScaleFactor: 1 });
  await waitForFrames(page, lines, 2);
  assert.equal(await call(page, 'garrison_store_read', 'save', 'webCheck'), 'null');
  assert.equal(await call(page, 'garrison_store_write', '{"saves": {"webCheck": 7}}'), '');
  await page.evaluate(() => Module.garrisonSaved());
  await page.reload();
  await waitForFrames(page, lines, 2);
  assert.equal(await call(page, 'garrison_store_read', 'save', 'webCheck'), '7');
  await page.close();
});
