// The page's frames per second in headless Chromium at a phone's size: Level 01 with the bot on
// the real clock for a bounded number of frames, as the window's --stats reports it at the end.
//
//   node bench/web/page_fps.mjs [FRAMES] [SCALE]      (after ./scripts/build web)
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveSite } from '../../tests/web/site_server.mjs';

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const frames = Number(process.argv[2] || 600);
const scale = Number(process.argv[3] || 3);
const puppeteer = createRequire(path.join(source, 'build/web-tools/node_modules/'))('puppeteer-core');
const site = path.join(source, 'build/web/site');
if (!fs.existsSync(path.join(site, 'garrison.wasm'))) throw new Error(`${site} is not built (./scripts/build web)`);

const server = await serveSite(site);
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
try {
  const page = await browser.newPage();
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  await page.setViewport({ width: 390, height: 844, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  await page.goto(`${server.url}?seed=1&autoplay=1&stats=1&frames=${frames}`);
  await page.waitForFunction(() => Module.exitCode !== undefined, { timeout: 600000, polling: 500 });
  for (const line of lines) if (/^(window frame ms|frames a second|draw calls)/.test(line)) console.log(`page ${390 * scale}x${844 * scale}: ${line}`);
} finally {
  await browser.close();
  server.close();
}
