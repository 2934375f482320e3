// The editor, the inspector, step back and the HEX files in chromium.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { openBoard, digits, switchOn } = require('./harness.cjs');

// Counts 3 down in A, then shows it: the breakpoint goes on the DCR.
const countdown = [
    '        ORG 8200H',
    '        MVI A,03H',
    'LOOP:   DCR A',
    '        JNZ LOOP',
    '        DB 0E7H',
].join('\n');

async function assemble(page, source) {
    await page.click('#show_editor');
    await page.fill('#source', source);
    await page.keyboard.press('F7');
    await page.waitForFunction(() => document.getElementById('editor_status').textContent !== '');
    return page.textContent('#editor_status');
}

test('F7 assembles and loads a program that then runs', async t => {
    const { page, errors } = await openBoard(t);
    await switchOn(page);
    assert.match(await assemble(page, countdown), /8200/);
    await page.keyboard.press('F5');
    await page.waitForFunction(() => tavelinBoard.state.pc === 0x8206 && tavelinBoard.state.mode === 'addr');
    assert.equal((await digits(page)).slice(0, 4), '8206');
    assert.equal(await page.evaluate(() => tavelinBoard.state.registers[0]), '00');
    assert.deepEqual(errors, []);
});

test('errors are listed with their lines and nothing is loaded', async t => {
    const { page } = await openBoard(t);
    await switchOn(page);
    const status = await assemble(page, '        MVI A,05H\n        MOVE A,B\n');
    assert.match(status, /1/);
    assert.match(await page.textContent('#diagnostics li.error'), /^2:\d+: /);
    assert.match(await page.textContent('#gutter'), /✗/);
});

test('a run pauses at a breakpoint, and Ctrl+Z steps back', async t => {
    const { page } = await openBoard(t);
    await switchOn(page);
    await assemble(page, countdown);
    // F9 on the DCR line of the editor.
    await page.click('#source');
    await page.evaluate(() => {
        const source = document.getElementById('source');
        const at = source.value.indexOf('DCR');
        source.setSelectionRange(at, at);
    });
    await page.keyboard.press('F9');
    await page.waitForFunction(() => (tavelinBoard.breakpoints || []).includes(0x8202));
    await page.click('#board'); // the panel has the keys again
    await page.keyboard.press('F5');
    await page.waitForFunction(() => tavelinBoard.state.pc === 0x8202 && tavelinBoard.state.mode === 'addr');
    assert.equal(await page.evaluate(() => tavelinBoard.state.registers[0]), '03');
    await page.keyboard.press('F8'); // one more pass through the loop: A = 02, paused again
    await page.waitForFunction(() => tavelinBoard.state.registers[0] === '02');
    // Back over the JNZ, then over the DCR; Ctrl+Shift+Z replays the DCR.
    await page.keyboard.press('Control+KeyZ');
    await page.waitForFunction(() => tavelinBoard.state.address === '8203');
    await page.keyboard.press('Control+KeyZ');
    await page.waitForFunction(() => tavelinBoard.state.address === '8202' && tavelinBoard.state.registers[0] === '03');
    assert.equal(await page.textContent('#inspector_status'), '');
    await page.keyboard.press('Control+Shift+KeyZ');
    await page.waitForFunction(() => tavelinBoard.state.registers[0] === '02');
});

test('a HEX file saved from the page loads back', async t => {
    const { page, folder } = await openBoard(t);
    await switchOn(page);
    await assemble(page, countdown);
    page.once('dialog', dialog => dialog.accept('8200-8206'));
    const [saved] = await Promise.all([page.waitForEvent('download'), page.click('#save_hex')]);
    const file = path.join(folder, 'countdown.hex');
    await saved.saveAs(file);
    const text = fs.readFileSync(file, 'utf8');
    assert.match(text, /^:078200003E033DC20282E7[0-9A-F]{2}\r?\n/);
    assert.match(text, /:00000001FF/);

    // Switching off and on refills memory; the file brings the program back.
    await page.click('#power_lever');
    await page.waitForFunction(() => document.getElementById('power_lever').dataset.up === '0');
    await switchOn(page);
    await page.setInputFiles('#open_file', file);
    await page.waitForFunction(() => /countdown\.hex/.test(document.getElementById('editor_status').textContent));
    const memory = await page.evaluate(() => tavelinBoard.state.memory.slice(0x200, 0x207).join(' '));
    assert.equal(memory, '3E 03 3D C2 02 82 E7');
});
