// The page's time to interactive: from the navigation to the moment the board takes its first key press
// (the page's "board ready" mark, set once the worker's start-up with its 500 ms calibration is done).
// Each load is a fresh browser with a profile of its own, in headless chromium at 1366 x 768:
//
//   - the project's server (./scripts/web), which sends the isolation headers;
//   - a plain static host, first visit: the service worker is registered and the page reloads once, so
//     the time runs from the first navigation;
//   - the same host once more in the same browser, the service worker already in charge.
//
// Prints the median and the slowest of each; the goal is under 1 s.
//
//   node bench/web/load.cjs [loads]      (after the wasm preset's build)
'use strict';
const { serve, openBrowser, median, site } = require('./browser.cjs');

// The first navigation's start, kept across the reload, and the ready mark on the same clock.
function noteFirstNavigation() {
    if (!sessionStorage.getItem('bench.firstNavigation')) sessionStorage.setItem('bench.firstNavigation', String(performance.timeOrigin));
}

async function timeToReady(page, url) {
    await page.goto(url);
    await page.waitForSelector('body[data-started="1"]', { timeout: 15000 });
    return page.evaluate(() => {
        const ready = performance.getEntriesByName('board ready')[0];
        if (!ready) throw new Error('the page set no "board ready" mark');
        return performance.timeOrigin + ready.startTime - Number(sessionStorage.getItem('bench.firstNavigation'));
    });
}

async function clearFirstNavigation(page) {
    await page.evaluate(() => sessionStorage.removeItem('bench.firstNavigation'));
}

async function main() {
    const loads = Number(process.argv[2] || 5);
    const isolating = await serve(site);
    const plain = await serve(site, { isolating: false });
    const times = { 'project server': [], 'plain host, first visit': [], 'plain host, later visit': [] };
    try {
        for (let i = 0; i < loads; ++i) {
            const browser = await openBrowser();
            await browser.context.addInitScript(noteFirstNavigation);
            times['project server'].push(await timeToReady(browser.page, isolating.url));
            await browser.close();

            const fresh = await openBrowser();
            await fresh.context.addInitScript(noteFirstNavigation);
            times['plain host, first visit'].push(await timeToReady(fresh.page, plain.url));
            await clearFirstNavigation(fresh.page);
            times['plain host, later visit'].push(await timeToReady(fresh.page, plain.url));
            await fresh.close();
        }
    } finally {
        isolating.stop();
        plain.stop();
    }
    for (const [name, values] of Object.entries(times))
        console.log(`${name.padEnd(24)} median ${median(values).toFixed(0).padStart(4)} ms, slowest ${Math.max(...values).toFixed(0).padStart(4)} ms`);
    console.log('goal: under 1000 ms');
}

main().catch(error => {
    console.error(error.message || error);
    process.exit(1);
});
