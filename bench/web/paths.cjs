// Where the browser benches find the builds: the presets' folders, or the ones the environment names.
'use strict';
const path = require('node:path');

const projectRoot = path.resolve(__dirname, '../..');

module.exports = {
    projectRoot,
    site: process.env.TAVELIN_SITE || path.join(projectRoot, 'build-wasm/site'),
    wasmBench: process.env.TAVELIN_WASM_BENCH || path.join(projectRoot, 'build-wasm/bench'),
    nativeBench: process.env.TAVELIN_NATIVE_BENCH || path.join(projectRoot, 'build/bench'),
};
