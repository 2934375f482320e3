// The page's core against the window's on the countdown mix: bench/web_speed built as WebAssembly runs
// in a worker of headless chromium on a cross-origin isolated page (the page's own setting, whose clock
// steps are 5 µs), and the same source built natively runs before and after it, then core_bench's
// countdown (the same loop under Google Benchmark) when it is built. Prints the rates and the ratios; the
// goal is 0.5 or more.
//
//   node bench/web/core_speed.cjs      (after the release and wasm presets' builds)
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { serve, openBrowser, wasmBench, nativeBench } = require('./browser.cjs');

const rateOf = line => {
    const match = /countdown: ([\d.]+) million/.exec(line);
    if (!match) throw new Error('no rate in: ' + line);
    return Number(match[1]);
};

function native() {
    const program = path.join(nativeBench, 'web_speed');
    if (!fs.existsSync(program)) throw new Error(`${program} is missing: build the release preset`);
    return rateOf(execFileSync(program, { encoding: 'utf8' }));
}

// The module in a worker, as the page runs its core; its output comes back as messages.
async function inBrowser() {
    if (!fs.existsSync(path.join(wasmBench, 'web_speed.wasm'))) throw new Error(`${wasmBench}/web_speed.wasm is missing: build the wasm preset`);
    const server = await serve(wasmBench);
    const browser = await openBrowser();
    try {
        await browser.page.goto(server.url);
        return await browser.page.evaluate(async () => {
            if (!self.crossOriginIsolated) throw new Error('the bench page is not cross-origin isolated');
            const origin = location.origin;
            const source = `self.Module = { print: text => postMessage(text), printErr: text => postMessage(text),
                                            locateFile: name => '${origin}/' + name };
                            importScripts('${origin}/web_speed.js');`;
            const worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
            return new Promise((resolve, reject) => {
                worker.onerror = event => reject(new Error(event.message));
                worker.onmessage = event => { if (/countdown/.test(event.data)) resolve(event.data); };
            });
        });
    } finally {
        await browser.close();
        server.stop();
    }
}

// core_bench's countdown without recording or breakpoints, in millions a second, or null without it.
function coreBench() {
    const program = path.join(nativeBench, 'core_bench');
    if (!fs.existsSync(program)) return null;
    const output = execFileSync(program, ['--benchmark_filter=^countdown/recording:0/armed:0$', '--benchmark_format=json'],
                                { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
    return JSON.parse(output).benchmarks[0]['instructions/s'] / 1e6;
}

(async () => {
    const before = native();
    const line = await inBrowser();
    const after = native();
    const bench = coreBench();
    const wasm = rateOf(line);
    const nativeRate = (before + after) / 2;
    console.log(`native:      ${nativeRate.toFixed(1)} million instructions/s (${before.toFixed(1)} before, ${after.toFixed(1)} after)`);
    if (bench !== null) console.log(`core_bench:  ${bench.toFixed(1)} million instructions/s (countdown/recording:0/armed:0)`);
    console.log(`chromium:    ${line.replace(/^countdown: /, '')}`);
    console.log(`ratio:       ${(wasm / nativeRate).toFixed(2)} of native` +
                (bench !== null ? `, ${(wasm / bench).toFixed(2)} of core_bench` : '') + ' (goal: 0.5 or more)');
})().catch(error => {
    console.error(error.message || error);
    process.exit(1);
});
