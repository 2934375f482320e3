// Gives the page cross-origin isolation on a static host that sends no such headers: the page and its
// worker come back with them, which SharedArrayBuffer needs. The folder's other files are of the same
// origin, which isolation lets through as they are, so they go to the network untouched.
'use strict';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', event => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', event => {
    const request = event.request;
    if (request.destination !== 'document' && request.destination !== 'worker') return;
    if (request.cache === 'only-if-cached' && request.mode !== 'same-origin') return;
    event.respondWith((async () => {
        const response = await fetch(request);
        if (response.status === 0) return response;
        const headers = new Headers(response.headers);
        headers.set('Cross-Origin-Opener-Policy', 'same-origin');
        headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
        headers.set('Cross-Origin-Resource-Policy', 'same-origin');
        return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
    })());
});
