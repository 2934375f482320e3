// The inspector's code, stack and status, step over, and the inspector following a running program.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { openBoard, switchOn } = require('./harness.cjs');

// A call to a subroutine that sets A, then the return to the monitor.
const withCall = [
    '        ORG 8200H',
    '        CALL SETA',
    '        DB 0E7H',
    'SETA:   MVI A,05H',
    '        RET',
].join('\n');

async function load(page, source) {
    await page.click('#show_editor');
    await page.fill('#source', source);
    await page.keyboard.press('F7');
    await page.waitForFunction(() => /8200/.test(document.getElementById('editor_status').textContent));
    await page.click('#show_inspector');
}

const lineAtNext = page => page.textContent('#code tr.at');

test('the code pane marks the instruction at Next, and the stack holds the return address after a CALL', async t => {
    const { page, errors } = await openBoard(t);
    await switchOn(page);
    await load(page, withCall);
    await page.waitForFunction(() => /CALL/.test(document.querySelector('#code tr.at')?.textContent || ''));
    assert.match(await lineAtNext(page), /8200 {2}CD 04 82 +CALL SETA \(8204\)/); // with the editor's names
    await page.keyboard.press('F10'); // STEP: into the subroutine
    await page.waitForFunction(() => /SETA: +MVI A,05H/.test(document.querySelector('#code tr.at')?.textContent || ''));
    const newest = await page.$$eval('#stack tr', rows => [...rows[1].children].map(cell => cell.textContent));
    assert.deepEqual(newest.slice(0, 1), ['SP+1']);
    assert.equal(newest[2], '8203');
    // The E7 line carries what the board does there.
    assert.match(await page.textContent('#code'), /8203 {2}E7 +RST 4/);
    const note = await page.evaluate(() => tavelinTexts[language].core.inspector_notes['return to the monitor: the run ends here']);
    assert.match(await page.textContent('#code'), new RegExp(note));
    assert.deepEqual(errors, []);
});

test('step over runs a CALL through and pauses after it', async t => {
    const { page } = await openBoard(t);
    await switchOn(page);
    await load(page, withCall);
    await page.click('#board'); // the panel has the keys again
    await page.keyboard.press('Shift+F8');
    await page.waitForFunction(() => tavelinBoard.state.address === '8203' && tavelinBoard.state.mode === 'addr');
    assert.equal(await page.evaluate(() => tavelinBoard.state.registers[0]), '05');
    await page.waitForFunction(() => /8203/.test(document.getElementById('board_status').textContent));
    assert.match(await lineAtNext(page), /8203 {2}E7/);
});

test('the inspector follows a running program', async t => {
    const { page } = await openBoard(t);
    await switchOn(page);
    await load(page, ['        ORG 8200H', 'LOOP:   INX H', '        JMP LOOP'].join('\n'));
    const running = await page.evaluate(() => tavelinTexts[language].core.board_status['Running (F5) — RST stops']);
    await page.click('#board');
    await page.keyboard.press('F5');
    await page.waitForFunction(() => tavelinBoard.state.mode === 'run');
    assert.equal(await page.textContent('#board_status'), running);
    // H,L counts up from one view of the running program to the next, and the inspector shows it.
    const shownHL = () => page.evaluate(() => {
        const cells = document.querySelectorAll('#registers tr:nth-child(2) td');
        return cells[7].textContent + cells[6].textContent;
    });
    const first = await shownHL();
    await page.waitForFunction(before => {
        const cells = document.querySelectorAll('#registers tr:nth-child(2) td');
        return tavelinBoard.state.mode === 'run' && cells[7].textContent + cells[6].textContent !== before;
    }, first);
    // The code pane marks pc of the same view (at a pump, inside an instruction's pacing).
    const [marked, pc] = await page.evaluate(() => [document.querySelector('#code tr.at')?.textContent || '', tavelinBoard.state.pc]);
    assert.equal(marked.slice(2, 6), pc.toString(16).toUpperCase());
    await page.keyboard.press('Escape'); // RST ends the run
    await page.waitForFunction(() => tavelinBoard.state.mode !== 'run');
});
