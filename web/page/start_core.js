// The first thing the page runs, from its head. With cross-origin isolation it starts the board's
// worker: the worker's start-up with its 500 ms calibration is the longest part of the load and needs
// nothing from the page, so it runs while the page loads and builds itself; its messages wait for the
// page in `early`. Without isolation there is no shared memory for the worker: a host that does not send
// the headers gets them from the service worker, which takes over after one reload, registered from
// here since the rest of this first load is thrown away.
'use strict';

self.tavelinCore = null;
self.tavelinIsolating = Promise.resolve(false); // true once the page is reloading under the service worker

if (self.crossOriginIsolated) {
    sessionStorage.removeItem('tavelin.isolating');
    const worker = new Worker('board_worker.js');
    const early = [];
    worker.onmessage = event => early.push(event.data);
    self.tavelinCore = { worker, early };
} else if (location.protocol !== 'file:' && 'serviceWorker' in navigator && !sessionStorage.getItem('tavelin.isolating')) {
    self.tavelinIsolating = navigator.serviceWorker.register('isolation_sw.js')
        .then(() => navigator.serviceWorker.ready)
        .then(() => {
            sessionStorage.setItem('tavelin.isolating', '1');
            location.reload();
            return true;
        }, error => {
            console.warn('service worker:', error);
            return false;
        });
}
