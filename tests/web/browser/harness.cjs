// What every browser test of the page shares: the project's own server on a free loopback port, and
// Debian's chromium, headless, with a profile and a download folder of the test's own.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
let chromium;
try {
    ({ chromium } = require('playwright-core'));
} catch (error) {
    throw new Error('playwright-core is missing: run npm ci in tests/web (./scripts/test does)');
}

const projectRoot = path.resolve(__dirname, '../../..');
const site = process.env.TAVELIN_SITE || path.join(projectRoot, 'build-wasm/site');
const browserPath = process.env.TAVELIN_CHROMIUM || '/usr/bin/chromium';

function startServer() {
    const server = spawn('python3', [path.join(projectRoot, 'web/serve.py'), site, '--port', '0', '--quiet'],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    return new Promise((resolve, reject) => {
        server.on('error', reject);
        server.on('exit', code => reject(new Error(`the server ended with ${code}`)));
        readline.createInterface({ input: server.stdout }).once('line', url => resolve({ url, stop: () => server.kill() }));
    });
}

// A fresh browser for one test: open(t) gives { page, folder }, closed when the test ends.
async function openBoard(t) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tavelin-browser-'));
    const server = await startServer();
    const context = await chromium.launchPersistentContext(path.join(folder, 'profile'), {
        executablePath: browserPath,
        headless: true,
        viewport: { width: 1366, height: 768 },
        acceptDownloads: true,
        downloadsPath: path.join(folder, 'downloads'),
    });
    t.after(async () => {
        await context.close();
        server.stop();
        fs.rmSync(folder, { recursive: true, force: true });
    });
    const page = context.pages()[0] || (await context.newPage());
    const errors = [];
    page.on('pageerror', error => errors.push(error.message));
    await page.goto(server.url);
    await page.waitForSelector('body[data-started="1"]', { timeout: 15000 });
    return { page, folder, errors };
}

// Presses and releases PC keys by position: "8" is Digit8, "M" KeyM, anything longer its own name. A
// word of hex digits is typed digit by digit; F5 and F10 are the function keys.
function codeOf(key) {
    if (/^[0-9]$/.test(key)) return 'Digit' + key;
    if (/^[A-Z]$/.test(key)) return 'Key' + key;
    return key;
}

async function typeKeys(page, text) {
    for (const word of text.split(/\s+/).filter(Boolean)) {
        const keys = /^[0-9A-F]+$/.test(word) && !/^F(5|10)$/.test(word) ? [...word] : [word];
        for (const key of keys) await page.keyboard.press(codeOf(key));
    }
}

// The eight digits as hex text, read off their segment codes ("?" for a code no hex digit has).
async function digits(page) {
    return page.evaluate(() => {
        const byCode = Object.fromEntries(Object.entries(tavelinBoard.digitSegments).map(([digit, code]) => [code, digit]));
        return [...document.querySelectorAll('.digit')].map(d => (d.dataset.code === '00' ? ' ' : byCode[d.dataset.code] || '?')).join('');
    });
}

async function switchOn(page) {
    await page.click('#power_lever');
    await page.waitForFunction(() => document.getElementById('power_lever').dataset.up === '1');
}

module.exports = { openBoard, typeKeys, digits, switchOn, codeOf };
