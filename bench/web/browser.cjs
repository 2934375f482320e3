// What the browser benches share: Debian's chromium, headless, through playwright-core from tests/web
// (npm ci there brings it), each browser with a profile folder of its own, and the project's own server
// on a free loopback port, or a plain static server that sends no isolation headers.
'use strict';
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const paths = require('./paths.cjs');

const { projectRoot } = paths;
let chromium;
try {
    ({ chromium } = require(path.join(projectRoot, 'tests/web/node_modules/playwright-core')));
} catch (error) {
    throw new Error('playwright-core is missing: run npm ci in tests/web (./scripts/test does)');
}
const browserPath = process.env.TAVELIN_CHROMIUM || '/usr/bin/chromium';

// A plain static host: the folder's files with their types and no other header.
const plainServer = `
import functools, http.server, sys
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
handler = functools.partial(Quiet, directory=sys.argv[1])
with http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler) as server:
    print(f'http://127.0.0.1:{server.server_address[1]}/', flush=True)
    server.serve_forever()
`;

// Serves a folder: { url, stop }. isolating: the project's web/serve.py; otherwise a plain host.
function serve(folder, { isolating = true } = {}) {
    const args = isolating ? [path.join(projectRoot, 'web/serve.py'), folder, '--port', '0', '--quiet']
                           : ['-c', plainServer, folder];
    const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
    return new Promise((resolve, reject) => {
        server.on('error', reject);
        server.on('exit', code => reject(new Error(`the server ended with ${code}`)));
        readline.createInterface({ input: server.stdout }).once('line', url => resolve({ url, stop: () => server.kill() }));
    });
}

// A fresh browser with a profile of its own: { context, page, close }.
async function openBrowser() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tavelin-bench-'));
    const context = await chromium.launchPersistentContext(folder, {
        executablePath: browserPath,
        headless: true,
        viewport: { width: 1366, height: 768 },
    });
    const page = context.pages()[0] || (await context.newPage());
    return {
        context,
        page,
        close: async () => {
            await context.close();
            fs.rmSync(folder, { recursive: true, force: true });
        },
    };
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

module.exports = { serve, openBrowser, median, ...paths };
