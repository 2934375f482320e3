// The board's core in a worker of its own: a run holds the worker for as long as the program runs, as
// it holds the window's event loop, while the page stays free to take presses and paint.
'use strict';
importScripts('shared_memory.js', 'tavelin_core.js');

let core = null;
let ring = null;
let panel = null;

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

onmessage = async event => {
    const data = event.data;
    if (data.type === 'start') {
        ring = new Int32Array(data.ring);
        panel = new Int32Array(data.panel);
        for (let i = 0; i < 8; ++i) panel[sharedLayout.codes + i] = 0x3030; // "00"
        panel[sharedLayout.step] = 1;
        core = await createBoardCore({ boardIo });
        core.start();
        postMessage({
            type: 'started',
            caption: core.caption(),
            keyRoles: JSON.parse(core.keyRoles()),
            digitSegments: JSON.parse(core.digitSegments()),
        });
        postState();
        serveEvents();
        return;
    }
    const answer = requests[data.type];
    if (!answer) return;
    postMessage({ type: data.type, id: data.id, ...answer(data) });
    postState();
};
