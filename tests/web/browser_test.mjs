// The browser build, played in the system's Chromium as a phone would: the page loads and
// draws the hub, a touch on the start button reaches the intro scene, the built-in player
// finishes the first level in the page, and a reload keeps the saved progress.
//
//   node tests/web/browser_test.mjs OUT_DIR [CHROMIUM]
//
// Serves OUT_DIR (the folder scripts/web builds) on a loopback port, prints one line per check
// and a closing "N passed, N failed" line; exits 1 when a check failed.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { chromium } from 'playwright-core';

const root = process.argv[2];
const executablePath = process.argv[3] || '/usr/bin/chromium';
if (!root) {
  console.error('usage: node browser_test.mjs OUT_DIR [CHROMIUM]');
  process.exit(2);
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = createServer(async (req, res) => {
  const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
  try {
    const body = await readFile(join(root, path === '/' ? 'index.html' : path));
    res.writeHead(200, { 'Content-Type': types[extname(path)] || 'application/octet-stream' });
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/index.html`;

let passed = 0, failed = 0;
function check(what, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
  ok ? ++passed : ++failed;
}

const browser = await chromium.launch({
  executablePath,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
         '--disable-background-networking', '--disable-component-update', '--no-first-run'],
});
try {
  // A portrait phone: touch, no mouse.
  const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  page.on('console', (m) => { if (m.type() === 'error') console.log('  page: ' + m.text()); });
  const inScene = (n, timeout = 60000) =>
    page.waitForFunction((s) => window.Module && Module.trimvale && Module.trimvale.firstFrameMs > 0 &&
                                Module.trimvale.scene === s, n, { timeout });

  const loadStart = Date.now();
  await page.goto(base);
  await inScene(1);
  const firstFrame = await page.evaluate(() => Module.trimvale.firstFrameMs);
  check('the page loads and shows the hub', true, `first frame ${Math.round(firstFrame)} ms after page load ` +
        `(${Date.now() - loadStart} ms here)`);

  // Enough colours on the canvas: the hub is drawn, not a blank or an error page.
  const colours = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const copy = document.createElement('canvas');
    copy.width = c.width; copy.height = c.height;
    const g = copy.getContext('2d');
    g.drawImage(c, 0, 0);
    const px = g.getImageData(0, 0, copy.width, copy.height).data;
    const seen = new Set();
    for (let i = 0; i < px.length; i += 4 * 7) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
    return seen.size;
  });
  check('the hub is drawn', colours >= 50, `${colours} colours`);
  await page.screenshot({ path: join(root, 'hub-in-browser.png'), scale: 'css' });

  // One finger on the start button.
  await page.waitForFunction(() => Module.ccall('trimvale_locate', 'string', ['string'], ['BotonEmpezar']) !== '');
  const [x, y] = (await page.evaluate(() => Module.ccall('trimvale_locate', 'string', ['string'], ['BotonEmpezar'])))
                   .split(',').map(Number);
  // A second finger is not the pointer: with one finger resting on the floor, a second one
  // tapping the start button presses nothing.
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const rest = { x: 60, y: 420, id: 1 }, tapper = { x, y, id: 2 };
  await touch('touchStart', [rest]);
  await touch('touchStart', [rest, tapper]);
  await touch('touchEnd', [rest]);
  await touch('touchEnd', []);
  await page.waitForTimeout(1500);
  check('a second finger is ignored', await page.evaluate(() => Module.trimvale.scene) === 1);

  await page.touchscreen.tap(x, y);
  await inScene(3, 20000).then(() => check('a touch on the start button reaches the intro scene', true),
                               (e) => check('a touch on the start button reaches the intro scene', false, e.message));

  // The built-in player in the page finishes the first level, and the game starts after it.
  await page.goto(base + '?autoplay=1');
  await page.waitForFunction(() => window.Module && Module.trimvale && Module.trimvale.autoplay !== '',
                             null, { timeout: 240000 });
  const report = await page.evaluate(() => Module.trimvale.autoplay);
  check('the built-in player finishes the first level in the page', /Level 1: .*\n/.test(report) && /exit 0$/.test(report),
        report.split('\n')[0]);
  await inScene(1);
  const passedAfterPlay = await page.evaluate(() => Module.ccall('trimvale_get_int', 'number', ['string', 'number'], ['Nivelespasados', 0]));

  // Saves live in the browser: the page loaded again (without the player this time) finds them.
  await page.goto(base);
  await inScene(1);
  const passedAfterReload = await page.evaluate(() => Module.ccall('trimvale_get_int', 'number', ['string', 'number'], ['Nivelespasados', 0]));
  check('a reload keeps the saved progress', passedAfterPlay >= 1 && passedAfterReload === passedAfterPlay,
        `"Nivelespasados" ${passedAfterPlay} before, ${passedAfterReload} after`);
} catch (e) {
  check('the browser run', false, e.message);
} finally {
  await browser.close();
  server.close();
}
console.log(`browser: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
