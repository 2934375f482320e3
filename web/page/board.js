// The page's panel: the board picture with its controls laid over it at the panel's own layout (the
// window's, exported beside the page), the PC keyboard by key position, and the core in a worker.
'use strict';

const digitNames = ['addr3', 'addr2', 'addr1', 'addr0', 'reg1', 'reg0', 'mem1', 'mem0'];
const lampNames = ['switch', 'load', 'save', 'flagC', 'flagZ']; // the core's lamp order
const keptMemoryKey = 'tavelin.keptMemory'; // the cells the user changed, as Intel HEX

let language = localStorage.getItem('tavelin.language') || (navigator.language.startsWith('ru') ? 'ru' : 'en');
const text = name => self.tavelinTexts[language][name];

const notice = document.getElementById('notice');
function say(name) {
    notice.textContent = text(name);
    notice.hidden = false;
}

function place(element, rect) {
    Object.assign(element.style, {
        left: rect.x + 'px', top: rect.y + 'px', width: rect.width + 'px', height: rect.height + 'px',
    });
    return element;
}

function image(source, className) {
    const picture = document.createElement('img');
    picture.src = source;
    picture.alt = '';
    picture.draggable = false;
    if (className) picture.className = className;
    return picture;
}

// Cross-origin isolation gives the page its shared memory. A host that does not send the headers gets
// them from the service worker (start_core.js), which takes over after one reload.
async function isolated() {
    if (self.crossOriginIsolated) return true;
    if (!(await self.tavelinIsolating)) say('isolation');
    return false;
}

// The key that counts, as in the window: a Latin letter or a digit counts as the letter or digit the
// layout prints (an AZERTY key marked A is A), any other key by where it sits (the Russian Ф is A, the
// French digit row's & is 1), so the table by KeyboardEvent.code serves every layout.
function layoutCode(event) {
    if (/^[a-zA-Z]$/.test(event.key)) return 'Key' + event.key.toUpperCase();
    if (/^[0-9]$/.test(event.key) && !event.code.startsWith('Numpad')) return 'Digit' + event.key;
    // With NumLock off the numeric keypad gives End, Down...: no digits, as in the window.
    if (/^Numpad[0-9]$/.test(event.code) && !/^[0-9]$/.test(event.key)) return '';
    return event.code;
}

class board_page {
    // core: the worker start_core.js started, with the messages it has sent so far.
    constructor(layout, keys, core) {
        this.layout = layout;
        this.keys = keys; // KeyboardEvent.code -> key role
        this.board = document.getElementById('board');
        this.started = false;
        this.caption = '';
        this.version = -1;
        this.heldCodes = new Map(); // KeyboardEvent.code -> the role it pressed
        this.state = null;
        this.listeners = [];
        this.ring = null; // the shared memory, from the worker once it has started
        this.panel = null;
        this.build();
        this.worker = core.worker;
        this.worker.onmessage = event => this.message(event.data);
        for (const data of core.early) this.message(data);
        this.showTexts();
        this.fit();
        addEventListener('resize', () => this.fit());
        requestAnimationFrame(() => this.paint());
    }

    build() {
        const layout = this.layout;
        this.digits = layout.indicators.map((rect, i) => {
            const digit = place(document.createElement('div'), rect);
            digit.className = 'digit';
            digit.id = digitNames[i];
            digit.dataset.code = '00';
            digit.append(image('digit.png'));
            for (let bit = 0; bit < 8; ++bit) digit.append(image(`segment_${bit}.png`, 'segment'));
            this.board.append(digit);
            return digit;
        });
        this.lamps = layout.lamps.map((rect, i) => {
            const lamp = place(document.createElement('div'), rect);
            lamp.className = 'lamp';
            lamp.id = lampNames[i];
            lamp.dataset.lit = '0';
            lamp.append(image('lamp_dark.png', 'dark'), image('lamp_lit.png', 'lit'));
            this.board.append(lamp);
            return lamp;
        });
        this.powerLever = this.lever('power_lever', layout.powerLever, () => this.panel[sharedLayout.power] ? 1 : 0,
                                     eventKind.powerLever);
        this.stepLever = this.lever('step_lever', layout.stepLever, () => this.panel[sharedLayout.step] ? 0 : 1,
                                    eventKind.stepLever);
        this.keyAreas = new Map();
        for (const rect of layout.keys) {
            const key = place(document.createElement('div'), rect);
            key.className = 'key';
            key.id = 'button_' + rect.role;
            key.dataset.role = rect.role;
            key.addEventListener('pointerdown', event => {
                if (event.button !== 0 && event.pointerType === 'mouse') return;
                event.preventDefault();
                key.setPointerCapture(event.pointerId);
                this.press(rect.role);
            });
            // The release comes to the key that was pressed wherever the pointer is by then.
            for (const type of ['pointerup', 'pointercancel'])
                key.addEventListener(type, () => this.release(rect.role));
            key.addEventListener('contextmenu', event => event.preventDefault());
            this.board.append(key);
            this.keyAreas.set(rect.role, key);
        }
        this.stepNote = document.createElement('div');
        this.stepNote.id = 'step_note';
        this.stepNote.hidden = true;
        this.board.append(this.stepNote);
        addEventListener('keydown', event => this.keyDown(event));
        addEventListener('keyup', event => this.keyUp(event));
        addEventListener('blur', () => {
            for (const role of this.heldCodes.values()) this.release(role);
            this.heldCodes.clear();
        });
        document.getElementById('language').addEventListener('click', () => {
            language = language === 'ru' ? 'en' : 'ru';
            localStorage.setItem('tavelin.language', language);
            this.showTexts();
        });
    }

    lever(id, rect, argument, kind) {
        const lever = place(document.createElement('div'), rect);
        lever.className = 'lever';
        lever.id = id;
        lever.append(image('lever_down.png'));
        lever.addEventListener('pointerdown', event => {
            event.preventDefault();
            if (this.started) queueEvent(this.ring, kind, argument());
        });
        this.board.append(lever);
        return lever;
    }

    // Nothing on the panel acts before the start-up is done, as in the window.
    press(role) {
        const key = this.keyAreas.get(role);
        if (!this.started || key.classList.contains('held')) return;
        key.classList.add('held');
        if (role === 'step') this.noteStep();
        queueEvent(this.ring, eventKind.keyPress, this.keyRoles.indexOf(role));
    }

    release(role) {
        const key = this.keyAreas.get(role);
        if (!key.classList.contains('held')) return;
        key.classList.remove('held');
        queueEvent(this.ring, eventKind.keyRelease, this.keyRoles.indexOf(role));
    }

    // STEP in ПРОГОН does nothing while no program runs; a note says where it works.
    noteStep() {
        const running = this.state && this.state.mode === 'run';
        if (this.panel[sharedLayout.step] || running || !this.panel[sharedLayout.power]) return;
        this.stepNote.textContent = text('stepNote');
        this.stepNote.hidden = false;
        clearTimeout(this.noteTimer);
        this.noteTimer = setTimeout(() => { this.stepNote.hidden = true; }, 3000);
    }

    keyDown(event) {
        if (event.defaultPrevented || (event.target.closest && event.target.closest('textarea, input, select'))) return;
        const role = this.keys[layoutCode(event)];
        if (!role || event.ctrlKey || event.altKey || event.metaKey) return;
        event.preventDefault();
        if (event.repeat || this.heldCodes.has(event.code)) return;
        this.heldCodes.set(event.code, role);
        this.press(role);
    }

    keyUp(event) {
        const role = this.heldCodes.get(event.code);
        if (!role) return;
        this.heldCodes.delete(event.code);
        event.preventDefault();
        this.release(role);
    }

    message(data) {
        if (data.type === 'started') {
            this.ring = new Int32Array(data.ring);
            this.panel = new Int32Array(data.panel);
            this.keyRoles = data.keyRoles;
            this.digitSegments = data.digitSegments;
            this.caption = data.caption;
            this.started = true;
            document.body.dataset.started = '1';
            performance.mark('board ready'); // presses count from here on
            this.showTexts();
        } else if (data.type === 'kept') {
            localStorage.setItem(keptMemoryKey, data.hex); // restored only when asked, by the tools
        } else if (data.type === 'state') {
            this.state = JSON.parse(data.state);
            this.inspection = JSON.parse(data.inspection);
            this.breakpoints = data.breakpoints;
            for (const listener of this.listeners) listener(this.state);
        }
    }

    showTexts() {
        document.documentElement.lang = language;
        const caption = text('caption') + (this.started ? this.caption : '');
        document.title = caption;
        document.getElementById('caption').textContent = this.started ? caption : caption + ' — ' + text('starting');
        document.getElementById('language').textContent = text('language');
        for (const element of document.querySelectorAll('[data-text]')) element.textContent = text(element.dataset.text);
        if (self.tavelinTools) self.tavelinTools.showTexts();
        for (const [role, key] of this.keyAreas) key.title = text('keyHints')[role];
        this.version = -1; // the lever's tooltip follows its position
    }

    fit() {
        const stage = document.getElementById('stage');
        const zoom = Math.min(stage.clientWidth / this.layout.width, stage.clientHeight / this.layout.height);
        this.board.style.transform = `scale(${zoom})`;
    }

    // The indicators, lamps and levers as the worker left them, once a frame when they changed.
    paint() {
        const version = this.panel ? Atomics.load(this.panel, sharedLayout.version) : this.version;
        if (version !== this.version) {
            this.version = version;
            this.digits.forEach((digit, i) => {
                const packed = Atomics.load(this.panel, sharedLayout.codes + i);
                const code = String.fromCharCode(packed >> 8, packed & 0xFF);
                if (digit.dataset.code === code) return;
                digit.dataset.code = code;
                const lit = /^[0-9A-F]{2}$/.test(code) ? parseInt(code, 16) : 0; // other texts show dark
                digit.querySelectorAll('.segment').forEach((segment, bit) => segment.classList.toggle('lit', (lit >> bit & 1) === 1));
            });
            this.lamps.forEach((lamp, i) => { lamp.dataset.lit = String(Atomics.load(this.panel, sharedLayout.lamps + i)); });
            const power = Atomics.load(this.panel, sharedLayout.power) === 1;
            const step = Atomics.load(this.panel, sharedLayout.step) === 1;
            this.showLever(this.powerLever, power);
            this.showLever(this.stepLever, !step);
            this.stepLever.title = text(step ? 'stepTooltip' : 'autoTooltip');
        }
        requestAnimationFrame(() => this.paint());
    }

    showLever(lever, up) {
        if (lever.dataset.up === (up ? '1' : '0')) return;
        lever.dataset.up = up ? '1' : '0';
        lever.firstChild.src = up ? 'lever_up.png' : 'lever_down.png';
    }

    // Asks the worker and waits for its answer (between runs: a run holds the worker).
    request(type, data) {
        const id = (this.requestId = (this.requestId || 0) + 1);
        return new Promise(resolve => {
            const listener = event => {
                if (event.data.type !== type || event.data.id !== id) return;
                this.worker.removeEventListener('message', listener);
                resolve(event.data);
            };
            this.worker.addEventListener('message', listener);
            this.worker.postMessage({ type, id, ...data });
        });
    }
}

(async () => {
    if (location.protocol === 'file:') {
        say('served');
        return;
    }
    if (!(await isolated())) return;
    const [layout, keys] = await Promise.all(['layout.json', 'keys.json'].map(name => fetch(name).then(r => r.json())));
    self.tavelinBoard = new board_page(layout, keys, self.tavelinCore);
    self.tavelinTools = new board_tools(self.tavelinBoard);
})();
