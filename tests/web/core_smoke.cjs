// The WebAssembly core under node: types the first program as the page does after switching on
// (8200 M 3E Enter 05 Enter E7 Esc F5) and reads the indicators and the memory kept, then assembles
// the same program.
// The native web_board_tests check the same results on the same C++.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');

const modulePath = process.argv[2];
const createBoardCore = require(modulePath);

const keys = ['8', '2', '0', '0', 'mem', '3', 'E', 'next', '0', '5', 'next', 'E', '7', 'rst', 'run'];

(async () => {
    const queue = [];
    const codes = Array(8).fill('00');
    const kept = [];
    const core = await createBoardCore({
        // Given as bytes: this emscripten would fetch() a file path under node's own fetch.
        wasmBinary: fs.readFileSync(modulePath.replace(/\.js$/, '.wasm')),
        boardIo: {
            nextEvent: () => (queue.length ? queue.shift() : -1),
            codeChanged: (position, code) => { codes[position] = code; },
            lampChanged: () => {},
            switchesChanged: () => {},
            memoryKept: hex => kept.push(hex),
            runningView: () => {},
        },
    });
    core.start();
    assert.match(core.caption(), /^ +1 такт = \d+мкс\.$/);
    const roles = JSON.parse(core.keyRoles());
    const segments = JSON.parse(core.digitSegments());
    queue.push(3 << 8 | 0); // the power lever shown down: on
    for (const key of keys) {
        queue.push(1 << 8 | roles.indexOf(key), 2 << 8 | roles.indexOf(key));
    }
    core.drain();
    const expected = hex => [...hex].map(d => segments[d]).join('');
    assert.equal(codes.slice(0, 4).join(''), expected('8202'));
    assert.equal(codes.slice(6, 8).join(''), expected('E7'));
    // The three typed cells, kept once the keys are handled.
    assert.equal(kept.length, 1);
    assert.match(kept[0], /^:038200003E05E7/);

    const assembly = JSON.parse(core.assemble('        MVI A,5\n        RST 4\n'));
    assert.deepEqual(assembly.bytes, [[0x8200, 0x3E], [0x8201, 0x05], [0x8202, 0xE7]]);
    console.log('1 passed, 0 failed');
})().catch(error => {
    console.error(error);
    process.exit(1);
});
