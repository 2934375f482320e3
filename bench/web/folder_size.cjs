// The size of the page's folder, everything a host serves: its total and its largest files. The goal
// is under 3 MB.
//
//   node bench/web/folder_size.cjs [folder]      (after the wasm preset's build; build-wasm/site)
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { site } = require('./paths.cjs');

function files(folder) {
    return fs.readdirSync(folder, { withFileTypes: true }).flatMap(entry => {
        const full = path.join(folder, entry.name);
        return entry.isDirectory() ? files(full) : [{ name: path.relative(root, full), bytes: fs.statSync(full).size }];
    });
}

const root = process.argv[2] || site;
if (!fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`${root} holds no page: build the wasm preset`);
    process.exit(1);
}
const all = files(root).sort((a, b) => b.bytes - a.bytes);
const total = all.reduce((sum, file) => sum + file.bytes, 0);
const kb = bytes => (bytes / 1024).toFixed(0).padStart(5) + ' KB';
for (const file of all.slice(0, 5)) console.log(`${kb(file.bytes)}  ${file.name}`);
console.log(`${kb(total)}  in ${all.length} files: ${(total / 1024 / 1024).toFixed(2)} MB (goal: under 3 MB)`);
