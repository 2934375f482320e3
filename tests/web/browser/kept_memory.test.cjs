// Kept memory in the browser's storage: the typed cells are kept as they change, and come back only
// when Restore kept memory is asked for and its question answered.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { openBoard, typeKeys, switchOn } = require('./harness.cjs');

const kept = page => page.evaluate(() => localStorage.getItem('tavelin.keptMemory'));
const cells = (page, first, count) =>
    page.evaluate(([from, n]) => tavelinBoard.state.memory.slice(from - 0x8000, from - 0x8000 + n).join(' '), [first, count]);
// Restore kept memory stands beside Open in the editor.
async function restore(page) {
    if (await page.isHidden('#restore_kept')) await page.click('#show_editor');
    await page.click('#restore_kept');
}
// Answers the next question, whenever it comes (a click waits while one is open); gives its text.
const answerNext = (page, accept) =>
    new Promise(resolve => page.once('dialog', async dialog => {
        const question = dialog.message();
        await (accept ? dialog.accept() : dialog.dismiss());
        resolve(question);
    }));
const pageText = (page, name) => page.evaluate(key => self.tavelinTexts[language][key], name);

test('typed cells are kept in the browser and restored only when asked', async t => {
    const { page, errors } = await openBoard(t);
    await switchOn(page);
    // A digit 0 never comes out of the power-on fill, so 10 and 20 show whether they came back.
    await typeKeys(page, '8300 M 10 Enter 20 Escape');
    await page.waitForFunction(() => /^:0283000010204B/.test(localStorage.getItem('tavelin.keptMemory') || ''));

    // The next visit starts from the fill, with the kept cells still in storage.
    await page.reload();
    await page.waitForSelector('body[data-started="1"]', { timeout: 15000 });
    await switchOn(page);
    await page.waitForFunction(() => tavelinBoard.state && tavelinBoard.state.power);
    assert.notEqual(await cells(page, 0x8300, 2), '10 20');
    assert.match(await kept(page), /^:0283000010204B/);

    // Cancelled: nothing loads. Accepted: the cells come back.
    const dismissed = answerNext(page, false);
    await restore(page);
    assert.match(await dismissed, /8300\.\.8301, 2 /);
    assert.notEqual(await cells(page, 0x8300, 2), '10 20');
    const accepted = answerNext(page, true);
    await restore(page);
    await accepted;
    await page.waitForFunction(() => tavelinBoard.state.memory[0x300] === '10' && tavelinBoard.state.memory[0x301] === '20');
    assert.equal(await page.textContent('#editor_status'), await pageText(page, 'restored'));
    assert.deepEqual(errors, []);
});

test('with nothing kept yet, restoring says so and asks nothing', async t => {
    const { page } = await openBoard(t);
    await switchOn(page);
    let asked = false;
    page.on('dialog', dialog => {
        asked = true;
        dialog.dismiss();
    });
    await restore(page);
    await page.waitForFunction(() => document.getElementById('editor_status').textContent !== '');
    assert.equal(await page.textContent('#editor_status'), await pageText(page, 'nothing_kept'));
    assert.equal(asked, false);
    assert.equal(await kept(page), null);
});
