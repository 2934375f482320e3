// A paced run in the page against the time its calibration promises. The page starts and calibrates as
// always (on the project's server, in headless chromium); then the countdown is typed on the PC
// keyboard, F5 runs it in the worker, and the run's wall time, from the press to the board's state after
// the run, is set against
//
//     promise = pumps x 500 ms / pump_count,
//
// where pump_count is the calibration's count of pumps in 500 ms (the caption's "1 такт = Nмкс." is
// 5000000 / pump_count) and every instruction of s states pumps pump_count * s / 1000000 + 1 times.
// Prints each run's deviation from the promise; the goal is within 5 %.
//
//   node bench/web/paced.cjs [runs]      (after the wasm preset's build)
'use strict';
const { serve, openBrowser, site } = require('./browser.cjs');

// LXI B,0000 / loop: DCX B / MOV A,B / ORA C / JNZ loop / E7: 65536 passes, with the opcode table's
// states of each instruction (JNZ's taken and not-taken counts are the same).
const program = [0x01, 0x00, 0x00, 0x0B, 0x78, 0xB1, 0xC2, 0x03, 0x82, 0xE7];
const passes = 65536;
const trace = [
    { times: 1, states: 10 },      // LXI B
    { times: passes, states: 5 },  // DCX B
    { times: passes, states: 5 },  // MOV A,B
    { times: passes, states: 4 },  // ORA C
    { times: passes, states: 10 }, // JNZ
];

const pumpsOf = pumpCount => trace.reduce((sum, t) => sum + t.times * (Math.floor(pumpCount * t.states / 1e6) + 1), 0);

const codeOf = key => (/^[0-9]$/.test(key) ? 'Digit' + key : /^[A-F]$/.test(key) ? 'Key' + key : key);
async function press(page, keys) {
    for (const key of keys) await page.keyboard.press(codeOf(key));
}
const hex = byte => byte.toString(16).toUpperCase().padStart(2, '0');

// Waits until the worker has taken every press and its states have reached the page: it posts a state
// after each batch of presses, and typing runs ahead of it.
async function settle(page) {
    await page.waitForFunction(() => Atomics.load(tavelinBoard.ring, sharedLayout.ringTaken) === Atomics.load(tavelinBoard.ring, sharedLayout.ringWritten));
    await page.waitForTimeout(300);
}

async function main() {
    const runs = Number(process.argv[2] || 3);
    const server = await serve(site);
    const browser = await openBrowser();
    const page = browser.page;
    try {
        await page.goto(server.url);
        await page.waitForSelector('body[data-started="1"]', { timeout: 15000 });
        await page.click('#power_lever');
        await page.waitForFunction(() => document.getElementById('power_lever').dataset.up === '1');
        await press(page, ['8', '2', '0', '0', 'KeyM']);
        for (const byte of program) await press(page, [...hex(byte), 'Enter']);
        await press(page, ['Escape']);
        await settle(page);
        const pumpCount = await page.evaluate(() => tavelinBoard.state.pumpCount);
        const caption = await page.textContent('#caption');
        const pumps = pumpsOf(pumpCount);
        const promised = pumps * 500 / pumpCount;
        console.log(`caption: ${caption.trim()}`);
        console.log(`pump_count ${pumpCount}: a pump of ${(500e3 / pumpCount).toFixed(2)} µs, ${pumps} pumps, promise ${promised.toFixed(0)} ms`);
        const deviations = [];
        for (let run = 1; run <= runs; ++run) {
            await press(page, ['8', '2', '0', '0']);
            await settle(page);
            if ((await page.evaluate(() => tavelinBoard.state.address)) !== '8200') throw new Error('8200 typed, but the board is elsewhere');
            // The run ends at E7, 8209, where the board's state after the run stands; the worker posts
            // it once the run key's handler returns.
            await page.evaluate(() => {
                self.pacedRun = {};
                addEventListener('keydown', event => { if (event.code === 'F5') self.pacedRun.pressed = performance.now(); }, { once: true });
                tavelinBoard.listeners.push(function ended(state) {
                    if (self.pacedRun.pressed === undefined || state.address !== '8209') return;
                    self.pacedRun.ended = performance.now();
                    tavelinBoard.listeners.splice(tavelinBoard.listeners.indexOf(ended), 1);
                });
            });
            await page.keyboard.down('F5');
            await page.waitForFunction(() => self.pacedRun.ended !== undefined, null, { timeout: promised * 3 + 10000, polling: 50 });
            await page.keyboard.up('F5');
            const { pressed, ended } = await page.evaluate(() => self.pacedRun);
            const registers = await page.evaluate(() => tavelinBoard.state.registers);
            const elapsed = ended - pressed;
            const deviation = elapsed / promised - 1;
            deviations.push(deviation);
            console.log(`run ${run}: ${elapsed.toFixed(0)} ms, ${(100 * deviation).toFixed(1).padStart(5)} % from the promise` +
                        (registers[1] === '00' && registers[2] === '00' ? '' : ' (the countdown did not reach 0000)'));
        }
        const worst = deviations.reduce((a, b) => (Math.abs(b) > Math.abs(a) ? b : a));
        console.log(`worst: ${(100 * worst).toFixed(1)} % (goal: within 5 %)`);
    } finally {
        await browser.close();
        server.stop();
    }
}

main().catch(error => {
    console.error(error.message || error);
    process.exit(1);
});
