// The memory the page and its worker share. The page queues every press, release and switch move in
// an event ring; the worker's core takes them one a pump, in order. The worker writes the indicators,
// lamps and levers into the panel area, and bumps its version on every change.
'use strict';

const sharedLayout = {
    ringSlots: 1024,
    // The ring: [0] events written, [1] events taken, then the slots.
    ringWritten: 0,
    ringTaken: 1,
    ringFirstSlot: 2,
    // The panel: eight codes (two character codes in one number), five lamps, the levers, a version.
    codes: 0,
    lamps: 8,
    power: 13,
    step: 14,
    version: 15,
    panelSize: 16,
};

// Event codes, as the core reads them: the kind above the low byte, its argument in it.
const eventKind = { keyPress: 1, keyRelease: 2, powerLever: 3, stepLever: 4, continueRun: 5, stepOver: 6 };

function makeSharedMemory() {
    return {
        ring: new SharedArrayBuffer(4 * (sharedLayout.ringFirstSlot + sharedLayout.ringSlots)),
        panel: new SharedArrayBuffer(4 * sharedLayout.panelSize),
    };
}

// The page's end of the ring: false when the worker is that far behind (the event is dropped).
function queueEvent(ring, kind, argument) {
    const written = Atomics.load(ring, sharedLayout.ringWritten);
    if (written - Atomics.load(ring, sharedLayout.ringTaken) >= sharedLayout.ringSlots) return false;
    Atomics.store(ring, sharedLayout.ringFirstSlot + (written % sharedLayout.ringSlots), kind << 8 | argument);
    Atomics.store(ring, sharedLayout.ringWritten, written + 1);
    Atomics.notify(ring, sharedLayout.ringWritten);
    return true;
}

// The worker's end: the next event, or -1 when the ring is empty.
function takeEvent(ring) {
    const taken = Atomics.load(ring, sharedLayout.ringTaken);
    if (taken === Atomics.load(ring, sharedLayout.ringWritten)) return -1;
    const event = Atomics.load(ring, sharedLayout.ringFirstSlot + (taken % sharedLayout.ringSlots));
    Atomics.store(ring, sharedLayout.ringTaken, taken + 1);
    return event;
}
