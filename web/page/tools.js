// What a student needs beside the panel: the program editor with the assembler (F7 assembles and
// loads), the inspector (registers, flags, stack, code, memory, breakpoints; it follows a running
// program), step back and replay, continue and step over, Intel HEX and source through the browser's
// file dialogs, and the kept memory restored when asked. The board's rules all stay in the core:
// this only asks the worker and shows its answers.
'use strict';

const hex = (value, width) => value.toString(16).toUpperCase().padStart(width, '0');

// A core message in the page's language, its arguments rendered into %1, %2... as the window does.
function coreMessage(message) {
    if (!message.text) return message.value;
    const translated = (text('core')[message.context] || {})[message.text] || message.text;
    return translated.replace(/%([1-9])/g, (all, n) => (message.args[n - 1] ? coreMessage(message.args[n - 1]) : all));
}

// A text with its %1, %2... filled in.
function filled(template, ...values) {
    return template.replace(/%([1-9])/g, (all, n) => (values[n - 1] !== undefined ? values[n - 1] : all));
}

// A table's rows of cells, each cell [text, class] or a text; the first row its headers.
function fillTable(table, headers, rows) {
    const head = document.createElement('tr');
    for (const header of headers) head.append(Object.assign(document.createElement('th'), { textContent: header }));
    const lines = rows.map(({ cells, className }) => {
        const row = document.createElement('tr');
        if (className) row.className = className;
        for (const cell of cells) {
            const [content, kind] = Array.isArray(cell) ? cell : [cell, ''];
            row.append(Object.assign(document.createElement('td'), { textContent: content, className: kind }));
        }
        return row;
    });
    table.replaceChildren(head, ...lines);
}

function download(name, content) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([content], { type: 'text/plain' }));
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

class board_tools {
    constructor(board) {
        this.board = board;
        this.assembly = null;
        this.loadedRange = null;
        this.source = document.getElementById('source');
        this.gutter = document.getElementById('gutter');
        this.source.value = localStorage.getItem('tavelin.source') ||
            '        ORG 8200H\n        MVI A,05H\n        DB 0E7H       ; the run ends here\n';
        this.source.addEventListener('input', () => {
            localStorage.setItem('tavelin.source', this.source.value);
            this.assembly = null; // the addresses and marks belong to the text assembled
            this.showGutter();
        });
        this.source.addEventListener('scroll', () => { this.gutter.scrollTop = this.source.scrollTop; });
        const click = (id, action) => document.getElementById(id).addEventListener('click', action);
        click('show_editor', () => this.toggle('editor'));
        click('show_inspector', () => this.toggle('inspector'));
        click('assemble', () => this.assembleAndLoad());
        click('open', () => document.getElementById('open_file').click());
        click('restore_kept', () => this.restoreKept());
        click('save_source', () => download(this.sourceName || 'program.asm', this.source.value));
        click('save_hex', () => this.saveHex());
        click('step_back', () => this.stepBack('stepBack'));
        click('replay', () => this.stepBack('replay'));
        click('continue', () => this.continueRun());
        click('step_over', () => this.stepOver());
        click('breakpoint', () => this.toggleBreakpoint());
        document.getElementById('open_file').addEventListener('change', event => this.open(event.target));
        addEventListener('keydown', event => this.shortcut(event));
        board.listeners.push(state => this.showState(state));
        this.showGutter();
    }

    toggle(name) {
        const section = document.getElementById(name);
        section.hidden = !section.hidden;
        document.getElementById('tools').hidden = document.querySelectorAll('#tools > section:not([hidden])').length === 0;
        this.board.fit();
        if (name === 'editor' && !section.hidden) this.source.focus();
    }

    show(name) {
        if (document.getElementById(name).hidden) this.toggle(name);
    }

    shortcut(event) {
        const inText = event.target === this.source;
        const key = layoutCode(event); // Ctrl+E and Ctrl+Z under any layout, as in the window
        let handled = true;
        if (key === 'F7') this.assembleAndLoad();
        else if (key === 'F8' && event.shiftKey) this.stepOver();
        else if (key === 'F8') this.continueRun();
        else if (key === 'F9') this.toggleBreakpoint();
        else if (event.ctrlKey && key === 'KeyE') this.toggle('editor');
        else if (event.ctrlKey && key === 'KeyZ' && !inText) this.stepBack(event.shiftKey ? 'replay' : 'stepBack');
        else handled = false;
        if (handled) event.preventDefault();
    }

    status(id, message) {
        document.getElementById(id).textContent = message;
    }

    async assembleAndLoad() {
        this.show('editor');
        const answer = await this.board.request('assemble', { source: this.source.value });
        this.assembly = JSON.parse(answer.assembly);
        this.showDiagnostics();
        this.showGutter();
        if (this.assembly.errors > 0) {
            this.status('editor_status', text('not_loaded').replace('%1', this.assembly.errors));
            return;
        }
        const bytes = this.assembly.bytes;
        await this.board.request('loadBytes', { bytes: JSON.stringify(bytes) });
        const addresses = bytes.map(([address]) => address);
        this.loadedRange = addresses.length ? [Math.min(...addresses), Math.max(...addresses)] : null;
        this.status('editor_status', text('loaded').replace('%1', bytes.length).replace('%2', hex(this.assembly.first, 4)));
        this.source.blur(); // the panel's keys are the PC's again, for RUN, as the window brings the panel to the front
    }

    showDiagnostics() {
        const list = document.getElementById('diagnostics');
        list.replaceChildren();
        if (!this.assembly) return;
        for (const d of this.assembly.diagnostics) {
            const item = document.createElement('li');
            item.className = d.error ? 'error' : 'warning';
            const template = text('assembler')[d.id][d.error ? 0 : 1];
            const message = template.replace(/\{([1-4])\}/g, (all, n) => d.arguments[n - 1] ?? '');
            item.textContent = `${d.line}:${d.column}: ${message}`;
            item.addEventListener('click', () => this.goToLine(d.line));
            list.append(item);
        }
    }

    goToLine(line) {
        const lines = this.source.value.split('\n');
        const start = lines.slice(0, line - 1).reduce((sum, l) => sum + l.length + 1, 0);
        this.source.focus();
        this.source.setSelectionRange(start, start + (lines[line - 1] || '').length);
    }

    cursorLine() {
        return this.source.value.slice(0, this.source.selectionStart).split('\n').length;
    }

    // Each line's address once assembled, a dot on a breakpoint and a cross on an error.
    showGutter() {
        const count = this.source.value.split('\n').length;
        const marks = [];
        const errors = new Set((this.assembly ? this.assembly.diagnostics : []).filter(d => d.error).map(d => d.line));
        const stops = new Set(this.board.breakpoints || []);
        for (let line = 1; line <= count; ++line) {
            const address = this.assembly ? this.assembly.lines[line - 1] : -1;
            const mark = errors.has(line) ? '✗' : stops.has(address) ? '●' : ' ';
            marks.push(`${address >= 0 ? hex(address, 4) : '    '} ${mark}`);
        }
        this.gutter.textContent = marks.join('\n') + '\n';
        this.gutter.scrollTop = this.source.scrollTop;
    }

    async open(input) {
        const file = input.files[0];
        input.value = '';
        if (!file) return;
        const content = await file.text();
        if (/\.(hex|ihx)$/i.test(file.name) || /^\s*:[0-9A-Fa-f]{10}/.test(content)) {
            const answer = await this.board.request('loadHex', { text: content });
            this.show('editor');
            this.status('editor_status', answer.refused ? coreMessage(JSON.parse(answer.refused)) : text('hex_loaded').replace('%1', file.name));
            return;
        }
        this.sourceName = file.name;
        this.source.value = content;
        localStorage.setItem('tavelin.source', content);
        this.assembly = null;
        this.show('editor');
        this.showDiagnostics();
        this.showGutter();
    }

    async saveHex() {
        const offered = this.loadedRange ? `${hex(this.loadedRange[0], 4)}-${hex(this.loadedRange[1], 4)}` : '8200-82FF';
        const range = prompt(text('save_range'), offered);
        if (range === null) return;
        const answer = JSON.parse((await this.board.request('saveHex', { range })).saved);
        if (answer.error) {
            this.status('editor_status', coreMessage(answer.error));
            return;
        }
        download((this.sourceName || 'program').replace(/\.[^.]*$/, '') + '.hex', answer.hex);
    }

    async stepBack(direction) {
        this.show('inspector');
        const answer = await this.board.request(direction, {});
        this.status('inspector_status', text('stepBackReasons')[answer.outcome]);
    }

    continueRun() {
        this.show('inspector');
        queueEvent(this.board.ring, eventKind.continueRun, 0); // a run, so in order with the presses
    }

    stepOver() {
        this.show('inspector');
        queueEvent(this.board.ring, eventKind.stepOver, 0);
    }

    running() {
        return this.board.state && this.board.state.mode === 'run';
    }

    // The cells kept in this browser, loaded as Open loads a file, after the same question; never
    // unasked.
    async restoreKept() {
        if (!this.board.started) return; // nothing acts before the start-up, as in the window
        this.show('editor');
        const kept = localStorage.getItem(keptMemoryKey);
        if (!kept) {
            this.status('editor_status', text('nothing_kept'));
            return;
        }
        if (this.running()) {
            this.status('editor_status', filled(text('running_refusal'), text('restore_action')));
            return;
        }
        const extent = JSON.parse((await this.board.request('hexExtent', { text: kept })).extent);
        if (extent.error) {
            this.status('editor_status', coreMessage(extent.error));
            return;
        }
        const details = filled(text('extent'), extent.first, extent.last, extent.bytes, extent.opens);
        if (!confirm(text('restore_question') + '\n\n' + details)) return;
        const answer = await this.board.request('loadHex', { text: kept });
        this.status('editor_status', answer.refused ? coreMessage(JSON.parse(answer.refused)) : text('restored'));
    }

    // At the editor's line when the editor has the focus and the line was assembled, else at the
    // current address.
    async toggleBreakpoint() {
        let address = -1;
        if (document.activeElement === this.source && this.assembly) address = this.assembly.lines[this.cursorLine() - 1];
        if (address < 0 && this.board.state) address = parseInt(this.board.state.address, 16);
        if (!(address >= 0)) return;
        await this.board.request('toggleBreakpoint', { address });
    }

    showState(state) {
        const registers = ['A', 'B', 'C', 'D', 'E', 'F', 'L', 'H'];
        document.getElementById('registers').innerHTML =
            '<tr>' + registers.map(r => `<th>${r}</th>`).join('') + '<th>SP</th><th>PC</th></tr><tr>' +
            state.registers.map(v => `<td>${v || '··'}</td>`).join('') + `<td>${state.sp || '····'}</td><td>${hex(state.pc, 4)}</td></tr>`;
        const flags = state.flags;
        document.getElementById('flags').innerHTML = '<tr><th>CY</th><th>Z</th><th>S</th><th>P</th></tr><tr>' +
            [flags.cy, flags.z, flags.s, flags.p].map(f => `<td>${f ? 1 : 0}</td>`).join('') + '</tr>';
        const stops = this.board.breakpoints || [];
        document.getElementById('breakpoint_list').textContent = stops.map(a => hex(a, 4)).join(' ') || '—';
        const current = parseInt(state.address, 16) || 0x8200;
        const first = Math.max(0x8000, Math.min(0x8780, (current & ~0xF) - 0x20));
        const rows = [];
        for (let row = first; row < first + 0x80; row += 16) {
            const cells = state.memory.slice(row - 0x8000, row - 0x8000 + 16).map((cell, i) =>
                (row + i === current ? '[' : ' ') + (cell || '··').padEnd(2) + (row + i === current ? ']' : ' '));
            rows.push(hex(row, 4) + ' ' + cells.join(''));
        }
        document.getElementById('memory').textContent = rows.join('\n');
        this.showInspection(this.board.inspection);
        this.showGutter();
    }

    // The status line, the stack and the code as the core lays them out.
    showInspection(inspection) {
        if (!inspection) return;
        document.getElementById('board_status').textContent = coreMessage(inspection.status);
        fillTable(document.getElementById('stack'), ['', text('cells'), text('word')],
                  inspection.stack.map((word, k) => ({ cells: [`SP+${1 + 2 * k}`, word.cells, word.word] })));
        fillTable(document.getElementById('code'), ['', text('code'), text('on_this_board')],
                  inspection.code.map(line => ({
                      className: line.at ? 'at' : '',
                      cells: [[(line.stop ? '●' : ' ') + (line.at ? '▶' : ' '), 'margin'], line.line,
                              [line.note ? coreMessage(line.note) : '', 'note']],
                  })));
    }

    showTexts() {
        this.showDiagnostics();
        this.showInspection(this.board.inspection);
    }
}
