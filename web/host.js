// The browser half of the web host (src/hosts/web_host.cpp calls it through Module.web): the
// picture on the page's canvas, the speaker on Web Audio, the game's folder filled from the
// page's own folder and the files the game writes kept in IndexedDB.
Module.web = (() => {
  const screen = () => document.getElementById('screen');

  // The picture at the mode's own resolution, as the game drew it (tests read it back).
  const picture = document.createElement('canvas');
  const pictureContext = picture.getContext('2d', { willReadFrequently: true });
  let border = '#000000';
  let box = { x: 0, y: 0, w: 0, h: 0 };
  let shown = false;

  function blit() {
    const canvas = screen();
    if (!canvas || !shown) return;
    const context = canvas.getContext('2d');
    context.fillStyle = border;
    context.fillRect(0, 0, canvas.width, canvas.height);
    if (box.w <= 0 || box.h <= 0) return;
    // Sharp pixels: each shows the display pixel under it, as in the window.
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, box.x, box.y, box.w, box.h);
  }

  // The speaker: square-wave tones at their times on the game clock, played a little behind it
  // so that a tone starting now is never already late.
  const leadSeconds = 0.06;
  const volume = 0.15;
  let audio = null;
  let gain = null;
  let muted = false;
  let base = null; // audio time minus game time, in seconds

  function audioTime(gameMs) {
    return gameMs / 1000 + base;
  }

  // IndexedDB: one store of files by name.
  let storage = null;
  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }
  async function openStorage() {
    if (!window.indexedDB) throw new Error('this browser has no IndexedDB');
    const open = indexedDB.open('vornathel', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('files');
    return request(open);
  }
  function commit(transaction) {
    return new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error || new Error('the write was abandoned'));
    });
  }

  const wake = new MessageChannel();
  let waking = null;
  let timer = 0;
  wake.port1.onmessage = () => {
    const resolve = waking;
    waking = null;
    if (resolve) resolve();
  };

  function fileBytes(path) {
    try {
      return FS.readFile(path);
    } catch (e) {
      return null; // no such file
    }
  }

  return {
    dataFiles: ['KRZ-TILE.DAT', 'KRZ-MAP.DAT', 'KRZ-CHK.DAT', 'krz-ret.dat', 'krz-tex1.dat', 'krz-tex2.dat'],
    storageProblem: null,
    onstorageproblem: null,
    onended: null,

    // Screen.
    present(rgba, width, height, borderRgb) {
      if (picture.width !== width || picture.height !== height) {
        picture.width = width;
        picture.height = height;
      }
      pictureContext.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      border = '#' + borderRgb.toString(16).padStart(6, '0');
      shown = true;
      blit();
    },
    layout(canvasW, canvasH, x, y, w, h) {
      const canvas = screen();
      if (canvas.width !== canvasW || canvas.height !== canvasH) {
        canvas.width = canvasW;
        canvas.height = canvasH;
      }
      box = { x, y, w, h };
      blit();
    },
    // The displayed picture at the mode's resolution: { width, height, data (RGBA) }.
    picture() {
      return pictureContext.getImageData(0, 0, picture.width, picture.height);
    },
    // Typed text comes through the page's text box, where the browser composes dead keys
    // (´ then u gives ú) and input methods; the box is emptied after each character.
    listenForText() {
      const box = document.getElementById('keys');
      if (!box || box.dataset.listening) return;
      box.dataset.listening = 'yes';
      const type = (text) => {
        if (text) ccall('web_typed_text', null, ['string'], [text]);
        box.value = '';
      };
      box.addEventListener('input', (e) => {
        if (!e.isComposing) type(e.data);
      });
      box.addEventListener('compositionend', (e) => type(e.data));
    },
    textFocused() {
      return document.activeElement === document.getElementById('keys');
    },
    // In fullscreen Esc is the game's key (holding it leaves fullscreen), where the browser
    // lets a page have it.
    toggleFullscreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen();
        return;
      }
      document.getElementById('stage').requestFullscreen()
        .then(() => navigator.keyboard && navigator.keyboard.lock && navigator.keyboard.lock(['Escape']))
        .catch(() => {});
    },

    // Speaker. The page makes the audio context on the player's first gesture.
    startAudio() {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context();
      gain = audio.createGain();
      gain.gain.value = muted ? 0 : volume;
      gain.connect(audio.destination);
      audio.resume();
    },
    setMuted(m) {
      muted = m;
      if (gain) gain.gain.value = m ? 0 : volume;
    },
    isMuted() {
      return muted;
    },
    audioState() {
      return audio ? audio.state : 'none';
    },
    // Keeps the audio timeline near the game clock; a large gap (a stall) is jumped over.
    audioSync(nowMs) {
      if (!audio) return;
      const target = audio.currentTime + leadSeconds - nowMs / 1000;
      if (base === null || Math.abs(base - target) > 0.08) base = target;
    },
    audioPause(paused) {
      if (!audio) return;
      if (paused) audio.suspend();
      else audio.resume();
    },
    tone(startMs, durMs, hz) {
      if (!audio || base === null || audio.state !== 'running') return;
      const end = audioTime(startMs + durMs);
      const start = Math.max(audioTime(startMs), audio.currentTime);
      if (end <= start) return;
      const oscillator = audio.createOscillator();
      oscillator.type = 'square';
      oscillator.frequency.value = hz;
      oscillator.connect(gain);
      oscillator.start(start);
      oscillator.stop(end);
    },

    // The game's folder: the data files fetched from the page's folder (one that cannot be
    // fetched is missing, as on a disk), then the files the game wrote, from storage.
    async loadFolder(folder) {
      FS.mkdirTree(folder);
      await Promise.all(this.dataFiles.map(async (name) => {
        try {
          const response = await fetch(name);
          if (response.ok) FS.writeFile(folder + '/' + name, new Uint8Array(await response.arrayBuffer()));
        } catch (e) {
          console.error('vornathel: cannot fetch ' + name + ': ' + e);
        }
      }));
      try {
        storage = await openStorage();
        const store = storage.transaction('files').objectStore('files');
        const names = await request(store.getAllKeys());
        const contents = await request(store.getAll());
        names.forEach((name, i) => FS.writeFile(folder + '/' + name, new Uint8Array(contents[i])));
      } catch (e) {
        storage = null;
        this.storageProblem = String(e && e.message ? e.message : e);
        if (this.onstorageproblem) this.onstorageproblem(this.storageProblem);
      }
    },
    // Brings a file of the folder into storage (or removes it there when the game deleted it);
    // resolves once the browser has committed it. Returns an error text, or '' when stored.
    async storeFile(folder, name) {
      if (!storage) return '';
      try {
        const bytes = fileBytes(folder + '/' + name);
        const transaction = storage.transaction('files', 'readwrite', { durability: 'strict' });
        const store = transaction.objectStore('files');
        if (bytes) store.put(bytes.slice(), name);
        else store.delete(name);
        await commit(transaction);
        return '';
      } catch (e) {
        return String(e && e.message ? e.message : e);
      }
    },
    // A file brought by the player (the save-file button): into the folder and storage, also
    // before the game has started.
    async importFile(folder, name, bytes) {
      if (!storage) storage = await openStorage();
      FS.mkdirTree(folder);
      FS.writeFile(folder + '/' + name, bytes);
      const error = await this.storeFile(folder, name);
      if (error) throw new Error(error);
    },
    // The file as the game has it, or as stored when the game has not started; null if none.
    async exportFile(folder, name) {
      const bytes = fileBytes(folder + '/' + name);
      if (bytes || storage) return bytes;
      try {
        const database = await openStorage();
        const stored = await request(database.transaction('files').objectStore('files').get(name));
        return stored ? new Uint8Array(stored) : null;
      } catch (e) {
        return null;
      }
    },

    // A timer that wakes the game after ms milliseconds. The game is woken from a message
    // rather than from the timer itself: timers set from within a timer's callback are held
    // back to 4 ms or more, which would make each of the game's 1 ms key polls four times long.
    sleep(ms) {
      return new Promise((resolve) => {
        waking = resolve;
        timer = setTimeout(() => wake.port2.postMessage(null), ms);
      });
    },
    // A key cuts the game's sleep short.
    wake() {
      if (!waking) return;
      clearTimeout(timer);
      wake.port2.postMessage(null);
    },
    untilVisible() {
      return new Promise((resolve) => {
        if (document.visibilityState !== 'hidden') return resolve();
        const seen = () => {
          if (document.visibilityState === 'hidden') return;
          document.removeEventListener('visibilitychange', seen);
          resolve();
        };
        document.addEventListener('visibilitychange', seen);
      });
    },
    ended(status) {
      if (this.onended) this.onended(status);
    },
  };
})();
