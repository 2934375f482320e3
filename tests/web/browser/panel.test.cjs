// The board page in chromium, worked with the PC keyboard as a student would.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { openBoard, typeKeys, digits, switchOn, codeOf } = require('./harness.cjs');

test('the first program typed on the PC keyboard shows 8202 E7', async t => {
    const { page, errors } = await openBoard(t);
    assert.match(await page.textContent('#caption'), /^Учебно-отладочное устройство "Тавелин" {9}1 такт = \d+мкс\.$/);
    await switchOn(page);
    await typeKeys(page, '8200 M 3E Enter 05 Enter E7 Escape F5');
    await page.waitForFunction(() => document.getElementById('mem0').dataset.code === '07');
    const shown = await digits(page);
    assert.equal(shown.slice(0, 4), '8202');
    assert.equal(shown.slice(6, 8), 'E7');
    assert.deepEqual(errors, []);
});

test('a program reading the keypad sees the PC key while it is held', async t => {
    const { page } = await openBoard(t);
    await switchOn(page);
    // 8200 IN 00, CPI FF, JZ 8200, E7: waits for a key, then stops with its code in A.
    await typeKeys(page, '8200 M DB Enter 00 Enter FE Enter FF Enter CA Enter 00 Enter 82 Enter E7 Escape F5');
    await page.waitForTimeout(300); // the program loops, no key held
    await page.keyboard.down(codeOf('5'));
    await page.waitForFunction(() => tavelinBoard.state && tavelinBoard.state.mode === 'addr' && tavelinBoard.state.pc !== 0);
    await page.keyboard.up(codeOf('5'));
    const state = await page.evaluate(() => tavelinBoard.state);
    assert.equal(state.registers[0], '05');
    assert.equal((await digits(page)).slice(0, 4), '8207');
});

test('the keys work by mouse, and the step lever moves only with the power on', async t => {
    const { page } = await openBoard(t);
    await page.click('#step_lever');
    await page.waitForTimeout(100);
    assert.equal(await page.evaluate(() => document.getElementById('step_lever').dataset.up), '0');
    await switchOn(page);
    await page.click('#step_lever');
    await page.waitForFunction(() => document.getElementById('step_lever').dataset.up === '1');
    for (const key of ['8', '2', '0', '4']) await page.click('#button_' + key);
    await page.waitForFunction(() => document.getElementById('addr0').dataset.code !== '3F');
    assert.equal((await digits(page)).slice(0, 4), '8204');
});

test('letters count as the layout prints them, other keys by where they sit', async t => {
    const { page } = await openBoard(t);
    await switchOn(page);
    // As an AZERTY layout and a Russian one send them: the key at US Q prints a, the key at US A prints
    // q (no board key), and the Russian key at US D prints в.
    const tap = (key, code) => page.evaluate(([key, code]) => {
        dispatchEvent(new KeyboardEvent('keydown', { key, code }));
        dispatchEvent(new KeyboardEvent('keyup', { key, code }));
    }, [key, code]);
    await typeKeys(page, '8 2');
    await tap('a', 'KeyQ');
    await tap('a', 'KeyQ');
    await tap('q', 'KeyA');
    await tap('в', 'KeyD');
    await tap('End', 'Numpad1'); // NumLock off: no digit
    let shown = '';
    for (let tries = 0; tries < 100 && !shown.startsWith('2AAD'); ++tries) {
        await page.waitForTimeout(20);
        shown = await digits(page);
    }
    assert.equal(shown.slice(0, 4), '2AAD');
    // Ctrl+E as a Dvorak layout sends it (its E sits at US D) opens the editor.
    await page.evaluate(() => dispatchEvent(new KeyboardEvent('keydown', { key: 'e', code: 'KeyD', ctrlKey: true })));
    await page.waitForFunction(() => !document.getElementById('editor').hidden);
});
