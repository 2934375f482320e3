// The board's core in a worker of its own: a run holds the worker for as long as the program runs, as
// it holds the window's event loop, while the page stays free to take presses and paint. The worker
// starts the board as soon as it runs, while the page builds itself, and hands the page the shared
// memory with the start-up's results.
'use strict';
// The module's bytes are on their way before the scripts below are read, and compile as they arrive.
const coreBytes = fetch('tavelin_core.wasm');
importScripts('shared_memory.js', 'tavelin_core.js');

async function instantiateCore(imports) {
    const response = await coreBytes;
    if (response.headers.get('Content-Type') === 'application/wasm') return WebAssembly.instantiateStreaming(response, imports);
    return WebAssembly.instantiate(await response.arrayBuffer(), imports); // a host that types it otherwise
}

let core = null;
const shared = makeSharedMemory();
const ring = new Int32Array(shared.ring);
const panel = new Int32Array(shared.panel);
for (let i = 0; i < 8; ++i) panel[sharedLayout.codes + i] = 0x3030; // "00"
panel[sharedLayout.step] = 1;

function panelChanged() {
    Atomics.add(panel, sharedLayout.version, 1);
}

const boardIo = {
    nextEvent: () => takeEvent(ring),
    codeChanged(position, code) {
        Atomics.store(panel, sharedLayout.codes + position, code.charCodeAt(0) << 8 | code.charCodeAt(1));
        panelChanged();
    },
    lampChanged(which, lit) {
        Atomics.store(panel, sharedLayout.lamps + which, lit ? 1 : 0);
        panelChanged();
    },
    switchesChanged(power, step) {
        Atomics.store(panel, sharedLayout.power, power ? 1 : 0);
        Atomics.store(panel, sharedLayout.step, step ? 1 : 0);
        panelChanged();
    },
    // The page keeps it in the browser's storage: a worker has no localStorage.
    memoryKept: hex => postMessage({ type: 'kept', hex }),
    // A running program's registers, memory and code for the inspector, a few times a second.
    runningView: () => postState(),
};

function postState() {
    postMessage({
        type: 'state',
        state: core.state(),
        inspection: core.inspection(),
        breakpoints: JSON.parse(core.breakpoints()),
    });
}

// Between runs the worker sleeps until the page queues an event, handling the page's messages meanwhile.
async function serveEvents() {
    for (;;) {
        const written = Atomics.load(ring, sharedLayout.ringWritten);
        if (written === Atomics.load(ring, sharedLayout.ringTaken)) {
            await Atomics.waitAsync(ring, sharedLayout.ringWritten, written).value;
            continue;
        }
        core.drain();
        postState();
    }
}

// The page's requests between runs (a run holds the worker until it ends).
const requests = {
    assemble: data => ({ assembly: core.assemble(data.source) }),
    state: () => ({ state: core.state() }),
    loadBytes: data => ({ refused: core.loadBytes(data.bytes) }),
    loadHex: data => ({ refused: core.loadHex(data.text) }),
    hexExtent: data => ({ extent: core.hexExtent(data.text) }),
    saveHex: data => ({ saved: core.saveHex(data.range) }),
    stepBack: () => ({ outcome: core.stepBack() }),
    replay: () => ({ outcome: core.replay() }),
    toggleBreakpoint: data => {
        core.toggleBreakpoint(data.address);
        return {};
    },
};

(async () => {
    core = await createBoardCore({
        boardIo,
        instantiateWasm(imports, receive) {
            instantiateCore(imports).then(result => receive(result.instance, result.module), error => console.error(error));
            return {};
        },
    });
    core.start();
    postMessage({
        type: 'started',
        ring: shared.ring,
        panel: shared.panel,
        caption: core.caption(),
        keyRoles: JSON.parse(core.keyRoles()),
        digitSegments: JSON.parse(core.digitSegments()),
    });
    postState();
    serveEvents();
})();

onmessage = event => {
    const data = event.data;
    const answer = requests[data.type];
    if (!answer) return;
    postMessage({ type: data.type, id: data.id, ...answer(data) });
    postState();
};
